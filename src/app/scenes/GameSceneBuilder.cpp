/*
 * Assembles a complete game scene from stage and theme settings: sky, light, cameras, land, liquid
 * surface, picture screen, question area, contestants' managers, navigation and match display.
 * Most helpers create one group of objects and either return it or store references in the
 * GameStageManager; Build then cross-links the managers. The order matters: the sun precedes the
 * cameras that look it up, the question area precedes the motions that read its references, and
 * the stage and logic objects stay inactive until they are wired. The match display comes last
 * because it searches for what was built before it.
 */
#include "app/scenes/GameSceneBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "app/scenes/ParameterMotion.h"
#include "app/scenes/SceneAnimators.h"
#include "app/scenes/SceneParts.h"
#include "app/scenes/ThemeDressing.h"
#include "contestants/AIManager.h"
#include "contestants/CharacterAnimations.h"
#include "contestants/CharacterModels.h"
#include "contestants/ContestantTemplates.h"
#include "contestants/DummyCharacter.h"
#include "contestants/Inputs.h"
#include "contestants/Player.h"
#include "data/GameDatabase.h"
#include "engine/anim/Animator.h"
#include "engine/anim/StateTweenController.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshCache.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkin.h"
#include "hud/BonusModeUI.h"
#include "hud/GameUI.h"
#include "hud/GameUIBuilder.h"
#include "hud/ReadAloudButton.h"
#include "match/AchievementManager.h"
#include "match/CameraManager.h"
#include "match/Changer.h"
#include "match/GameAnimations.h"
#include "match/GameStageManager.h"
#include "match/LogicManager.h"
#include "match/Ocean.h"
#include "match/StageWinningManager.h"
#include "match/TutoriaManager.h"
#include "services/ABTestManager.h"
#include "services/GameCameraAndLightsManager.h"

