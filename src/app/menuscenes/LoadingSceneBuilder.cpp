/*
 * Fills a scene with what the player sees while the game starts: service objects first, then a
 * camera with a flat background colour, then a canvas with title, tip card and progress bar. The
 * LoadScreenManager comes last because it is handed references to the tip text and the slider,
 * which must exist by then. After that the builder keeps nothing; the loader works through those
 * two references.
 */
#include "app/menuscenes/LoadingSceneBuilder.h"

#include "app/menuscenes/MenuArt.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkin.h"
#include "services/ABTestManager.h"
#include "services/BackgroundController.h"
#include "services/FirebaseEventsManager.h"
#include "services/LoadScreenManager.h"
#include "services/ScenesManager.h"
#include "services/SoundManager.h"

namespace qr {

void BuildLoadingScene(Scene& scene, const MenuSceneSettings& settings) {
  Engine& engine = scene.GetEngine();
  // A duplicate of any of these (the scene loaded again) removes itself.
  scene.CreateGameObject("ABTestManager").AddComponent<ABTestManager>();
  scene.CreateGameObject("ScenesManager").AddComponent<ScenesManager>();
  scene.CreateGameObject("FirebaseEventsManager")
      .AddComponent<FirebaseEventsManager>()
      .rateUsLevelConditions = settings.rateUsLevels;
  scene.CreateGameObject("BackgroundController").AddComponent<BackgroundController>();
  // A headless run gets no SoundManager, so other code must not count on one being there.
  if (!engine.Settings().headless) (void)SoundManager::Install(engine);

  GameObject& cameraObject = scene.CreateGameObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.clearFlags = Camera::ClearFlags::SolidColor;
  camera.backgroundColor = {0.45f, 0.36f, 0.95f, 1.0f};

  const UiSkin& skin = UiSkin::Of(engine);
  GameObject& canvasObject = scene.CreateGameObject("Canvas");
  auto& canvas = canvasObject.AddComponent<Canvas>();
  canvas.SetReferenceResolution({720.0f, 1280.0f});
  // At 0.5 neither width nor height alone decides the scale, so the 720x1280 layout is a
  // compromise on screens of another shape.
  canvas.SetMatchWidthOrHeight(0.5f);
  Transform& root = canvasObject.transform();

  GameObject& title = MenuArt::Element(scene, "Title", root, {0.5f, 0.5f}, {0, 260}, {660, 200});
  MenuArt::AddText(title, "QUIZ RACE", 110.0f, MenuArt::kYellow)
      .SetShadow({0.15f, 0.05f, 0.35f, 0.6f}, {0, -6});
  GameObject& subtitle =
      MenuArt::Element(scene, "Subtitle", root, {0.5f, 0.5f}, {0, 150}, {660, 60});
  MenuArt::AddText(subtitle, "What is in the picture?", 40.0f, MenuArt::kWhite)
      .SetShadow(MenuArt::kShadowInk);

  GameObject& tipCard =
      MenuArt::Card(scene, "TipCard", root, {0.5f, 0.0f}, {0, 330}, {620, 150}, MenuArt::kCard);
  GameObject& tipObject =
      MenuArt::Element(scene, "Tip", tipCard.transform(), {0.5f, 0.5f}, {0, 0}, {570, 130});
  Text& tip = MenuArt::AddText(tipObject, "", 30.0f, MenuArt::kInk);

  GameObject& track = MenuArt::Element(scene, "Progress", root, {0.5f, 0.0f}, {0, 180}, {560, 40});
  MenuArt::AddImage(track, skin.Pill(), {1.0f, 1.0f, 1.0f, 0.45f}).SetRaycastTarget(false);
  auto& slider = track.AddComponent<Slider>();
  // Display only: the player must not be able to drag the progress.
  slider.SetInteractable(false);
  // Starts 0 wide at the track's left edge and as high as the track (40), so the bar looks empty
  // until the slider sizes it.
  GameObject& fill =
      MenuArt::Element(scene, "Fill", track.transform(), {0.0f, 0.5f}, {0, 0}, {0, 40});
  MenuArt::AddImage(fill, skin.Pill(), MenuArt::kOrange).SetRaycastTarget(false);
  slider.SetFillRect(*fill.GetComponent<RectTransform>());

  auto& loader = scene.CreateGameObject("LoadScreenManager").AddComponent<LoadScreenManager>();
  // These fields are set after AddComponent returns, so nothing the component does while being
  // added can use them yet.
  loader.addDelayTime = settings.addDelayTime;
  loader.tips = settings.tips;
  loader.tipsText = Ref(tip);
  loader.progressSlider = Ref(slider);
}

}  // namespace qr
