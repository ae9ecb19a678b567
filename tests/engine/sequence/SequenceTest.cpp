/*
 * Checks on which frame a coroutine sequence resumes, and what stops it, by stepping an Engine
 * through frames of fixed length. Component methods written as coroutines append marks of the form
 * what@frame to a log, and the tests compare the log and the state of the sequence's handle with
 * what is expected. Frame numbers start at 0, before the first RunFrame, and go up by one with
 * each call, so a mark tells both the order of the steps and the frame they ran in.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/sequence/Wait.h"

namespace qr {
namespace {

// The fixed step makes frame numbers predictable: 0.5 s is 30 frames, 0.1 s is 6 and 0.05 s is 3.
constexpr double kFrame = 1.0 / 60.0;

// Records the frame in which each step of its sequences runs.
class Recorder : public Component {
 public:
  std::vector<std::string> log;
  int64_t Frame() const { return GetTime().FrameCount(); }
  void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(Frame())); }

  // The name is taken by value because the coroutine needs it again after the wait; a reference
  // would dangle once the caller's temporary string was gone.
  Sequence WaitThenMark(float seconds, std::string name) {
    Mark(name + ":start");
    co_await Wait(seconds);
    Mark(name + ":end");
  }
  Sequence Inner() {
    Mark("inner:start");
    co_await Wait(0);
    Mark("inner:end");
  }
  Sequence Outer() {
    Mark("outer:start");
    co_await Inner();
    Mark("outer:after-inner");
  }
  // Has no end of its own, so ticks that cease in the log mean the sequence was stopped. The await
  // comes before the mark, so nothing is logged on the starting frame.
  Sequence Forever() {
    for (;;) {
      co_await NextFrame();
      Mark("tick");
    }
  }
};

class SequenceTest : public ::testing::Test {
 protected:
  // EXPECT is used because gtest's ASSERT macros return from the enclosing function and cannot
  // stand in a constructor.
  SequenceTest() {
    engine.Scenes().Register("Test", [](Scene&) {});
    EXPECT_TRUE(engine.Scenes().LoadSceneNow("Test"));
    object = &engine.Scenes().ActiveScene().CreateGameObject("recorder");
    recorder = &object->AddComponent<Recorder>();
  }
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i)
      engine.RunFrame(kFrame);
  }

  Engine engine;
  // Not owned here: the object and its component live in the engine's scene, and neither pointer
  // may be used once the object is destroyed.
  GameObject* object = nullptr;
  Recorder* recorder = nullptr;
};

TEST_F(SequenceTest, StartingRunsTheBodyAtOnceUpToTheFirstWait) {
  auto handle = recorder->StartSequence(recorder->WaitThenMark(1.0f, "a"));
  recorder->Mark("after-start");
  EXPECT_EQ(recorder->log, (std::vector<std::string>{"a:start@0", "after-start@0"}));
  EXPECT_TRUE(handle.IsRunning());
}

TEST_F(SequenceTest, WaitsResumeOnTheFirstFrameWhoseTimeHasReachedTheWait) {
  struct Case {
    float seconds;
    int framesBeforeStart;
    int64_t expectedEndFrame;
  };
  // Wait(0) and waits shorter than a frame resume on the next frame, never the same one; a
  // 0.5 s wait at 1/60 s frames takes exactly 30 frames, however far into the run it starts.
  const Case cases[] = {{0.0f, 0, 1},  {0.001f, 0, 1}, {0.5f, 0, 30},
                        {0.5f, 7, 37}, {1.0f, 3, 63},  {0.02f, 0, 2}};
  // A new engine for each case sets the frame count back to 0. The 0.02 s case ends on frame 2
  // because one frame is about 0.0167 s and two are 0.0333 s.
  for (const Case& c : cases) {
    Engine local;
    local.Scenes().Register("T", [](Scene&) {});
    ASSERT_TRUE(local.Scenes().LoadSceneNow("T"));
    auto& rec = local.Scenes().ActiveScene().CreateGameObject("r").AddComponent<Recorder>();
    for (int i = 0; i < c.framesBeforeStart; ++i)
      local.RunFrame(kFrame);
    rec.StartSequence(rec.WaitThenMark(c.seconds, "w"));
    // 100 frames outlast the longest wait in the table, which is 60.
    for (int i = 0; i < 100; ++i)
      local.RunFrame(kFrame);
    ASSERT_EQ(rec.log.size(), 2u) << c.seconds;
    EXPECT_EQ(rec.log[1], "w:end@" + std::to_string(c.expectedEndFrame))
        << "wait " << c.seconds << " started after " << c.framesBeforeStart << " frames";
  }
}

// Starts a wait from inside Update, that is in the middle of a frame.
class MidFrameStarter : public Recorder {
 public:
  void Update() override {
    // The condition holds on one frame only, so a single sequence is started.
    if (Frame() == 5) _handle = StartSequence(WaitThenMark(0.5f, "mid"));
  }
  SequenceHandle _handle;
};

TEST_F(SequenceTest, AWaitStartedInTheMiddleOfAFrameCountsFromThatFramesTime) {
  auto& starter = object->AddComponent<MidFrameStarter>();
  RunFrames(60);
  EXPECT_EQ(starter.log, (std::vector<std::string>{"mid:start@5", "mid:end@35"}));
}

TEST_F(SequenceTest, AwaitingASubSequenceRunsItToItsEndFirst) {
  auto handle = recorder->StartSequence(recorder->Outer());
  RunFrames(3);
  // The inner end and the outer's next step share frame 1: coming back from a sub-sequence costs
  // no further frame.
  EXPECT_EQ(recorder->log, (std::vector<std::string>{"outer:start@0", "inner:start@0",
                                                     "inner:end@1", "outer:after-inner@1"}));
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(SequenceTest, StoppingByHandleMeansItNeverResumes) {
  auto stopped = recorder->StartSequence(recorder->WaitThenMark(0.1f, "stopped"));
  recorder->StartSequence(recorder->WaitThenMark(0.1f, "kept"));
  // Both waits would end on frame 6. Stopping one after frame 1 and running to frame 21 leaves
  // ample time for a wrong resume to show.
  RunFrames(1);
  recorder->StopSequence(stopped);
  EXPECT_FALSE(stopped.IsRunning());
  RunFrames(20);
  EXPECT_EQ(recorder->log,
            (std::vector<std::string>{"stopped:start@0", "kept:start@0", "kept:end@6"}));
}

TEST_F(SequenceTest, SequencesRunInterleavedInStartOrder) {
  recorder->StartSequence(recorder->WaitThenMark(0.05f, "a"));
  recorder->StartSequence(recorder->WaitThenMark(0.05f, "b"));
  recorder->StartSequence(recorder->WaitThenMark(0.05f, "c"));
  RunFrames(5);
  EXPECT_EQ(recorder->log, (std::vector<std::string>{"a:start@0", "b:start@0", "c:start@0",
                                                     "a:end@3", "b:end@3", "c:end@3"}));
}

TEST_F(SequenceTest, ASequenceMayStopItselfThroughItsOwnHandle) {
  struct SelfStopper : Recorder {
    SequenceHandle self;
    Sequence Run() {
      // This await lets StartSequence return and the test assign self before Stop is called on it;
      // the body would otherwise reach Stop with an empty handle.
      co_await NextFrame();
      Mark("stopping");
      self.Stop();
      co_await NextFrame();
      Mark("never");
    }
  };
  auto& stopper = object->AddComponent<SelfStopper>();
  stopper.self = stopper.StartSequence(stopper.Run());
  RunFrames(4);
  EXPECT_EQ(stopper.log, (std::vector<std::string>{"stopping@1"}));
}

TEST_F(SequenceTest, DestroyingTheComponentOrDeactivatingItsObjectStopsItsSequences) {
  auto& other = engine.Scenes().ActiveScene().CreateGameObject("other").AddComponent<Recorder>();
  auto ticking = recorder->StartSequence(recorder->Forever());
  auto otherTicking = other.StartSequence(other.Forever());
  RunFrames(2);
  engine.Destroy(*object);
  // Deactivating stops the sequence at once, so the handle is checked before another frame runs.
  other.gameObject().SetActive(false);
  EXPECT_FALSE(otherTicking.IsRunning());
  RunFrames(1);  // destruction takes effect at the end of this frame
  EXPECT_FALSE(ticking.IsRunning());
  RunFrames(3);
  EXPECT_EQ(other.log, (std::vector<std::string>{"tick@1", "tick@2"}));
  other.gameObject().SetActive(true);
  RunFrames(2);
  EXPECT_EQ(other.log.size(), 2u) << "a stopped sequence stays stopped after reactivation";
}

TEST_F(SequenceTest, WaitUntilChecksFromTheNextFrameOn) {
  struct Waiter : Recorder {
    bool ready = false;
    Sequence Run() {
      co_await WaitUntil([this] { return ready; });
      Mark("ready");
    }
  };
  auto& waiter = object->AddComponent<Waiter>();
  waiter.ready = true;
  waiter.StartSequence(waiter.Run());
  // The condition is already true at the start, yet the body has not gone past the wait.
  EXPECT_TRUE(waiter.log.empty());
  RunFrames(1);
  EXPECT_EQ(waiter.log, (std::vector<std::string>{"ready@1"}));
}

TEST_F(SequenceTest, AnInactiveObjectCannotStartASequence) {
  object->SetActive(false);
  auto handle = recorder->StartSequence(recorder->WaitThenMark(0.0f, "x"));
  EXPECT_FALSE(handle.IsRunning());
  // Not even the part before the first wait has run, or x:start would be here.
  EXPECT_TRUE(recorder->log.empty());
}

}  // namespace
}  // namespace qr
