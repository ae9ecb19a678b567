/*
 * Drives the unlocked-theme pictures and two small rotation components through a real engine with
 * a fixed frame step. The fixture builds a canvas, a themes area and a manager with two picture
 * slots, and the tests hand pictures to that manager and read back its label, slot states,
 * positions and scales. Time passes just when a test runs frames, so the pop-in and the rotations
 * can be checked at exact moments.
 */
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menu/Rotate_SkyBox.h"
#include "menu/Rotation.h"
#include "menu/ThemeImage.h"
#include "menu/ThemesImagesManager.h"

namespace qr::test {
namespace {

class ThemeImagesTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  // Uses EXPECT rather than ASSERT, since a fatal assertion returns from its function and
  // GoogleTest does not allow that in a constructor. The two slots requested at the end are what
  // the overflow and centring tests rely on.
  ThemeImagesTest() {
    engine.AddService(std::make_unique<Screen>(720, 1280));
    engine.Scenes().Register("Win", [](qr::Scene&) {});
    EXPECT_TRUE(engine.Scenes().LoadSceneNow("Win"));
    GameObject& root = Active().CreateGameObject("Canvas");
    root.AddComponent<Canvas>();
    GameObject& area = Active().CreateGameObject("Themes", &root.transform());
    auto& rect = area.AddComponent<RectTransform>();
    rect.Place({0.5f, 0.5f}, {0.0f, 0.0f}, {700.0f, 300.0f});
    manager = &ThemesImagesManager::CreateStandard(rect, 2);
  }
  qr::Scene& Active() { return engine.Scenes().ActiveScene(); }
  // Adding 0.5 before the cast rounds to the nearest frame count, so a quotient a hair under 60
  // still gives 60 frames for one second instead of 59.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i)
      engine.RunFrame(kFrame);
  }
  static PictureSprite Picture(const std::string& name) {
    return Texture::Solid(name, 4, 4, 200, 100, 50);
  }
  // Lists the texture names of the active slots in slot order; inactive slots are skipped before
  // their sprite is read, so they need no texture.
  [[nodiscard]] std::vector<std::string> Shown() const {
    std::vector<std::string> names;
    for (const auto& slot : manager->themesImages)
      if (slot->gameObject().ActiveSelf())
        names.push_back(slot->themeImage->GetSprite().texture->Name());
    return names;
  }

  Engine engine;
  ThemesImagesManager* manager = nullptr;
};

TEST(ThemeAnnouncementTest, OnePictureIsATheThemeAndMoreAreThemes) {
  EXPECT_EQ(ThemesImagesManager::AnnouncementText(0), "");
  EXPECT_EQ(ThemesImagesManager::AnnouncementText(1), "Enjoy the new theme");
  EXPECT_EQ(ThemesImagesManager::AnnouncementText(2), "Enjoy the new themes");
}

TEST_F(ThemeImagesTest, NewlyUnlockedThemesTakeTheFreeSlotsInOrderAndExtrasAreDropped) {
  for (const auto& slot : manager->themesImages)
    EXPECT_FALSE(slot->gameObject().ActiveSelf()) << "all slots start inactive";
  manager->SetThemesImagesSprites({Picture("Beach")});
  EXPECT_EQ(manager->leagueTrophyThemesText->GetText(), "Enjoy the new theme");
  EXPECT_EQ(Shown(), std::vector<std::string>{"Beach"});
  // Beach still holds the first slot, so just one is free for these two pictures: Lava takes it
  // and Space is dropped. Calls therefore add to what is shown instead of replacing it.
  manager->SetThemesImagesSprites({Picture("Lava"), Picture("Space")});
  EXPECT_EQ(manager->leagueTrophyThemesText->GetText(), "Enjoy the new themes");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Beach", "Lava"}));
}

