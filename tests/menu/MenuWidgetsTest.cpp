/*
 * Runs the trophy hold button, the league-locked button and the unlocked slot through engine
 * frames and checks their state after set amounts of simulated time. The shared fixture loads an
 * empty scene, puts one canvas in it and offers helpers that place elements under that canvas.
 * Time moves only through Frame and Run, so results do not depend on how fast the machine is. Some
 * tests also write a picture of the canvas, whose result is ignored, so a failed write does not
 * fail the test.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include "../engine/ui/SoftwareRaster.h"
#include "../hud/InterfaceSnapshot.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkin.h"
#include "menu/LockedButton.h"
#include "menu/TrophyButton.h"
#include "menu/UnlockedSlot.h"

namespace qr {
namespace {

// A portrait screen with one menu canvas; frames of 1/60 s.
class MenuWidgetsTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  MenuWidgetsTest() {
    engine.AddService(std::make_unique<Screen>(720, 1280));
    engine.Scenes().Register("Menu", [](Scene&) {});
    EXPECT_TRUE(engine.Scenes().LoadSceneNow("Menu"));
    GameObject& root = Active().CreateGameObject("Canvas");
    root.AddComponent<Canvas>().SetReferenceResolution({720.0f, 1280.0f});
    canvas = &root.transform();
  }

  Scene& Active() { return engine.Scenes().ActiveScene(); }
  RectTransform& Element(const std::string& name, Transform& parent, glm::vec2 position,
                         glm::vec2 size) {
    GameObject& object = Active().CreateGameObject(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.Place({0.5f, 0.5f}, position, size);
    return rect;
  }
  // A coloured rounded button with a white icon, as the menu draws its mode buttons.
  Button& ModeButton(const std::string& name, glm::vec2 position, Image** icon = nullptr) {
    const UiSkin& skin = UiSkin::Of(engine);
    RectTransform& rect = Element(name, *canvas, position, {260, 110});
    auto& face = rect.gameObject().AddComponent<Image>();
    face.SetSprite(skin.ButtonShape());
    face.SetType(Image::Type::Sliced);
    face.SetColor({0.16f, 0.76f, 0.78f, 1.0f});
    auto& star = Element("Icon", rect.transform(), {-80, 0}, {60, 60}).gameObject();
    Image& starImage = star.AddComponent<Image>();
    starImage.SetSprite(skin.Disc());
    // The icon is handed out only when asked for, so a test that does not look at its tint can
    // leave the argument out.
    if (icon) *icon = &starImage;
    auto& label = Element("Label", rect.transform(), {30, 0}, {180, 80}).gameObject();
    Text& text = label.AddComponent<Text>();
    text.SetText("SURVIVAL");
    text.SetFontSize(32.0f);
    text.SetBold(true);
    return rect.gameObject().AddComponent<Button>();
  }
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i)
      engine.RunFrame(kFrame);
  }
  // Rounds to the nearest whole frame: 2.9 s is 174 frames and 0.15 s is 9. Without the added
  // half, a quotient just under a whole number would lose a frame in the cast.
  void Run(double seconds) { Frame(static_cast<int>(seconds / kFrame + 0.5)); }
  void Snapshot(const std::string& name) {
    (void)test::WriteInterfaceSnapshot(CanvasSystem::Of(engine).BuildDrawList(), name, 0xFFE8A07A);
  }
  static std::vector<Sprite> Trophies() {
    std::vector<Sprite> sprites;
    for (int i = 0; i < 7; ++i) {
      // Runs from 60 for the first trophy to 60 + 25 * 6 = 210 for the last, so the cast to a byte
      // loses nothing.
      const auto shade = static_cast<uint8_t>(60 + 25 * i);
      sprites.push_back(Sprite::FromTexture(Texture::Solid("trophy", 4, 4, 255, shade, 40)));
    }
    return sprites;
  }

  Engine engine;
  // Not owned: it points into the active scene, so loading another scene would leave it dangling.
  Transform* canvas = nullptr;
};

// ---- Trophy hold button.

class TrophyButtonTest : public MenuWidgetsTest {
 protected:
  TrophyButtonTest() {
    RectTransform& trophy = Element("LeagueTrophy", *canvas, {0, 300}, {180, 180});
    // The callback only counts, so a test can tell a reset from a plain close of the panel.
    button =
        &TrophyButton::CreateStandard(Active(), trophy.transform(), *canvas, [this] { ++resets; });
    // Measured once, in screen coordinates; Down and Up both use this point, so a test that moved
    // the trophy would have to measure it again.
    at = trophy.ScreenRect().Center();
    Frame();
  }
  void Down() { EventSystem::Of(engine).HandlePointer(at, PointerPhase::Began); }
  void Up() { EventSystem::Of(engine).HandlePointer(at, PointerPhase::Ended); }
  [[nodiscard]] bool PanelOpen() const { return button->resetPanel->ActiveSelf(); }

  TrophyButton* button = nullptr;
  glm::vec2 at{0.0f};
  int resets = 0;
};

// The panel must open somewhere between 174 and 183 frames of holding, that is between 2.9 and
// 3.05 s. Letting go afterwards ends the press but must not close the panel.
TEST_F(TrophyButtonTest, HoldingThreeSecondsOpensTheHiddenPanel) {
  ASSERT_FALSE(PanelOpen());
  Down();
  EXPECT_TRUE(button->ButtonPressed());
  Run(2.9);
  EXPECT_FALSE(PanelOpen());
  Run(0.15);
  EXPECT_TRUE(PanelOpen());
  Up();
  EXPECT_FALSE(button->ButtonPressed());
  EXPECT_TRUE(PanelOpen());
}

// The two holds of 2.9 s add up to 5.8 s, so a timer that carried over from the first would open
// the panel early in the second.
TEST_F(TrophyButtonTest, ReleasingEarlyOpensNothingAndTheNextHoldStartsFromZero) {
  Down();
  Run(2.9);
  Up();
  Run(1.0);
  EXPECT_FALSE(PanelOpen());
  Down();
  Run(2.9);
  EXPECT_FALSE(PanelOpen());
  Run(0.15);
  EXPECT_TRUE(PanelOpen());
}

TEST_F(TrophyButtonTest, PressingAgainWhileHeldKeepsTheRunningTimer) {
  button->SetButtonPressed(true);
  Run(2.0);
  button->SetButtonPressed(true);
  Run(1.05);
  EXPECT_TRUE(PanelOpen());
}

TEST_F(TrophyButtonTest, ThePanelsButtonsResetOrCloseIt) {
  button->SetButtonPressed(true);
  Run(3.1);
  ASSERT_TRUE(PanelOpen());
  Snapshot("widget-reset-panel");
  // Found by position: index 0 is the reset button and index 1 the cancel button, so a change in
  // the order of the panel's children breaks the presses below.
  std::vector<Button*> buttons = button->resetPanel->GetComponentsInChildren<Button>();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_TRUE(buttons[1]->Press());  // cancel
  EXPECT_FALSE(PanelOpen());
  EXPECT_EQ(resets, 0);
  // Cancel has closed the panel; it is shown again directly, without another hold, to try the
  // other button.
  button->resetPanel->SetActive(true);
  EXPECT_TRUE(buttons[0]->Press());  // reset
  EXPECT_EQ(resets, 1);
  EXPECT_FALSE(PanelOpen());
}

// ---- League-locked button.

TEST_F(MenuWidgetsTest, ALockedButtonShowsTheRequiredLeaguesTrophyUntilUnlocked) {
  Image* icon = nullptr;
  Button& button = ModeButton("SurvivalButton", {0, 0}, &icon);
  const std::vector<Sprite> trophies = Trophies();
  LockedButton& locked = LockedButton::CreateStandard(
      Active(), button, Enums::LeagueTypes::CompetentLeague, trophies, {Ref<Image>(*icon)});
  Frame();
  // The textures are compared, not the sprites: the competent league must pick the entry at index
  // 1 of the trophy list.
  EXPECT_EQ(locked.lockTrophyImage->GetSprite().texture, trophies[1].texture);
  EXPECT_FALSE(button.Interactable());
  EXPECT_FALSE(locked.IsUnlocked());
  EXPECT_LT(icon->Color().r, 1.0f);
  Snapshot("widget-locked-button");

  locked.Unlock();
  EXPECT_TRUE(button.Interactable());
  EXPECT_EQ(icon->Color(), glm::vec4(1.0f));
  // Unlocking hides the lock picture by fading its group to zero; the object itself stays and can
  // still be reached.
  EXPECT_EQ(locked.lockTrophyBackgroundImage->GetComponent<CanvasGroup>()->Alpha(), 0.0f);
}

TEST_F(MenuWidgetsTest, AButtonWithoutALeagueRequirementUnlocksItselfAtStart) {
  Button& button = ModeButton("BonusButton", {0, 0});
  LockedButton& locked =
      LockedButton::CreateStandard(Active(), button, Enums::LeagueTypes::None, Trophies());
  // Unlock is not called here: one frame is enough for the button to open by itself.
  Frame();
  EXPECT_TRUE(locked.IsUnlocked());
  EXPECT_TRUE(button.Interactable());
  EXPECT_EQ(locked.lockTrophyBackgroundImage->GetComponent<CanvasGroup>()->Alpha(), 0.0f);
}

// ---- Unlocked slot.

TEST_F(MenuWidgetsTest, AnUnlockedSlotShowsThePictureAndPopsInOnItsTrigger) {
  UnlockedSlot& slot = UnlockedSlot::CreateStandard(Active(), *canvas, {0, 0}, 180.0f);
  Frame();
  // A scale of zero keeps the new slot out of sight until its trigger is set.
  EXPECT_EQ(slot.transform().LocalScale().x, 0.0f);
  const Sprite picture = Sprite::FromTexture(Texture::Solid("theme", 4, 4, 80, 180, 255));
  slot.InitializeUnlockedSlot(picture);
  EXPECT_EQ(slot.unlockedImage->GetSprite().texture, picture.texture);
  // No frame has run since the call, so the animator has not used up the trigger yet.
  EXPECT_TRUE(slot.anim->GetTrigger(UnlockedSlot::kAnimationActivated));
  Run(1.0);
  EXPECT_TRUE(slot.anim->IsInState("Unlocked"));
  EXPECT_FLOAT_EQ(slot.transform().LocalScale().x, 1.0f);
  Snapshot("widget-unlocked-slot");

  // A second unlock pops it again from nothing.
  slot.InitializeUnlockedSlot(picture);
  // Two frames are 1/30 s: enough for the pop to start over, too short for it to grow back to half
  // size.
  Frame(2);
  EXPECT_LT(slot.transform().LocalScale().x, 0.5f);
  Run(1.0);
  EXPECT_FLOAT_EQ(slot.transform().LocalScale().x, 1.0f);
}

// The slot is added by hand instead of through CreateStandard, so its animator reference is empty.
// There is no check after the call: the test passes by getting through it and one more frame.
TEST_F(MenuWidgetsTest, AnUnlockedSlotWithoutAnimatorOrImageOnlyDoesWhatItCan) {
  GameObject& bare = Active().CreateGameObject("BareSlot", canvas);
  UnlockedSlot& slot = bare.AddComponent<UnlockedSlot>();
  EXPECT_FALSE(slot.anim);
  slot.InitializeUnlockedSlot(Sprite{});
  Frame();
}

}  // namespace
}  // namespace qr