namespace qr {

namespace {

// Pooled splash and puff effects for contestants falling into the surface.
constexpr int kEffectPoolSize = 16;
// Scene units the camera keeps above the winner's lifted platform.
constexpr float kPlatformFollowerYOffset = 4.0f;
// The sad double of the lose panel: degrees below the horizon at which the lose camera sees its
// feet, and its size, so that it fits in the band under the panel's card.
constexpr float kLoseDummyFeetBelowHorizon = 60.0f;
constexpr float kLoseDummyScale = 0.78f;
// Canvas units from the top centre of the screen to the timer bar (left of the middle, to leave
// room for the icons at its end), and how far it slides in from.
constexpr float kTimerX = -40.0f;
constexpr float kTimerY = -180.0f;
constexpr float kTimerSlide = 140.0f;

glm::vec4 Rgba(const glm::vec3& rgb) {
  return glm::vec4(rgb, 1.0f);
}

// Layouts are stored by number of answers, starting at two: 2 gives index 0, 3 gives index 1. A
// number outside the list falls back to the first layout, so a stage needs at least one.
const StageLayoutSettings& LayoutFor(const StageSettings& stage, int answers) {
  const int index = answers - 2;
  return stage.layouts[index >= 0 && index < static_cast<int>(stage.layouts.size())
                           ? static_cast<size_t>(index)
                           : 0];
}

// Creates the scene's render settings and its directional light. It has to run before
// BuildCameras, which looks up the sun to hand it to the camera manager. The angles come from the
// stage, while colours and intensity come from the theme.
void BuildLookAndLight(Scene& scene, const StageSettings& stage, const ThemeSettings& theme) {
  auto& settings = scene.CreateGameObject("RenderSettings").AddComponent<RenderSettings>();
  Material sky("Sky", "M_Sky_" + std::string(EnumName(theme.theme)));
  sky.SetColor("_SkyColor", Rgba(theme.skyTop));
  sky.SetColor("_HorizonColor", Rgba(theme.skyHorizon));
  sky.SetColor("_GroundColor", Rgba(theme.skyGround));
  settings.SetSkybox(std::move(sky));
  settings.ambientSkyColor = theme.ambientSky;
  settings.ambientGroundColor = theme.ambientGround;
  settings.fog = true;
  settings.fogColor = Rgba(theme.fogColor);
  settings.fogDensity = theme.fogDensity;

  GameObject& sun = scene.CreateGameObject("Directional Light");
  sun.transform().SetEulerAngles(stage.sunDefault);
  auto& light = sun.AddComponent<Light>();
  light.color = theme.sunColor;
  light.intensity = theme.sunIntensity;
  light.shadowStrength = 0.5f;
}

// The camera viewpoints and their manager; the main camera sits on the default one.
GameCameraAndLightsManager& BuildCameras(Scene& scene, const StageSettings& stage) {
  GameObject& anchors = scene.CreateGameObject("GameCameraAndLightsManager");
  // Inactive until the manager's fields are filled, so its components do not start with missing
  // references.
  anchors.SetActive(false);
  // The order of this list is the meaning of objects[0] to objects[6] below; an entry inserted in
  // the middle would shift the assignments after it.
  const std::pair<const char*, const CameraAnchor*> list[] = {
      {"DefaultCameraTransform", &stage.defaultCamera},
      {"DefaultBonusCameraTransform", &stage.defaultBonusCamera},
      {"LoseCameraTransform", &stage.loseCamera},
      {"WinCameraTransform", &stage.winCamera},
      {"RouletteCameraTransform", &stage.rouletteCamera},
      {"TrophyCameraTransform", &stage.trophyCamera},
      {"NewModelCameraTransform", &stage.newModelCamera}};
  std::vector<GameObject*> objects;
  for (const auto& [name, anchor] : list) {
    GameObject& object = scene.CreateGameObject(name, &anchors.transform());
    object.transform().SetPosition(anchor->position);
    object.transform().LookAt(anchor->lookAt);
    objects.push_back(&object);
  }
  // As a child of the default viewpoint with no local offset, the camera takes over that
  // viewpoint's position and direction.
  GameObject& cameraObject = scene.CreateGameObject("Main Camera", &objects[0]->transform());
  cameraObject.SetTag("MainCamera");
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.fieldOfView = 55.0f;
  camera.farClipPlane = 400.0f;
  // Stands at the point the new-model camera looks at, so a figure placed here is in the middle of
  // that view.
  GameObject& winFigure = scene.CreateGameObject("PlayerModelWinTransform", &anchors.transform());
  winFigure.transform().SetPosition(stage.newModelCamera.lookAt);

  auto& manager = anchors.AddComponent<GameCameraAndLightsManager>();
  manager.defaultLightRotation = stage.sunDefault;
  manager.loseLightRotation = stage.sunLose;
  manager.defaultCameraTransform = *objects[0];
  manager.defaultBonusCameraTransform = *objects[1];
  manager.loseCameraTransform = *objects[2];
  manager.winCameraTransform = *objects[3];
  manager.rouletteCameraTransform = *objects[4];
  manager.trophyCameraTransform = *objects[5];
  manager.newModelCameraTransform = *objects[6];
  manager.playerModelWinTransform = winFigure;
  manager.mainCamera = camera;
  // If no sun is found, the manager's light reference is left unset.
  if (Light* sun = Light::Sun(scene.GetEngine())) manager.directionalLight = *sun;
  anchors.SetActive(true);
  return manager;
}

GameObject& BuildLand(Scene& scene, const StageSettings& stage, const ThemeSettings& theme) {
  const StageLayoutSettings& widest = stage.layouts.back();
  GameObject& land = scene.CreateGameObject("BeachLand");
  const float centerZ = (widest.floorMin.z + widest.floorMax.z) * 0.5f;
  const glm::vec3 size = widest.landSize;
  SceneParts::Place(scene, "LandTop", MeshFactory::RoundedBox(size, 0.35f, 3),
                    SceneParts::Lit(theme.landColor, "M_Land", 0.1f),
                    {0.0f, -size.y * 0.5f, centerZ}, {}, &land.transform());
  SceneParts::Place(scene, "LandBase",
                    MeshFactory::RoundedBox(size + glm::vec3{1.2f, 0.0f, 1.2f}, 0.5f, 3),
                    SceneParts::Lit(theme.landEdgeColor, "M_LandEdge", 0.05f),
                    {0.0f, -size.y * 0.5f - 0.5f, centerZ}, {}, &land.transform());
  // Lanes of tiles from the contestants to each door position of the widest layout.
  for (const DoorAnchors& door : widest.doors) {
    // Each lane starts at z 0 and ends 0.5 before the floor's far edge: a far edge at 20 gives a
    // length of 19.5 centred on 9.75. The tiles are 0.06 thick and centred on the ground, so they
    // rise 0.03 above it and do not flicker against the land.
    SceneParts::Place(
        scene, "Lane", MeshFactory::RoundedBox({2.0f, 0.06f, widest.floorMax.z - 0.5f}, 0.03f, 1),
        SceneParts::Lit(glm::mix(theme.landColor, glm::vec3{1.0f}, 0.12f), "M_Lane", 0.2f),
        {door.door.x, 0.0f, (widest.floorMax.z - 0.5f) * 0.5f}, {}, &land.transform());
  }
  return land;
}

// The ocean's plane depends on the stage's size only: built once per run and shared by every
// game scene after (building it took a good part of a scene load, and a window uploads it once).
// Cells along each side of the water or lava plane: its waves are under a tenth of a unit high,
// so a cell of about 4 units keeps their shape while a finer grid only adds triangles.
constexpr int kSurfaceCells = 60;

// An engine service, so the cached meshes outlive a single scene.
struct SurfaceMeshes : EngineService {
  MeshCache meshes;
};

// Finds or creates the mesh service, then asks it for a plane of this size. The key prints the
// sizes as hexadecimal floats, which are exact, so two sizes that would round to the same decimal
// text do not share a mesh. The cell count is part of the key as well.
std::shared_ptr<const Mesh> SurfacePlane(Engine& engine, glm::vec2 size) {
  auto* cache = engine.GetService<SurfaceMeshes>();
  if (!cache) cache = &engine.AddService(std::make_unique<SurfaceMeshes>());
  return cache->meshes.Get(fmt::format("Plane {:a}x{:a} {}", size.x, size.y, kSurfaceCells),
                           [size] { return MeshFactory::Plane(size, kSurfaceCells); });
}

// Creates the liquid around the land, which is also the trigger volume that contestants fall into.
// A theme whose surface shader is "Lava" gets the lava colour names; with another shader the same
// two settings go to the shallow and foam colours.
void BuildSurface(Scene& scene, const StageSettings& stage, const ThemeSettings& theme) {
  const bool lava = theme.surface.shader == "Lava";
  Material surface(theme.surface.shader, lava ? "M_Lava" : "M_Ocean");
  surface.SetColor(Material::kColor, Rgba(theme.surface.color));
  surface.SetColor(lava ? "_HotColor" : "_ShallowColor", Rgba(theme.surface.second));
  surface.SetColor(lava ? "_CrustColor" : "_FoamColor", Rgba(theme.surface.third));
  GameObject& ocean = scene.CreateGameObject("Ocean");
  ocean.SetActive(false);
  ocean.SetLayer(Ocean::kLayer);
  ocean.transform().SetPosition(stage.oceanPosition);
  auto& renderer =
      ocean.AddComponent<MeshRenderer>(SurfacePlane(scene.GetEngine(), stage.oceanSize), surface);
  renderer.castShadows = false;
  auto& trigger = ocean.AddComponent<BoxCollider>();
  trigger.SetIsTrigger(true);
  // The trigger covers the whole plane and is 1 unit thick. Centred at -0.2, it reaches from 0.7
  // below the surface to 0.3 above it, so contact begins just before a body reaches the liquid.
  trigger.SetSize({stage.oceanSize.x, 1.0f, stage.oceanSize.y});
  trigger.SetCenter({0.0f, -0.2f, 0.0f});
  auto& component = ocean.AddComponent<Ocean>();
  component.isOceanWaves = theme.isOceanWaves;
  component.tiled = stage.oceanTiled;
  ocean.SetActive(true);
}

// Plain pointers into objects owned by the scene, used by Build while it wires the managers.
struct ScreenParts {
  GameObject* screen = nullptr;
  MeshRenderer* picture = nullptr;
  MeshRenderer* mask = nullptr;
  MeshRenderer* frame = nullptr;
};

// Builds the picture screen as layers along local z. The frame is 0.35 thick and centred at 0.2,
// so its front is at 0.025; the picture lies at 0 and the mask at -0.02, nearer to the viewer.
// These small gaps decide which layer is seen, so a thicker frame or a moved picture needs the
// other offsets checked too.
ScreenParts BuildScreen(Scene& scene, const StageSettings& stage, const ThemeSettings& theme,
                        const StageLayoutSettings& layout, Transform& parent) {
  ScreenParts parts;
  GameObject& screen = scene.CreateGameObject("PicturesScreen", &parent);
  screen.transform().SetLocalPosition(layout.screen);
  parts.screen = &screen;
  const glm::vec2 size = stage.screenSize;
  GameObject& frame =
      SceneParts::Place(scene, "ScreenFrame",
                        MeshFactory::RoundedBox({size.x + 0.6f, size.y + 0.6f, 0.35f}, 0.25f, 3),
                        SceneParts::Lit(theme.screenFrameColor, "M_ScreenFrame", 0.5f),
                        {0.0f, 0.0f, 0.2f}, {}, &screen.transform());
  parts.frame = frame.GetComponent<MeshRenderer>();
  Material picture("Unlit", "M_Picture");
  // A small plain light texture, shown until a real picture is set.
  picture.SetTexture(Material::kMainTexture, Texture::Solid("T_NoPicture", 4, 4, 235, 240, 250));
  GameObject& pictureObject = SceneParts::Place(scene, "Screen", MeshFactory::Quad(size), picture,
                                                {0.0f, 0.0f, 0.0f}, {}, &screen.transform());
  pictureObject.GetComponent<MeshRenderer>()->castShadows = false;
  parts.picture = pictureObject.GetComponent<MeshRenderer>();
  GameObject& mask = SceneParts::Place(scene, "Mask", MeshFactory::Quad(size),
                                       Material("PictureMask", "M_PictureMask"),
                                       {0.0f, 0.0f, -0.02f}, {}, &screen.transform());
  mask.GetComponent<MeshRenderer>()->castShadows = false;
  // The mask starts switched off; its renderer is still returned, because the Changer receives it
  // as maskRend.
  mask.SetActive(false);
  parts.mask = mask.GetComponent<MeshRenderer>();
  // A post runs from the middle of the screen to 1.5 below the parent's origin, so its foot is
  // sunk into the ground. With the screen at height 5 the post is 6.5 long and centred 3.25 below
  // the screen's middle.
  const auto post = MeshFactory::Cylinder(0.16f, 0.16f, layout.screen.y + 1.5f, 10);
  for (float side : {-0.35f, 0.35f}) {
    SceneParts::Place(
        scene, "ScreenPost", post, SceneParts::Lit(theme.screenFrameColor * 0.8f, "M_ScreenPost"),
        {side * size.x, -(layout.screen.y + 1.5f) * 0.5f, 0.4f}, {}, &screen.transform());
  }
  return parts;
}

// Shared by the timer's pieces. They are for display, so raycasts are turned off and presses are
// not caught by them.
Image& TimerImage(Scene& scene, const char* name, Transform& parent, const Sprite& sprite,
                  const glm::vec4& color) {
  auto& image = scene.CreateGameObject(name, &parent).AddComponent<Image>();
  image.SetSprite(sprite);
  image.SetColor(color);
  image.SetRaycastTarget(false);
  return image;
}

// The timer bar under the question. The plain look is a yellow fill with a clock at its end;
// the special look of a special reveal round shows the bar's three multiplier zones (x1, x2,
// x3 from the left) under a knob at the time left, with a coin bag and the multiplier the
// fallen competitors pay at the end.
void BuildTimer(Scene& scene, Transform& canvas, GameStageManager& manager) {
  const UiSkin& skin = UiSkin::Of(scene.GetEngine());
  constexpr glm::vec2 kBar{460.0f, 26.0f};
  GameObject& timer = scene.CreateGameObject("TimerPanel", &canvas);
  auto& timerGroup = timer.AddComponent<CanvasGroup>();
  auto& back = timer.AddComponent<Image>();
  back.SetSprite(skin.Pill());
  back.SetColor({0.1f, 0.1f, 0.2f, 0.55f});
  back.rectTransform().SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  back.rectTransform().SetSizeDelta(kBar);
  back.rectTransform().SetAnchoredPosition({kTimerX, kTimerY});
  back.SetRaycastTarget(false);
  manager.timerPanel = timerGroup;

  GameObject& zones = scene.CreateGameObject("TimerFillBackground", &timer.transform());
  zones.AddComponent<RectTransform>().SetSizeDelta(kBar - glm::vec2{6.0f});
  manager.timerFillBackground = zones.AddComponent<CanvasGroup>();
  const glm::vec4 zoneColors[] = {
      {0.93f, 0.35f, 0.32f, 1.0f}, {1.0f, 0.70f, 0.22f, 1.0f}, {0.36f, 0.80f, 0.45f, 1.0f}};
  // Each zone is anchored to a third of the bar (0 to 1/3, 1/3 to 2/3, 2/3 to 1) with no extra
  // size, so the zones follow the bar's width.
  for (int z = 0; z < 3; ++z) {
    Image& zone = TimerImage(scene, "Zone", zones.transform(), {}, zoneColors[z]);
    const float from = static_cast<float>(z) / 3.0f;
    zone.rectTransform().SetAnchors({from, 0.0f}, {from + 1.0f / 3.0f, 1.0f});
    zone.rectTransform().SetSizeDelta({0.0f, 0.0f});
  }
  GameObject& separators = scene.CreateGameObject("TimerSeperatorsPanel", &timer.transform());
  separators.AddComponent<RectTransform>().SetSizeDelta(kBar);
  manager.timerSeperatorsPanel = separators.AddComponent<CanvasGroup>();
  for (const float at : {1.0f / 3.0f, 2.0f / 3.0f}) {
    Image& line = TimerImage(scene, "Separator", separators.transform(), {}, {1, 1, 1, 0.9f});
    line.rectTransform().SetAnchors({at, 0.0f}, {at, 1.0f});
    // Anchored over the full height, so the 6 is added to it: the line is 4 wide and 32 high on a
    // bar of 26, standing out 3 units above and below.
    line.rectTransform().SetSizeDelta({4.0f, 6.0f});
  }

  Image& fillImage =
      TimerImage(scene, "TimerFill", timer.transform(), skin.Pill(), {1.0f, 0.78f, 0.2f, 1.0f});
  fillImage.SetType(Image::Type::Filled);
  fillImage.SetFillMethod(Image::FillMethod::Horizontal);
  fillImage.rectTransform().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // With anchors at the corners a negative size is an inset: 3 units on each side, leaving a fill
  // of 454 by 20 inside the 460 by 26 bar.
  fillImage.rectTransform().SetSizeDelta({-6.0f, -6.0f});
  manager.timerFill = fillImage;

  GameObject& handleArea = scene.CreateGameObject("HandleSlideArea", &timer.transform());
  // Narrower by the same 6 units as the fill, so the knob travels along the fill's width and its
  // position agrees with the fill's end.
  handleArea.AddComponent<RectTransform>().SetSizeDelta(kBar - glm::vec2{6.0f, 0.0f});
  GameObject& handle = scene.CreateGameObject("TimerHandle", &handleArea.transform());
  auto& handleRect = handle.AddComponent<RectTransform>();
  handleRect.SetSizeDelta({34.0f, 40.0f});
  manager.timerSliderHandlerImage = handle.AddComponent<CanvasGroup>();
  TimerImage(scene, "Knob", handle.transform(), skin.Pill(), {0.16f, 0.18f, 0.36f, 1.0f})
      .rectTransform()
      .SetSizeDelta({30.0f, 40.0f});
  TimerImage(scene, "KnobFace", handle.transform(), skin.Pill(), {1, 1, 1, 1})
      .rectTransform()
      .SetSizeDelta({20.0f, 30.0f});

  auto& slider = timer.AddComponent<Slider>();
  // The slider only displays the time left, so the player cannot drag it. It starts full, and the
  // value is set without notifying listeners.
  slider.SetInteractable(false);
  slider.SetFillRect(fillImage.rectTransform());
  slider.SetHandleRect(handleRect);
  slider.SetValueWithoutNotify(1.0f);
  manager.timerSlider = slider;

  // The icons at the bar's right end: a clock for the plain look, the coin bag for the special.
  GameObject& clock = scene.CreateGameObject("TimerImagePanel", &timer.transform());
  auto& clockRect = clock.AddComponent<RectTransform>();
  // Anchored to the bar's right end. The clock is 48 wide and centred 36 beyond that edge, so it
  // starts 12 units clear of the bar.
  clockRect.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
  clockRect.SetSizeDelta({48.0f, 48.0f});
  clockRect.SetAnchoredPosition({36.0f, 0.0f});
  TimerImage(scene, "ClockFace", clock.transform(), skin.Disc(), {1, 1, 1, 1})
      .rectTransform()
      .SetSizeDelta({44.0f, 44.0f});
  TimerImage(scene, "ClockRim", clock.transform(), skin.RingShape(), {0.16f, 0.18f, 0.36f, 1})
      .rectTransform()
      .SetSizeDelta({48.0f, 48.0f});
  // Each pair is a hand's size and its offset from the centre of the face. The long hand points up
  // and the short one right, and the offsets make both begin close to the centre, so the clock
  // reads three o'clock.
  for (const auto& [size, at] : {std::pair{glm::vec2{4.0f, 15.0f}, glm::vec2{0.0f, 6.0f}},
                                 std::pair{glm::vec2{12.0f, 4.0f}, glm::vec2{5.0f, 0.0f}}}) {
    Image& hand = TimerImage(scene, "ClockHand", clock.transform(), {}, {0.16f, 0.18f, 0.36f, 1});
    hand.rectTransform().SetSizeDelta(size);
    hand.rectTransform().SetAnchoredPosition(at);
  }
  manager.timerImagePanel = clock;

  GameObject& bag = scene.CreateGameObject("TimerCoinImagePanel", &timer.transform());
  auto& bagRect = bag.AddComponent<RectTransform>();
  // Takes nearly the same place as the clock, so the two icons are alternatives; the bag is
  // switched off at the end of this function.
  bagRect.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
  bagRect.SetSizeDelta({56.0f, 56.0f});
  bagRect.SetAnchoredPosition({40.0f, 0.0f});
  Image& tie = TimerImage(scene, "BagTie", bag.transform(), skin.Pill(), {0.62f, 0.42f, 0.16f, 1});
  tie.rectTransform().SetSizeDelta({28.0f, 14.0f});
  tie.rectTransform().SetAnchoredPosition({0.0f, 22.0f});
  TimerImage(scene, "Bag", bag.transform(), skin.Disc(), {0.86f, 0.62f, 0.24f, 1})
      .rectTransform()
      .SetSizeDelta({52.0f, 48.0f});
  auto& dollar = scene.CreateGameObject("BagSign", &bag.transform()).AddComponent<Text>();
  dollar.SetText("$");
  dollar.SetFontSize(28.0f);
  dollar.SetBold(true);
  dollar.SetColor({1.0f, 0.93f, 0.55f, 1.0f});
  dollar.SetAlignment(TextAnchor::MiddleCenter);
  dollar.rectTransform().SetSizeDelta({52.0f, 48.0f});
  dollar.SetRaycastTarget(false);
  GameObject& multiplier = scene.CreateGameObject("TimerMultiplier", &bag.transform());
  auto& multiplierRect = multiplier.AddComponent<RectTransform>();
  multiplierRect.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
  multiplierRect.SetSizeDelta({70.0f, 50.0f});
  multiplierRect.SetAnchoredPosition({30.0f, 0.0f});
  // Creates one piece of multiplier text with the shared style. The "x" and the number are
  // separate objects because the number alone is stored in the manager, and
  // BuildQuestionAreaMotions scales it without moving the "x".
  const auto label = [&](const char* name, const char* value, float size, glm::vec2 at) -> Text& {
    auto& text = scene.CreateGameObject(name, &multiplier.transform()).AddComponent<Text>();
    text.SetText(value);
    text.SetFontSize(size);
    text.SetBold(true);
    text.SetColor({1.0f, 0.9f, 0.3f, 1.0f});
    text.SetShadow({0.0f, 0.0f, 0.0f, 0.6f});
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.rectTransform().SetSizeDelta({40.0f, 50.0f});
    text.rectTransform().SetAnchoredPosition(at);
    text.SetRaycastTarget(false);
    return text;
  };
  (void)label("TimerMultiplierX", "x", 26.0f, {-14.0f, -2.0f});
  manager.timerMultiplierText = label("TimerMultiplierText", "3", 38.0f, {12.0f, 0.0f});
  bag.SetActive(false);
  manager.timerCoinImagePanel = bag;
  // Called after timerMultiplierText has been assigned, since the manager needs that reference to
  // update the text.
  manager.UpdateTimerMultiplierText();
}

// The question line, hint line and timer above the picture, and the get-ready cover.
void BuildQuestionArea(Scene& scene, GameStageManager& manager) {
  // The canvas works in units of 720 by 1280; the offsets and font sizes in this function and in
  // BuildTimer are in these units.
  GameObject& canvasObject = scene.CreateGameObject("QuestionCanvas");
  auto& canvas = canvasObject.AddComponent<Canvas>();
  canvas.SetReferenceResolution({720.0f, 1280.0f});
  // Creates a line of text along the top of the screen. The anchors span the full width and the
  // size takes 40 off it, leaving a margin of 20 on each side: 680 of 720 units. `y` is measured
  // from the top edge, so it is negative.
  const auto makeText = [&](const char* name, float y, float fontSize,
                            const glm::vec4& color) -> Text& {
    GameObject& object = scene.CreateGameObject(name, &canvasObject.transform());
    auto& text = object.AddComponent<Text>();
    text.SetColor(color);
    text.SetFontSize(fontSize);
    text.SetBold(true);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetShadow({0.0f, 0.0f, 0.0f, 0.45f});
    text.rectTransform().SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    text.rectTransform().SetSizeDelta({-40.0f, 70.0f});
    text.rectTransform().SetAnchoredPosition({0.0f, y});
    text.SetRaycastTarget(false);
    return text;
  };
  manager.questionText = makeText("QuestionText", -70.0f, 40.0f, {1.0f, 1.0f, 1.0f, 1.0f});
  manager.hintText = makeText("HintText", -130.0f, 28.0f, {1.0f, 0.95f, 0.6f, 1.0f});

  BuildTimer(scene, canvasObject.transform(), manager);
  (void)ReadAloudButton::CreateStandard(scene, canvasObject.transform());

  GameObject& ready = scene.CreateGameObject("GetReadyPanel", &canvasObject.transform());
  auto& readyGroup = ready.AddComponent<CanvasGroup>();
  // The cover starts invisible and lets presses through, so it does not disturb the controls
  // beneath it.
  readyGroup.SetAlpha(0.0f);
  readyGroup.SetBlocksRaycasts(false);
  auto& readyText = scene.CreateGameObject("GetReadyText", &ready.transform()).AddComponent<Text>();
  readyText.SetText("GET READY!");
  readyText.SetFontSize(64.0f);
  readyText.SetBold(true);
  readyText.SetAlignment(TextAnchor::MiddleCenter);
  readyText.SetShadow({0.0f, 0.0f, 0.0f, 0.5f});
  readyText.rectTransform().SetSizeDelta({600.0f, 120.0f});
  readyText.rectTransform().SetAnchoredPosition({0.0f, 260.0f});
  readyText.SetRaycastTarget(false);
  manager.getReadyPanel = readyGroup;
}

// What the stage controller's parameters move: the picture screen bounces at the answer reveal,
// the timer slides down into place when it appears, and the multiplier grows at each change.
void BuildQuestionAreaMotions(GameObject& stageObject, GameObject& screen,
                              GameStageManager& manager) {
  // Each motion ties an animator parameter to a function that receives a share and sets the object
  // to match it. The functions compute from fixed values and do not add to the current state, so
  // repeated calls with the same share give the same result.
  auto& motions = stageObject.AddComponent<ParameterMotion>();
  const Ref<GameObject> screenRef(screen);
  motions.Add({GameAnimations::kIsAnswerRevealed, true, 0.5f, [screenRef](float share) {
                 if (screenRef)
                   screenRef->transform().SetLocalScale(glm::vec3{1.0f + 0.06f * share});
               }});
  // Copied from the manager at this point, so BuildQuestionArea must have run first; otherwise the
  // reference would be empty and the motion would do nothing.
  const Ref<CanvasGroup> timer = manager.timerPanel;
  motions.Add({GameAnimations::kIsTimerAppears, false, 0.3f, [timer](float share) {
                 if (!timer) return;
                 if (auto* rect = timer->gameObject().GetComponent<RectTransform>()) {
                   // At share 0 the bar is at -180 + 140 = -40, near the top edge of the screen;
                   // at share 1 it has come down to its resting place at -180.
                   rect->SetAnchoredPosition({kTimerX, kTimerY + kTimerSlide * (1.0f - share)});
                 }
               }});
  const Ref<Text> multiplier = manager.timerMultiplierText;
  motions.Add({GameAnimations::kIsTimerCoinsBagExpendText, true, 0.5f, [multiplier](float share) {
                 if (multiplier)
                   multiplier->transform().SetLocalScale(glm::vec3{1.0f + 0.7f * share});
               }});
}

// Creates a fixed number of effects under one root object. Each is switched off before its
// particle system is added, so building the pool does not play anything.
std::vector<Ref<GameObject>> BuildEffectPool(Scene& scene, const char* name,
                                             const ParticleSettings& settings) {
  GameObject& root = scene.CreateGameObject(std::string(name) + "Pool");
  std::vector<Ref<GameObject>> pool;
  for (int i = 0; i < kEffectPoolSize; ++i) {
    GameObject& effect = scene.CreateGameObject(name, &root.transform());
    effect.SetActive(false);
    effect.AddComponent<ParticleSystem>(settings);
    pool.emplace_back(effect);
  }
  return pool;
}

// A display character on the ground at `at`, turned to face the camera of `view` and scaled by
// `scale`; hidden until the match display shows it (the model is dressed on it later).
DummyCharacter& BuildDummy(Scene& scene, const char* name, const CameraAnchor& view, glm::vec3 at,
                           float scale) {
  GameObject& object = scene.CreateGameObject(name);
  // Hidden before its components are added, so the figure is not seen or started while the scene
  // is built.
  object.SetActive(false);
  object.transform().SetPosition(at);
  object.transform().SetLocalScale(glm::vec3{scale});
  // The turn uses the x and z distance alone, so the figure stays upright however high the camera
  // is. A figure faces +Z at 0 degrees: a camera straight behind it at (0, -10) gives 180, and one
  // at (5, 5) gives 45.
  const glm::vec3 toCamera = view.position - at;
  object.transform().SetEulerAngles({0.0f, glm::degrees(std::atan2(toCamera.x, toCamera.z)), 0.0f});
  auto& animations = object.AddComponent<CharacterAnimations>();
  auto& dummy = object.AddComponent<DummyCharacter>();
  dummy.animations = animations;
  return dummy;
}

// Where the lose camera shows the sad double: in the band under the lose panel's card, its feet
// near the bottom of the screen (60 degrees below the horizon seen from the camera).
glm::vec3 BelowTheLoseCard(const CameraAnchor& view) {
  // Takes the camera's direction along the ground by dropping its height part. A camera looking
  // straight down has no such direction, and normalising a zero vector would give invalid numbers,
  // so +Z is used instead.
  glm::vec3 ahead = view.lookAt - view.position;
  ahead.y = 0.0f;
  ahead = glm::length(ahead) > 0.0f ? glm::normalize(ahead) : glm::vec3{0.0f, 0.0f, 1.0f};
  // The ground distance at which the feet appear at the wanted angle is height divided by its
  // tangent: a camera 6 units up gives 6 / 1.732, about 3.46 units ahead.
  const float distance = view.position.y / std::tan(glm::radians(kLoseDummyFeetBelowHorizon));
  return {view.position.x + ahead.x * distance, 0.0f, view.position.z + ahead.z * distance};
}

void BuildNavigation(Engine& engine, const StageLayoutSettings& layout,
                     const StageSettings& stage) {
  // The engine keeps one navigation mesh as a service; it is installed by the first scene that
  // needs it and rebuilt here for the layout in use.
  NavMesh* mesh = engine.GetService<NavMesh>();
  if (!mesh) mesh = &NavMesh::Install(engine);
  NavMeshSource source;
  source.AddFloorRectangle(layout.floorMin.x, layout.floorMin.z, layout.floorMax.x,
                           layout.floorMax.z, layout.floorMin.y);
  // The door posts stand at the floor's far edge.
  for (const DoorAnchors& door : layout.doors) {
    // A post stands half a door's width to each side of the door's centre: a door at x 3 that is 2
    // wide gets obstacles at 2 and 4. Paths then lead through the opening and not through the
    // posts.
    for (float side : {-0.5f, 0.5f}) {
      source.AddObstacle(
          {{door.door.x + side * stage.doorSize.x, 1.5f, door.door.z}, {0.35f, 3.0f, 0.35f}});
    }
  }
  // A failed build is logged and the scene is still completed.
  if (Status built = mesh->Build(source); !built) LogWarn("scenes: {}", built.GetError().message);
}

}  // namespace

// Creates the whole scene in dependency order and links the managers to each other. Lookups that
// may fail (database, test flags, player) are tested where they are used, so the scene is built
// without them: no database means two answers and no names from it, and no flags means the special
// features stay off.
void GameSceneBuilder::Build(Scene& scene, const StageSettings& stage, const ThemeSettings& theme,
                             std::shared_ptr<PictureLibrary> pictures) {
  Engine& engine = scene.GetEngine();
  // Installed before the surface and the contestants are created, since they bring colliders that
  // need the physics service.
  if (!engine.GetService<Physics>()) Physics::Install(engine);
  const GameDatabase* database = GameDatabase::Instance();
  const StageLayoutSettings& layout = LayoutFor(stage, database ? database->answersAmount : 2);
  const ABTestManager* flags = ABTestManager::Instance();

  BuildLookAndLight(scene, stage, theme);
  (void)BuildCameras(scene, stage);
  GameObject& land = BuildLand(scene, stage, theme);
  BuildSurface(scene, stage, theme);
  ThemeDressing::Build(scene, theme.props);

  // The stage builder's object: the stage layout is instantiated under it.
  GameObject& stageObject = scene.CreateGameObject("GameStageManager");
  // Stays inactive until the end of this function, when the manager, its screen and its question
  // area are in place.
  stageObject.SetActive(false);
  auto& stageAnimator = stageObject.AddComponent<Animator>();
  stageAnimator.SetController(SceneAnimators::QuestionArea());
  auto& animations = stageObject.AddComponent<GameAnimations>();
  auto& changer = stageObject.AddComponent<Changer>();
  auto& stageManager = stageObject.AddComponent<GameStageManager>();
  const ScreenParts screen = BuildScreen(scene, stage, theme, layout, stageObject.transform());

  GameObject& logicObject = scene.CreateGameObject("LogicManager");
  // Also held back, because the logic manager receives most of its references further down.
  logicObject.SetActive(false);
  auto& aiManager = logicObject.AddComponent<AIManager>();
  auto& winning = logicObject.AddComponent<StageWinningManager>();
  // Found by the controller on its own object when it is created.
  (void)logicObject.AddComponent<TutoriaManager>();
  (void)logicObject.AddComponent<AchievementManager>();
  auto& logic = logicObject.AddComponent<LogicManager>();
  auto& cameraManager = scene.CreateGameObject("CameraManager").AddComponent<CameraManager>();
  cameraManager.logicManager = logic;
  // The camera rides a little above and behind the lifted platform.
  cameraManager.platformFollowerYOffset = kPlatformFollowerYOffset;

  // Both registrations come before the Instantiate call, which finds the player by its template
  // name.
  CharacterModels::Register(engine.Templates());
  ContestantTemplates::Register(engine.Templates());
  GameObject* playerObject =
      engine.Templates().Instantiate(std::string(ContestantTemplates::kPlayer), scene);
  // Either step can give null; the assignments below test the player first, and the scene is still
  // built without one.
  Player* player = playerObject ? playerObject->GetComponent<Player>() : nullptr;
  if (playerObject) playerObject->transform().SetPosition(layout.playerSpot);

  changer.logicManager = logic;
  changer.rend = *screen.picture;
  changer.maskRend = *screen.mask;
  Material paint("PictureReveal", "M_PictureReveal");
  Material mask("PictureMask", "M_PictureMask");
  // An Unlit material takes entry 0, so the reveal material is entry 1 and the mask entry 2.
  changer.revealMaterialsList = {Material("Unlit", "M_Unused"), paint, mask};
  changer.isSpecialReveal = flags && flags->specialReveal;
  changer.isSidesReveal = flags && flags->sidesReveal;
  // The parameter is empty after this move, so the bonus panels at the end take the library from
  // the changer.
  changer.pictures = std::move(pictures);
  animations.logicManager = logic;

  stageManager.surpriseDoorObjectType = theme.surpriseDoorObjectType;
  stageManager.logicManager = logic;
  stageManager.stageWinningManager = winning;
  stageManager.aiManager = aiManager;
  stageManager.cameraManager = cameraManager;
  if (player) stageManager.player = *player;
  stageManager.picturesScreen = *screen.screen;
  stageManager.beachLand = land;
  stageManager.isThemedDoors = theme.isThemedDoors;
  // Three lists are filled in step, so one layout index gives the template, the screen position
  // and the land position.
  for (const StageLayoutSettings& entry : stage.layouts) {
    stageManager.stageTemplates.push_back(entry.templateName);
    stageManager.screenPositionByEnum.push_back(entry.screen);
    stageManager.landPositionsByEnum.push_back(entry.land);
  }
  for (size_t i = 0; i < stage.doorColorsByTheme.size(); ++i) {
    // Door colours are clamped to 0..1 before they are scaled to bytes, so the casts cannot
    // overflow; fractions are cut off, and 0.5 becomes 127. Each colour is turned into a 4 by 4
    // texture of a single colour, kept in theme order.
    const glm::ivec3 c = glm::ivec3(glm::clamp(stage.doorColorsByTheme[i], 0.0f, 1.0f) * 255.0f);
    stageManager.sceneTexturesByEnum.push_back(
        Texture::Solid("T_Door_" + std::to_string(i), 4, 4, static_cast<uint8_t>(c.r),
                       static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b)));
  }
  for (const glm::vec3& color : stage.insideDoorColorsByTheme) {
    stageManager.sceneInsideDoorMaterialsByEnum.push_back(SceneParts::Unlit(color, "M_InsideDoor"));
  }
  stageManager.screenFrameRenderer = *screen.frame;
  // Both materials start as the frame's own; the second then gets a yellow glow, so switching
  // between them changes the glow and nothing else.
  stageManager.defaultScreenFrameMaterial = screen.frame->GetMaterial();
  stageManager.activeScreenFrameMaterial = screen.frame->GetMaterial();
  stageManager.activeScreenFrameMaterial.SetColor("_EmissionColor", {1.0f, 0.85f, 0.2f, 1.0f});
  Material loseSky("Sky", "M_LoseSky");
  loseSky.SetColor("_SkyColor", {0.24f, 0.22f, 0.30f, 1.0f});
  loseSky.SetColor("_HorizonColor", {0.50f, 0.46f, 0.52f, 1.0f});
  loseSky.SetColor("_GroundColor", {0.30f, 0.28f, 0.32f, 1.0f});
  stageManager.loseSkyMaterial = loseSky;
  // Fills the manager's text and timer references, which the motions in the next call and the hint
  // fade below copy.
  BuildQuestionArea(scene, stageManager);
  BuildQuestionAreaMotions(stageObject, *screen.screen, stageManager);
  // The hint line shows only while the trivia hint is on.
  auto& questionTweens = stageObject.AddComponent<StateTweenController>();
  Ref<Text> hint = stageManager.hintText;
  // The channel gives the state tweens a way to read and write the hint's opacity. If the text is
  // gone it reads as 0 and writes are ignored.
  questionTweens.AddFloatChannel(
      "HintAlpha", [hint] { return hint ? hint->Color().a : 0.0f; },
      [hint](float alpha) {
        if (hint) hint->SetAlpha(alpha);
      });
  // The target value sits in the first of the four numbers: entering Question fades the hint to 0,
  // and entering TriviaHint fades it to 1.
  questionTweens.OnState("Question",
                         {{"", TweenProperty::Channel, "HintAlpha", {0, 0, 0, 0}, 0.2f}});
  questionTweens.OnState("TriviaHint",
                         {{"", TweenProperty::Channel, "HintAlpha", {1, 0, 0, 0}, 0.3f}});

