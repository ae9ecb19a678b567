/*
 * Checks how pointer contacts turn into presses and clicks on buttons. Most tests hand phases
 * straight to Events(), either one by one with HandlePointer or as a whole Tap, and then read
 * listener counters or button state at once. One test goes the longer way, injecting contacts into
 * the Input service and running engine frames, so there the result depends on which frame has run.
 * Targets are chosen by raycast, so sibling order, canvas sort order and the enabled and active
 * flags all decide who gets a contact.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasSystem.h"

namespace qr {
namespace {

using EventSystemTest = UiFixture;

TEST_F(EventSystemTest, ClickListenersAreAddedRemovedAndRunOncePerClick) {
  Button& button = MakeButton("b", nullptr, {0, 0});
  std::vector<int> calls;
  // The returned id is the handle for removing this one listener later; the second listener's id
  // is dropped because it goes with RemoveAllClickListeners.
  const int first = button.AddClickListener([&] { calls.push_back(1); });
  (void)button.AddClickListener([&] { calls.push_back(2); });
  const glm::vec2 at = CenterOf(*button.gameObject().GetComponent<RectTransform>());
  Tap(at);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));

  // With the first listener gone the next tap appends just a 2, and after all are removed the list
  // stays at three entries.
  button.RemoveClickListener(first);
  Tap(at);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
  button.RemoveAllClickListeners();
  Tap(at);
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_EQ(button.ClickListenerCount(), 0u);
}

TEST_F(EventSystemTest, APressThatSlidesOffAndReleasesElsewhereDoesNotClick) {
  Button& button = MakeButton("b", nullptr, {0, 0});
  int clicks = 0;
  (void)button.AddClickListener([&] { ++clicks; });
  const glm::vec2 on{360, 640};
  const glm::vec2 off{360, 100};

  Events().HandlePointer(on, PointerPhase::Began);
  EXPECT_TRUE(button.IsPressed());
  EXPECT_EQ(button.CurrentState(), Selectable::State::Pressed);
  // Leaving the button clears the pressed look but not the contact's tie to the button, which is
  // why sliding back on below restores the press and still clicks.
  Events().HandlePointer(off, PointerPhase::Moved);
  EXPECT_FALSE(button.IsPressed());  // the pressed look goes when the finger leaves
  Events().HandlePointer(off, PointerPhase::Ended);
  EXPECT_EQ(clicks, 0);

  // Sliding off and back on before lifting still clicks.
  Events().HandlePointer(on, PointerPhase::Began);
  Events().HandlePointer(off, PointerPhase::Moved);
  Events().HandlePointer(on, PointerPhase::Moved);
  EXPECT_TRUE(button.IsPressed());
  Events().HandlePointer(on, PointerPhase::Ended);
  EXPECT_EQ(clicks, 1);

  // A press that starts elsewhere and is released over the button is not a click either.
  Events().HandlePointer(off, PointerPhase::Began);
  Events().HandlePointer(on, PointerPhase::Ended);
  // A cancelled contact never clicks.
  Events().HandlePointer(on, PointerPhase::Began);
  Events().HandlePointer(on, PointerPhase::Canceled);
  // Still 1 from the slide-back case, so this one check covers both the foreign release and the
  // cancelled contact.
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TheTopmostElementTakesThePressAndChildGraphicsPressTheirButton) {
  Button& lower = MakeButton("lower", nullptr, {0, 0});
  Button& upper = MakeButton("upper", nullptr, {50, 0});
  // A label on the upper button with its own graphic: pressing it presses the button.
  RectTransform& label = Element("label", &upper.transform(), {0.5f, 0.5f}, {0, 0}, {100, 40});
  label.gameObject().AddComponent<Image>();
  int lowerClicks = 0;
  int upperClicks = 0;
  (void)lower.AddClickListener([&] { ++lowerClicks; });
  (void)upper.AddClickListener([&] { ++upperClicks; });
  // The upper button is centred at x = 410 and its label spans 360 to 460, so this tap lands on
  // the label's own image and has to reach the button through its parent.
  Tap({410, 640});  // where both overlap, and over the label
  Tap({270, 640});  // only the lower one
  EXPECT_EQ(upperClicks, 1);
  EXPECT_EQ(lowerClicks, 1);
  // Moving the lower button last in sibling order puts it on top.
  lower.transform().SetAsLastSibling();
  // This point is also over the label, so the lower button wins here by sibling order and not
  // because the upper one was missed.
  Tap({400, 640});
  EXPECT_EQ(lowerClicks, 2);
}

TEST_F(EventSystemTest, DisabledButtonsAndInactiveObjectsDoNotClick) {
  Button& button = MakeButton("b", nullptr, {0, 0});
  int clicks = 0;
  (void)button.AddClickListener([&] { ++clicks; });
  button.SetInteractable(false);
  Tap({360, 640});
  // Press() skips the pointer path but obeys the same interactable flag, and its result tells
  // whether the click ran.
  EXPECT_FALSE(button.Press());
  // Made interactable again before the object is switched off, so that the next tap can fail for
  // inactivity alone.
  button.SetInteractable(true);
  button.gameObject().SetActive(false);
  Tap({360, 640});
  EXPECT_EQ(clicks, 0);
  button.gameObject().SetActive(true);
  EXPECT_TRUE(button.Press());
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PointerOverInterfaceNeedsAVisibleRaycastTarget) {
  Button& button = MakeButton("b", nullptr, {0, 0});
  EXPECT_FALSE(Events().IsPointerOverInterface());  // no pointer yet
  // The call without a position uses the last pointer position, which this move sets. The later
  // checks send no new event, so they show that the answer is worked out afresh from the current
  // state.
  Events().HandlePointer({360, 640}, PointerPhase::Moved);
  EXPECT_TRUE(Events().IsPointerOverInterface());
  EXPECT_FALSE(Events().IsPointerOverInterface({20, 20}));

  auto* image = button.gameObject().GetComponent<Image>();
  image->SetRaycastTarget(false);
  EXPECT_FALSE(Events().IsPointerOverInterface());
  image->SetRaycastTarget(true);
  image->SetEnabled(false);
  EXPECT_FALSE(Events().IsPointerOverInterface());
  // Each switch is turned back on before the next is turned off, so every false result has a
  // single cause.
  image->SetEnabled(true);
  canvas->SetEnabled(false);
  EXPECT_FALSE(Events().IsPointerOverInterface());
}

TEST_F(EventSystemTest, PointerPressAndReleaseListenersRunEvenWhenNotInteractable) {
  Button& button = MakeButton("b", nullptr, {0, 0});
  std::vector<std::string> seen;
  (void)button.AddPointerDownListener([&] { seen.push_back("down"); });
  (void)button.AddPointerUpListener([&] { seen.push_back("up"); });
  // Being non-interactable stops clicks, but the raw down and up listeners still run, in that
  // order.
  button.SetInteractable(false);
  Tap({360, 640});
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
}

TEST_F(EventSystemTest, TheInputServiceDrivesClicksThroughTheFrameLoop) {
  // Installed after the canvas: the bridge moves behind the service's hook in the first frame.
  Input& input = Input::Install(engine);
  engine.RunFrame(1.0 / 60.0);
  // Canvas y points up and screen y points down, so an offset of -200 from the centre at 640 puts
  // the button at screen y 840.
  Button& button = MakeButton("b", nullptr, {0, -200});
  int clicks = 0;
  (void)button.AddClickListener([&] { ++clicks; });
  input.InjectPointer({360, 840}, true);
  input.InjectPointer({360, 840}, false);
  // Press and release were injected together but are played out over two frames: the first shows
  // the button pressed, the second clicks, and the third must not repeat the click.
  engine.RunFrame(1.0 / 60.0);
  EXPECT_TRUE(button.IsPressed());
  EXPECT_EQ(clicks, 0);
  engine.RunFrame(1.0 / 60.0);
  EXPECT_EQ(clicks, 1);
  engine.RunFrame(1.0 / 60.0);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TheHighestSortOrderCanvasTakesThePointerFirst) {
  Button& below = MakeButton("below", nullptr, {0, 0});
  GameObject& overlayObject = Active().CreateGameObject("Overlay");
  auto& overlay = overlayObject.AddComponent<Canvas>();
  overlay.SetSortOrder(10);
  // Both buttons sit at the same screen point, so the tap has to be settled between the two
  // canvases.
  Button& above = MakeButton("above", &overlayObject.transform(), {0, 0});
  int belowClicks = 0;
  int aboveClicks = 0;
  (void)below.AddClickListener([&] { ++belowClicks; });
  (void)above.AddClickListener([&] { ++aboveClicks; });
  Tap({360, 640});
  EXPECT_EQ(aboveClicks, 1);
  EXPECT_EQ(belowClicks, 0);
  const auto roots = CanvasSystem::Of(engine).RootCanvases();
  ASSERT_EQ(roots.size(), 2u);
  // Root canvases are listed from lowest to highest sort order, so the topmost is last.
  EXPECT_EQ(roots.back(), &overlay);
}

}  // namespace
}  // namespace qr