TEST_F(ThemeImagesTest, TheShownPicturesSitCentredUnderTheLabel) {
  const auto x = [this](size_t i) {
    return manager->themesImages[i]
        ->gameObject()
        .GetComponent<RectTransform>()
        ->AnchoredPosition()
        .x;
  };
  manager->SetThemesImagesSprites({Picture("Beach")});
  EXPECT_FLOAT_EQ(x(0), 0.0f);
  // The second picture moves the first one as well: Beach goes from 0 to half a spacing left, and
  // Lava lands half a spacing right, which keeps the pair centred on 0.
  manager->SetThemesImagesSprites({Picture("Lava")});
  EXPECT_FLOAT_EQ(x(0), -0.5f * ThemesImagesManager::kSlotSpacing);
  EXPECT_FLOAT_EQ(x(1), 0.5f * ThemesImagesManager::kSlotSpacing);
}

TEST_F(ThemeImagesTest, NoPictureEmptiesTheLabelAndShowsNothing) {
  // Old text is put in first so that the empty label proves the call cleared it, not that it was
  // empty from the start.
  manager->leagueTrophyThemesText->SetText("old");
  manager->SetThemesImagesSprites({});
  EXPECT_EQ(manager->leagueTrophyThemesText->GetText(), "");
  EXPECT_TRUE(Shown().empty());
}

TEST_F(ThemeImagesTest, APicturePopsInFromAFiftiethToExactlyFullSize) {
  manager->SetThemesImagesSprites({Picture("Desert")});
  const Transform& slot = manager->themesImages[0]->transform();
  // Read before any frame has run, so the small starting scale must be set by the call itself and
  // not by the first update.
  EXPECT_FLOAT_EQ(slot.LocalScale().x, 0.02f);
  float previous = slot.LocalScale().x;
  // Twenty frames are a third of a second. The scale must grow in each of them and still be short
  // of full size afterwards, which rules out both a stalled and an instant pop-in.
  for (int frame = 0; frame < 20; ++frame) {
    engine.RunFrame(kFrame);
    EXPECT_GT(slot.LocalScale().x, previous);
    previous = slot.LocalScale().x;
  }
  EXPECT_LT(previous, 1.0f);
  for (int frame = 0; frame < 60; ++frame) {
    engine.RunFrame(kFrame);
    ASSERT_LE(slot.LocalScale().x, 1.0f) << "never past full size, frame " << frame;
  }
  // Compared without tolerance on all three axes: after 80 frames in total the animation has to
  // end on 1 itself, not merely close to it.
  EXPECT_EQ(slot.LocalScale(), glm::vec3(1.0f));
}

TEST_F(ThemeImagesTest, RotationTurnsAboutItsOwnAxesByDegreesPerSecond) {
  GameObject& decoration = Active().CreateGameObject("Decoration");
  decoration.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  auto& rotation = decoration.AddComponent<Rotation>();
  rotation.rSpeed = 45.0f;
  // One second at 45 degrees per second gives the 45 degree turn used in the expected rotation.
  // Multiplying it on the right applies it in the object's own tilted frame; on the left it would
  // turn about the parent's y axis.
  Run(1.0);
  // About its own y axis, which the 90 degree tilt has laid along the world's.
  const glm::quat expected = glm::quat(glm::radians(glm::vec3(90.0f, 0.0f, 0.0f))) *
                             glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
  // A quaternion and its negative are the same rotation, hence the absolute value. The dot product
  // is the cosine of half the angle between the two, so 0.9999 allows an error of about 1.6
  // degrees.
  EXPECT_GT(std::abs(glm::dot(decoration.transform().LocalRotation(), expected)), 0.9999f);
}

TEST_F(ThemeImagesTest, TheSkyRoutineTurnsTheSkyOnlyWhenRun) {
  GameObject& settingsObject = Active().CreateGameObject("RenderSettings");
  auto& settings = settingsObject.AddComponent<RenderSettings>();
  settings.SetSkybox(Material("Sky"));
  auto& sky = settingsObject.AddComponent<Rotate_SkyBox>();
  Run(2.0);
  EXPECT_FLOAT_EQ(settings.Skybox()->GetFloat("_Rotation"), 0.0f) << "nothing runs it by itself";
  // One call after two idle seconds must land near 2.4, so the angle follows elapsed time and not
  // the number of calls. The 0.05 margin is worth about two and a half frames.
  sky.RotateSkyBox();
  EXPECT_NEAR(settings.Skybox()->GetFloat("_Rotation"), 2.0f * 1.2f, 0.05f);
}

}  // namespace
}  // namespace qr::test
