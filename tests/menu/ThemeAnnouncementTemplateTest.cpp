/*
 * Checks that registering the menu scenes also makes the theme announcement available as a
 * template in a scene that is not one of them. The bare scene and its canvas come first, then the
 * template is instantiated under the canvas. Pictures handed to the display component must come
 * out as label text on the manager component of the same object, which shows that the two are
 * wired together.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "app/menuscenes/MenuScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "hud/ThemePicturesDisplay.h"
#include "menu/ThemesImagesManager.h"

namespace qr::test {
namespace {

// The game scenes' win panels ask for the announcement by template; the menu scenes provide it.
TEST(ThemeAnnouncementTemplate, TheMenuScenesProvideTheWinPanelsThemeAnnouncement) {
  Engine engine;
  engine.AddService(std::make_unique<Screen>(720, 1280));
  ASSERT_TRUE(MenuScenes::Register(engine, {}));
  engine.Scenes().Register("Win", [](Scene&) {});
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("Win"));
  Scene& scene = engine.Scenes().ActiveScene();
  GameObject& canvas = scene.CreateGameObject("Canvas");
  (void)canvas.AddComponent<Canvas>();

  GameObject* made =
      engine.Templates().Instantiate(ThemePicturesDisplay::kTemplate, scene, &canvas.transform());
  ASSERT_NE(made, nullptr);
  auto* display = made->GetComponent<ThemePicturesDisplay>();
  ASSERT_NE(display, nullptr);
  // The same picture is passed twice because two entries are enough to get the plural wording
  // checked below.
  const auto picture = Texture::Solid("beach", 4, 4, 200, 100, 50);
  display->SetThemesImagesSprites({picture, picture});
  auto* manager = made->GetComponent<ThemesImagesManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->leagueTrophyThemesText->GetText(), "Enjoy the new themes");
}

}  // namespace
}  // namespace qr::test
