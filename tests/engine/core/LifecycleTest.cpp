/*
 * Pins down the order and timing of the engine's object lifecycle: component callbacks,
 * destruction, scene loads, templates and frame hooks. Journal components write their callbacks
 * with the frame number into one shared log, and the tests compare that log after running a known
 * number of frames. Much of what is asked for between frames, such as destroying an object or
 * loading a scene, takes effect only at the end of the next frame, so many tests check both before
 * and after it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace qr {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Writes every lifecycle call, with the frame it happened in, to a shared journal.
class Journal : public Component {
 public:
  Journal(std::vector<std::string>& out, std::string name) : _out(out), _name(std::move(name)) {}
  void Awake() override { Write("Awake"); }
  void OnEnable() override { Write("OnEnable"); }
  void Start() override { Write("Start"); }
  void Update() override { Write("Update"); }
  void LateUpdate() override { Write("LateUpdate"); }
  void OnDisable() override { Write("OnDisable"); }
  void OnDestroy() override { Write("OnDestroy"); }

 private:
  void Write(const std::string& what) {
    // Gives entries such as "j.Start@1". The count is 0 until the first frame runs, so calls made
    // during setup carry @0.
    _out.push_back(_name + "." + what + "@" + std::to_string(GetTime().FrameCount()));
  }
  // Only a reference, so the vector must outlive each component that writes to it, including its
  // OnDestroy.
  std::vector<std::string>& _out;
  std::string _name;
};

class LifecycleTest : public ::testing::Test {
 protected:
  // The build list sets the scene indices, A as 0 and B as 1, which the tests use when they load
  // by number. Loading A at once, without a frame, lets each test begin at frame 0.
  LifecycleTest() {
    engine.Scenes().Register("A", [](Scene&) {});
    engine.Scenes().Register("B", [](Scene&) {});
    engine.Scenes().SetBuildList({"A", "B"});
    EXPECT_TRUE(engine.Scenes().LoadSceneNow("A"));
  }
  Scene& Active() { return engine.Scenes().ActiveScene(); }
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i)
      engine.RunFrame(kFrame);
  }

  // Declared first: the engine's teardown still writes OnDestroy lines into it.
  std::vector<std::string> log;
  Engine engine;
};

TEST_F(LifecycleTest, AwakeAndOnEnableRunAtCreationAndStartBeforeTheFirstUpdate) {
  GameObject& object = Active().CreateGameObject("o");
  object.AddComponent<Journal>(log, "j");
  EXPECT_EQ(log, (std::vector<std::string>{"j.Awake@0", "j.OnEnable@0"}));
  RunFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"j.Awake@0", "j.OnEnable@0", "j.Start@1", "j.Update@1",
                                           "j.LateUpdate@1", "j.Update@2", "j.LateUpdate@2"}));
}

TEST_F(LifecycleTest, AComponentAddedToAnInactiveObjectWakesAtItsFirstActivation) {
  GameObject& parent = Active().CreateGameObject("parent");
  // Deactivated before the child exists, so the child is inactive only through its parent, and its
  // callbacks have to wait for the parent.
  parent.SetActive(false);
  GameObject& child = Active().CreateGameObject("child", &parent.transform());
  child.AddComponent<Journal>(log, "j");
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(child.ActiveInHierarchy());
  RunFrames(1);
  EXPECT_TRUE(log.empty()) << "inactive objects get no Start or Update";
  parent.SetActive(true);
  // Start is absent although frame 1 has already run: it still waits for a frame in which the
  // object is active.
  EXPECT_EQ(log, (std::vector<std::string>{"j.Awake@1", "j.OnEnable@1"}));
  parent.SetActive(false);
  EXPECT_EQ(log.back(), "j.OnDisable@1");
}

TEST_F(LifecycleTest, DestructionTakesEffectAtTheEndOfTheFrameAndEmptiesEveryRef) {
  GameObject& parent = Active().CreateGameObject("parent");
  GameObject& child = Active().CreateGameObject("child", &parent.transform());
  Journal& journal = child.AddComponent<Journal>(log, "child");
  Ref<GameObject> parentRef(parent);
  Ref<Journal> journalRef(journal);
  RunFrames(1);
  // Drops the entries from creation and the first frame, leaving only what the destruction causes.
  log.clear();

  engine.Destroy(parent);
  EXPECT_TRUE(parentRef) << "still there until the end of the frame";
  EXPECT_TRUE(journalRef);
  RunFrames(1);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(journalRef) << "children go with their parent";
  EXPECT_EQ(journalRef.Get(), nullptr);
  // Marked objects get no more updates; their teardown runs at the end of the frame.
  EXPECT_EQ(log, (std::vector<std::string>{"child.OnDisable@2", "child.OnDestroy@2"}));
  EXPECT_EQ(Active().Find("child"), nullptr);
}

TEST_F(LifecycleTest, AnObjectMarkedForDestructionGetsNoMoreUpdates) {
  GameObject& object = Active().CreateGameObject("o");
  object.AddComponent<Journal>(log, "j");
  RunFrames(1);
  log.clear();
  struct Killer : Component {
    GameObject* victim = nullptr;
    void Update() override {
      if (victim) Destroy(*victim);
      // Cleared because the object is gone after this frame, and the next Update would otherwise
      // use a dangling pointer.
      victim = nullptr;
    }
  };
  // Created after the victim, so it updates after it: the victim's LateUpdate is skipped.
  GameObject& killerObject = Active().CreateGameObject("killer");
  killerObject.AddComponent<Killer>().victim = &object;
  // The second frame shows that nothing more is written once the teardown has run.
  RunFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"j.Update@2", "j.OnDisable@2", "j.OnDestroy@2"}));
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheOthers) {
  GameObject& object = Active().CreateGameObject("o");
  Journal& first = object.AddComponent<Journal>(log, "first");
  object.AddComponent<Journal>(log, "second");
  Ref<Journal> firstRef(first);
  engine.Destroy(first);
  RunFrames(1);
  EXPECT_FALSE(firstRef);
  ASSERT_EQ(object.Components().size(), 1u);
  // The search by type has to find the remaining component and not the destroyed one that was
  // added before it.
  EXPECT_EQ(object.GetComponent<Journal>(), object.Components()[0].get());
}

TEST_F(LifecycleTest, LoadingASceneDestroysItsObjectsButKeepsThoseKeptAcrossLoads) {
  GameObject& kept = Active().CreateGameObject("kept");
  GameObject& keptChild = Active().CreateGameObject("keptChild", &kept.transform());
  Active().CreateGameObject("dropped").AddComponent<Journal>(log, "dropped");
  // Only the parent is named, yet its child has to survive the load with it.
  engine.Scenes().DontDestroyOnLoad(kept);
  Ref<GameObject> keptRef(kept);
  Ref<GameObject> childRef(keptChild);

  ASSERT_TRUE(engine.Scenes().LoadScene("B"));
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), "A") << "a load takes effect at the end of frame";
  RunFrames(1);
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), "B");
  EXPECT_EQ(engine.Scenes().ActiveSceneBuildIndex(), 1);
  EXPECT_TRUE(keptRef);
  EXPECT_TRUE(childRef);
  // The old scene is torn down inside the frame that performs the load, so the entry still carries
  // frame 1.
  EXPECT_EQ(log.back(), "dropped.OnDestroy@1");
  EXPECT_EQ(engine.Scenes().ActiveScene().Find("dropped"), nullptr);
}

// A component that destroys another object when it goes, as a label removes its plate.
class DestroysPartner : public Component {
 public:
  explicit DestroysPartner(GameObject& partner) : _partner(partner) {}
  void OnDestroy() override {
    // The Ref is empty if the partner was torn down first, and then there is nothing left to
    // destroy.
    if (GameObject* partner = _partner.Get()) GetEngine().Destroy(*partner);
  }

 private:
  Ref<GameObject> _partner;
};

TEST_F(LifecycleTest, DestructionsAskedForWhileASceneIsTornDownGoWithTheScene) {
  // Both creation orders are tried, because the partner may be torn down before or after its
  // owner. The first pass goes from A to B and the second back to A, so each one really leaves a
  // scene.
  for (const bool partnerFirst : {true, false}) {
    SCOPED_TRACE(partnerFirst);
    GameObject* partner = partnerFirst ? &Active().CreateGameObject("partner") : nullptr;
    GameObject& owner = Active().CreateGameObject("owner");
    if (!partner) partner = &Active().CreateGameObject("partner");
    (void)owner.AddComponent<DestroysPartner>(*partner);
    ASSERT_TRUE(engine.Scenes().LoadScene(partnerFirst ? "B" : "A"));
    // Extra frames give a destruction left pending from the old scene time to show itself in the
    // new one.
    RunFrames(3);
    EXPECT_EQ(Active().Find("partner"), nullptr);
  }
}

TEST_F(LifecycleTest, UnknownScenesAreRefusedAndChangeNothing) {
  EXPECT_FALSE(engine.Scenes().LoadScene("Nowhere"));
  // The build list has two entries, so index 7 is out of range.
  EXPECT_FALSE(engine.Scenes().LoadScene(7));
  EXPECT_EQ(engine.Scenes().LoadSceneAsync("Nowhere"), nullptr);
  // A frame has to run before the check, since a load that was wrongly accepted would take effect
  // only at its end.
  RunFrames(1);
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), "A");
}

TEST_F(LifecycleTest, ABackgroundLoadReportsProgressOverFramesThenActivates) {
  // Loads scene index 1, which is B, spread over 4 frames, so each frame adds 0.25 to the
  // progress.
  auto operation = engine.Scenes().LoadSceneAsync(1, 4);
  ASSERT_NE(operation, nullptr);
  std::vector<float> progress;
  for (int i = 0; i < 4; ++i) {
    // Checked before each frame, the last included: the operation is done and B becomes active
    // only in the frame that brings progress to 1.
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "A");
    RunFrames(1);
    progress.push_back(operation->Progress());
  }
  EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_TRUE(operation->IsDone());
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), "B");
}

TEST_F(LifecycleTest, TemplatesBuildNamedObjectTrees) {
  engine.Templates().Register("Door", [](Scene& scene, Transform* parent) -> GameObject& {
    GameObject& root = scene.CreateGameObject("Door", parent);
    scene.CreateGameObject("Frame", &root.transform());
    return root;
  });
  GameObject& holder = Active().CreateGameObject("holder");
  GameObject* door = engine.Templates().Instantiate("Door", Active(), &holder.transform());
  ASSERT_NE(door, nullptr);
  // Find accepts a path with slashes, so this checks the parent given to Instantiate as well as
  // the tree below it.
  EXPECT_EQ(holder.transform().Find("Door/Frame")->gameObject().Name(), "Frame");
  EXPECT_EQ(engine.Templates().Instantiate("Missing", Active()), nullptr);
}

TEST_F(LifecycleTest, FrameHooksRunAsTheyStoodWhenTheirPassBegan) {
  std::vector<std::string> ran;
  // The ids are declared ahead of the hooks because the first hook captures them by reference.
  // They receive their values before any frame runs, so the hook sees the final ones.
  int second = 0;
  int first = 0;
  first = engine.AddFrameHook(FramePhase::Render, [&](Engine& e) {
    ran.push_back("first@" + std::to_string(e.GetTime().FrameCount()));
    // Removes itself and the next hook, and adds one: the removed hook is not run, the added one
    // waits for the next frame.
    e.RemoveFrameHook(first);
    e.RemoveFrameHook(second);
    e.AddFrameHook(FramePhase::Render, [&](Engine& inner) {
      ran.push_back("added@" + std::to_string(inner.GetTime().FrameCount()));
    });
  });
  second = engine.AddFrameHook(FramePhase::Render, [&](Engine&) { ran.push_back("second"); });
  engine.AddFrameHook(FramePhase::Render, [&](Engine& e) {
    ran.push_back("third@" + std::to_string(e.GetTime().FrameCount()));
  });
  // Persist hooks run after the Render hooks, when the engine no longer counts as being in a
  // frame.
  engine.AddFrameHook(FramePhase::Persist, [&](Engine& e) {
    ran.push_back(std::string("persist, in frame: ") + (e.InFrame() ? "yes" : "no"));
  });
  engine.RunFrame(kFrame);
  engine.RunFrame(kFrame);
  // In frame 1 the pass begins with first, second and third, but second is removed before its
  // turn. In frame 2 third runs ahead of added, because it was registered earlier.
  EXPECT_EQ(ran, (std::vector<std::string>{"first@1", "third@1", "persist, in frame: no", "third@2",
                                           "added@2", "persist, in frame: no"}));
}

}  // namespace
}  // namespace qr
