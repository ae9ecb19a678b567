/*
 * Checks how injected and SDL events become the input state of each frame. Events wait in a queue
 * until a frame begins, which applies them in order but holds back one that would change the same
 * button or key a second time, along with those behind it. Some tests let the engine begin the
 * frames, others call BeginFrame on an input of their own.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"

namespace qr {
namespace {

// Pointer state expected in one frame. A press counts as held at once, while the frame that
// reports the release is no longer held.
struct Frame {
  PointerPhase phase;
  bool pressed;
  bool released;
  bool held;
};

void ExpectFrame(const Input& input, const Frame& expected, int frame) {
  // Failures all point into this helper, so the trace tells which frame they belong to.
  SCOPED_TRACE(testing::Message() << "frame " << frame);
  EXPECT_EQ(input.Phase(), expected.phase);
  EXPECT_EQ(input.PointerPressedThisFrame(), expected.pressed);
  EXPECT_EQ(input.PointerReleasedThisFrame(), expected.released);
  EXPECT_EQ(input.PointerHeld(), expected.held);
}

TEST(Input, InjectedPressHoldAndReleaseGoThroughThePhasesFrameByFrameWithoutSdl) {
  // With 0 as its argument SDL_WasInit returns the mask of all initialised subsystems, so 0 means
  // that none is running.
  ASSERT_EQ(SDL_WasInit(0), 0u);
  Engine engine;
  // Once installed, the input is advanced by RunFrame, so this test never calls BeginFrame.
  Input& input = Input::Install(engine);

  input.InjectPointer({100, 200}, true);
  engine.RunFrame(1.0 / 60);
  ExpectFrame(input, {PointerPhase::Began, true, false, true}, 1);
  EXPECT_EQ(input.PointerPosition(), glm::vec2(100, 200));

  engine.RunFrame(1.0 / 60);
  ExpectFrame(input, {PointerPhase::Stationary, false, false, true}, 2);

  input.InjectPointer({110, 190}, true);
  engine.RunFrame(1.0 / 60);
  ExpectFrame(input, {PointerPhase::Moved, false, false, true}, 3);
  // From (100, 200) to (110, 190); the delta covers this frame's movement.
  EXPECT_EQ(input.PointerDelta(), glm::vec2(10, -10));

  // The release brings a position of its own, which must be in place in the frame that reports it.
  input.InjectPointer({120, 180}, false);
  engine.RunFrame(1.0 / 60);
  ExpectFrame(input, {PointerPhase::Ended, false, true, false}, 4);
  EXPECT_EQ(input.PointerPosition(), glm::vec2(120, 180));

  engine.RunFrame(1.0 / 60);
  ExpectFrame(input, {PointerPhase::None, false, false, false}, 5);
  EXPECT_EQ(SDL_WasInit(0), 0u);
}

TEST(Input, APressAndReleaseQueuedInOneFrameAreSeenInTwoFrames) {
  Input input;
  input.InjectPointer({5, 5}, true);
  input.InjectPointer({5, 5}, false);
  input.InjectPointer({6, 6}, true);

  // Each of the three events changes the same button, so each needs a frame to itself, and the
  // third frame empties the queue.
  input.BeginFrame();
  ExpectFrame(input, {PointerPhase::Began, true, false, true}, 1);
  input.BeginFrame();
  ExpectFrame(input, {PointerPhase::Ended, false, true, false}, 2);
  input.BeginFrame();
  ExpectFrame(input, {PointerPhase::Began, true, false, true}, 3);
  EXPECT_EQ(input.PointerPosition(), glm::vec2(6, 6));
  EXPECT_EQ(input.PendingEventCount(), 0u);
}

TEST(Input, ACanceledPointerIsNoRelease) {
  Input input;
  input.InjectPointer({5, 5}, true);
  input.BeginFrame();
  input.InjectPointerCancel();
  input.BeginFrame();
  // Neither released nor held: code that acts on a release must not take a cancel for a finished
  // click.
  ExpectFrame(input, {PointerPhase::Canceled, false, false, false}, 2);
  input.BeginFrame();
  ExpectFrame(input, {PointerPhase::None, false, false, false}, 3);
}

TEST(Input, KeysAreDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
  Input input;
  input.InjectKey(Key::Escape, true);
  input.InjectKey(Key::Escape, false);
  // A different key, but queued behind a release that cannot share a frame with its own press, so
  // it has to wait too.
  input.InjectKey(SDLK_x, true);

  input.BeginFrame();
  EXPECT_TRUE(input.KeyDownThisFrame(Key::Escape));
  EXPECT_TRUE(input.KeyHeld(Key::Escape));
  EXPECT_FALSE(input.KeyUpThisFrame(Key::Escape));
  EXPECT_FALSE(input.KeyHeld(SDLK_x)) << "waits behind the Escape release";

  input.BeginFrame();
  EXPECT_FALSE(input.KeyDownThisFrame(Key::Escape));
  EXPECT_FALSE(input.KeyHeld(Key::Escape));
  EXPECT_TRUE(input.KeyUpThisFrame(Key::Escape));
  EXPECT_TRUE(input.KeyDownThisFrame(SDLK_x));

  input.BeginFrame();
  EXPECT_FALSE(input.KeyUpThisFrame(Key::Escape));
  EXPECT_FALSE(input.KeyDownThisFrame(SDLK_x));
  EXPECT_TRUE(input.KeyHeld(SDLK_x));
}

TEST(Input, TextTypedBetweenFramesIsSeenInTheNextFrameOnly) {
  Input input;
  input.InjectText("K\xC3\xA4");
  input.InjectText("t");
  input.BeginFrame();
  // Texts are joined in order of arrival. C3 A4 is one letter in UTF-8, and the hex escape ends
  // before the t, which is no hex digit.
  EXPECT_EQ(input.TextThisFrame(), "K\xC3\xA4t");
  input.BeginFrame();
  EXPECT_EQ(input.TextThisFrame(), "");
}

TEST(Input, SdlTouchesBecomeThePrimaryPointerInScreenPixels) {
  Screen screen(720, 1280);
  Input input(&screen);

  SDL_Event down{};
  down.type = SDL_FINGERDOWN;
  down.tfinger.fingerId = 7;
  down.tfinger.x = 0.5f;
  down.tfinger.y = 0.25f;
  input.ProcessSdlEvent(down);

  SDL_Event second = down;  // a second finger is ignored
  second.tfinger.fingerId = 8;
  second.tfinger.x = 0.9f;
  input.ProcessSdlEvent(second);

  SDL_Event synthesised{};  // the mouse click SDL makes from the touch
  synthesised.type = SDL_MOUSEBUTTONUP;
  synthesised.button.which = SDL_TOUCH_MOUSEID;
  synthesised.button.button = SDL_BUTTON_LEFT;
  // Taken for a real mouse release, this would end the press that the finger has just begun.
  input.ProcessSdlEvent(synthesised);

  input.BeginFrame();
  ExpectFrame(input, {PointerPhase::Began, true, false, true}, 1);
  EXPECT_TRUE(input.PointerIsTouch());
  // SDL gives finger positions as fractions: 0.5 of 720 and 0.25 of 1280 make (360, 320).
  EXPECT_EQ(input.PointerPosition(), glm::vec2(360, 320));

  SDL_Event up = down;
  up.type = SDL_FINGERUP;
  up.tfinger.y = 0.5f;
  input.ProcessSdlEvent(second);
  input.ProcessSdlEvent(up);
  input.BeginFrame();
  ExpectFrame(input, {PointerPhase::Ended, false, true, false}, 2);
  EXPECT_EQ(input.PointerPosition(), glm::vec2(360, 640));
}

TEST(Input, SdlMouseAndKeyEventsGoThroughTheQueue) {
  Input input;
  // Mouse positions arrive in window units, so the press at (10, 20) lands on pixel (20, 40).
  input.SetWindowToPixelScale({2, 2});

  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 10;
  press.button.y = 20;
  input.ProcessSdlEvent(press);
  // Releasing the right button must not end the press of the left one.
  SDL_Event right = press;
  right.type = SDL_MOUSEBUTTONUP;
  right.button.button = SDL_BUTTON_RIGHT;
  input.ProcessSdlEvent(right);

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_RETURN;
  input.ProcessSdlEvent(key);
  SDL_Event repeat = key;
  repeat.key.repeat = 1;
  input.ProcessSdlEvent(repeat);

  input.BeginFrame();
  ExpectFrame(input, {PointerPhase::Began, true, false, true}, 1);
  EXPECT_EQ(input.PointerPosition(), glm::vec2(20, 40));
  EXPECT_TRUE(input.KeyDownThisFrame(Key::Return));

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // Losing the focus cancels the pointer instead of releasing it, and lets go of held keys, whose
  // own up events might not reach this window.
  input.ProcessSdlEvent(focus);
  input.BeginFrame();
  ExpectFrame(input, {PointerPhase::Canceled, false, false, false}, 2);
  EXPECT_TRUE(input.KeyUpThisFrame(Key::Return));
  EXPECT_FALSE(input.KeyHeld(Key::Return));
}

}  // namespace
}  // namespace qr