  aiManager.logicManager = logic;
  aiManager.modelsList = CharacterModels::TemplateNames();
  if (player) aiManager.player = *player;
  aiManager.colorsList = stage.competitorColors;
  // The competitors' name lists are copied from the database; without one they are left as they
  // are.
  if (const GameDatabase* database = GameDatabase::Instance()) {
    const NameLists& names = database->Names();
    aiManager.prefixNames = names.prefixNames;
    aiManager.boyNames = names.boyNames;
    aiManager.girlNames = names.girlNames;
    aiManager.unisexNames = names.unisexNames;
    aiManager.postfixNames = names.postfixNames;
  }
  winning.screen = *screen.screen;

  if (player) logic.player = *player;
  // The player's input component needs the controller too. It is looked up on the object itself,
  // and nothing is linked if the player or the component is absent.
  if (Inputs* inputs = playerObject ? playerObject->GetComponent<Inputs>() : nullptr) {
    inputs->logicManager = logic;
  }
  // The player's walk from the store and the competitors' drawn walks play in every match.
  logic.isWithCrazyWalkAnimations = true;
  logic.losePrematureDummy = BuildDummy(scene, "LosePrematureDummy", stage.loseCamera,
                                        BelowTheLoseCard(stage.loseCamera), kLoseDummyScale);
  // Stands on the ground below the point the new-model camera looks at: x and z are taken from
  // that point and the height is set to 0. Unlike the lose figure it keeps its full size.
  logic.leagueModelDummy =
      BuildDummy(scene, "LeagueModelDummy", stage.newModelCamera,
                 {stage.newModelCamera.lookAt.x, 0.0f, stage.newModelCamera.lookAt.z}, 1.0f);
  logic.aiManager = aiManager;
  logic.stageWinningManager = winning;
  logic.changer = changer;
  logic.gameAnimations = animations;
  logic.gameStageManager = stageManager;
  logic.picturesScreen = *screen.screen;
  logic.currentThemeType = theme.theme;
  // Copied from the changer and not read from the flags again, so the controller and the changer
  // agree on the kind of reveal.
  logic.isSpecialReveal = changer.isSpecialReveal;
  logic.isSidesReveal = changer.isSidesReveal;
  logic.isMoreTimeRVOnSpecialAndSidesReveal = flags && flags->moreTimeRVOnSpecialAndSidesReveal;
  // Separate pools, so splashes cannot use up the puffs; each holds kEffectPoolSize effects.
  logic.splashParticlesPool = BuildEffectPool(scene, "Splash", ParticleSettings::Splash());
  logic.poofParticlesPool = BuildEffectPool(scene, "Poof", ParticleSettings::Poof());

  BuildNavigation(engine, layout, stage);
  // Switched on now that the references are set, with the controller before the stage. Code that
  // moves these calls up would let components start before they are linked.
  logicObject.SetActive(true);
  stageObject.SetActive(true);
  // The match display goes last: it finds the controller, the question timer and the camera
  // anchors built above.
  GameUI& ui = GameUIBuilder::BuildForGameScene(scene);
  // The bonus panels read the questions' pictures through the same library as the screen.
  if (BonusModeUI* bonus = ui.bonusModeUI.Get(); bonus && !bonus->pictures) {
    // Fills in the library only where the panel has none, so one set by the display's builder is
    // kept.
    bonus->pictures = changer.pictures;
  }
}

}  // namespace qr
