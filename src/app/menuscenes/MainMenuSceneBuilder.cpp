/*
 * Builds the main menu in code: kept managers, canvas and menu object, the 3D world behind them,
 * then the league, store, collection, survival, settings and name panels. MainUI is the hub: its
 * fields receive references to the widgets, and button listeners reach it or the SettingsManager
 * through Ref handles that are tested at click time. Managers must exist before the league tables
 * and the profile are read. Panels created later under the canvas root lie over earlier ones, so
 * the reset panel and the fade veil come near the end.
 */
#include "app/menuscenes/MainMenuSceneBuilder.h"

#include <cmath>
#include <string>

#include "access/AccessOptions.h"
#include "app/menuscenes/MenuArt.h"
#include "app/menuscenes/MenuStoreBuilder.h"
#include "app/menuscenes/MenuThemeScenery.h"
#include "data/ContentCatalogue.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "data/UnlocksManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/StateTweenController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PropMeshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkin.h"
#include "hud/ProgressSlotPanel.h"
#include "menu/CollectionItemSlot.h"
#include "menu/LockedButton.h"
#include "menu/MainMenuCameraManager.h"
#include "menu/MainMenuDebug.h"
#include "menu/MainUI.h"
#include "menu/MainUIAnimations.h"
#include "menu/MainUIMotion.h"
#include "menu/MainUIProgressBar.h"
#include "menu/MenuIcons.h"
#include "menu/Rotation.h"
#include "menu/SceneThemeManager.h"
#include "menu/SettingsManager.h"
#include "menu/TrophyButton.h"
#include "menu/UIModeArrow.h"
#include "menu/UISwipe.h"
#include "menu/UnlockedSlot.h"
#include "services/ABTestManager.h"
#include "services/FirebaseEventsManager.h"
#include "services/MenuSounds.h"
#include "services/ScenesManager.h"

namespace qr {

namespace {

// Key shared by RegisterProgressSlot and the progress bar's progressSlotTemplate; both must use
// the same text, or the bar cannot find the recipe for its slots.
constexpr const char* kProgressSlotTemplate = "ProgressSlotPanel";
// League colours, NewbieLeague .. GrandMasterLeague.
const glm::vec4 kLeagueColors[] = {{0.30f, 0.78f, 0.40f, 1}, {0.20f, 0.62f, 1.0f, 1},
                                   {0.62f, 0.40f, 0.95f, 1}, {1.0f, 0.45f, 0.30f, 1},
                                   {1.0f, 0.36f, 0.62f, 1},  {1.0f, 0.72f, 0.12f, 1}};

Ref<MainUI> RefTo(MainUI& menu) {
  return Ref<MainUI>(menu);
}

// Covers the plain case where a click becomes one call on the menu. The listener holds a Ref
// instead of the MainUI& and resolves it when clicked, so a click that comes when the menu can no
// longer be reached does nothing. The action is copied into the listener; the lambdas passed to it
// capture nothing, so no reference to the builder's locals is left behind. Keep it that way when
// adding buttons.
template <class F>
void OnClick(Button& button, MainUI& menu, F action) {
  Ref<MainUI> ui = RefTo(menu);
  (void)button.AddClickListener([ui, action] {
    if (MainUI* target = ui.Get()) action(*target);
  });
}

// Creates whichever of the four kept managers has no instance yet, so the menu can be built
// directly as well as after the loading scene. Existing ones are left untouched: a GameManager
// made earlier keeps its callbacks, and a GameDatabase keeps the flags it was created with.
void EnsureKeptManagers(Scene& scene, const ContentCatalogue& content) {
  if (!ScenesManager::Instance())
    scene.CreateGameObject("ScenesManager").AddComponent<ScenesManager>();
  if (!FirebaseEventsManager::Instance()) {
    scene.CreateGameObject("FirebaseEventsManager").AddComponent<FirebaseEventsManager>();
  }
  // The catalogue first: it copies the remote flags now, and the profile load below hands it
  // the league position.
  if (!GameDatabase::Instance()) {
    // Stays empty when there is no ABTestManager, so the database can tell "no remote flags" from
    // flags that are all false.
    std::optional<GameDatabase::RemoteFlags> flags;
    if (const ABTestManager* ab = ABTestManager::Instance()) {
      flags = GameDatabase::RemoteFlags{ab->freeBonus, ab->triviaOnTwo, ab->triviaOnThree,
                                        ab->tutorialWithTrivia, ab->sidesReveal};
    }
    scene.CreateGameObject("GameDatabase").AddComponent<GameDatabase>(content, flags);
  }
  if (!GameManager::Instance()) {
    auto& profile = scene.CreateGameObject("GameManager")
                        .AddComponent<GameManager>(GameManager::Setup{.store = content.store});
    // Both callbacks look their manager up when they run instead of capturing it, because the
    // profile can be in use long after this scene was built. If the manager is missing at that
    // moment, the call does nothing.
    profile.mainMenuLoader = [] {
      if (ScenesManager* scenes = ScenesManager::Instance()) scenes->ToMainMenuScene();
    };
    profile.levelUpReporter = [](int level) {
      if (FirebaseEventsManager* events = FirebaseEventsManager::Instance()) events->LevelUp(level);
    };
  }
}

// Registers a recipe, not an object: the lambda runs when a slot is wanted and builds a 46x46 root
// with four stacked layers. It captures nothing and takes the skin from the scene it is given,
// since it can run after this function has returned. A fresh slot shows just the pale disc,
// because the current and completed layers start inactive and the special image starts disabled.
void RegisterProgressSlot(TemplateLibrary& templates) {
  templates.Register(kProgressSlotTemplate, [](Scene& scene, Transform* parent) -> GameObject& {
    const UiSkin& skin = UiSkin::Of(scene.GetEngine());
    GameObject& root = scene.CreateGameObject("ProgressSlot", parent);
    root.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {46, 46});
    GameObject& empty = MenuArt::Stretched(scene, "Empty", root.transform());
    MenuArt::AddImage(empty, skin.Disc(), {0.86f, 0.84f, 0.96f, 1.0f}).SetRaycastTarget(false);
    GameObject& current = MenuArt::Stretched(scene, "Current", root.transform());
    MenuArt::AddImage(current, skin.Disc(), MenuArt::kOrange).SetRaycastTarget(false);
    MenuArt::Label(scene, current.transform(), "\u2605", 26.0f, MenuArt::kWhite, false);
    current.SetActive(false);
    GameObject& completed = MenuArt::Stretched(scene, "Completed", root.transform());
    MenuArt::AddImage(completed, skin.Disc(), MenuArt::kGreen).SetRaycastTarget(false);
    MenuArt::Label(scene, completed.transform(), "\u2713", 26.0f, MenuArt::kWhite, false);
    completed.SetActive(false);
    GameObject& special = MenuArt::Stretched(scene, "Special", root.transform());
    Image& specialImage =
        MenuArt::AddImage(special, Sprite{}, MenuArt::kWhite, Image::Type::Simple);
    // The slot is square but a trophy picture need not be; without this it would be stretched to
    // 46x46.
    specialImage.SetPreserveAspect(true);
    specialImage.SetRaycastTarget(false);
    // The slot shows a special picture (the league's trophy) by enabling this image, so its
    // object stays active.
    specialImage.SetEnabled(false);
    auto& slot = root.AddComponent<ProgressSlotPanel>();
    // The first three references are to objects, which are switched by activity; the last is to an
    // Image, which is switched by its enabled flag. Keep that difference in mind when adding a
    // state.
    slot.emptyImage = Ref(empty);
    slot.currentImage = Ref(current);
    slot.completedImage = Ref(completed);
    slot.specialImage = Ref(specialImage);
    return root;
  });
}

// Builds the 3D part behind the canvas: fog and light, camera anchors, theme scenery, podium,
// store backdrop and the holder for the characters. MainUI gets references to the parts it works
// with. The holder is also returned through holderOut, because the caller dereferences it to build
// the store, so it has to be set before this returns.
void BuildWorld(Scene& scene, MainUI& menu, GameObject*& holderOut) {
  Engine& engine = scene.GetEngine();
  GameObject& settingsObject = scene.CreateGameObject("RenderSettings");
  auto& settings = settingsObject.AddComponent<RenderSettings>();
  settings.fog = true;
  settings.fogDensity = 0.012f;
  settings.ambientSkyColor = {0.55f, 0.58f, 0.72f};
  settings.ambientGroundColor = {0.40f, 0.34f, 0.32f};

  GameObject& sun = scene.CreateGameObject("Directional Light");
  sun.transform().SetEulerAngles({50.0f, -25.0f, 0.0f});
  auto& light = sun.AddComponent<Light>();
  light.intensity = 0.85f;
  light.shadowStrength = 0.5f;

  // Two empty objects mark the menu view and the store view. The first looks down by about 12
  // degrees (2.1 down over 9.5 forward). The second aims below the origin and looks down by about
  // 17 (2.6 over 8.4), which moves a character standing at the origin higher up in the picture.
  GameObject& defaultAnchor = scene.CreateGameObject("DefaultCameraTransform");
  defaultAnchor.transform().SetPosition({0.0f, 3.4f, -9.5f});
  defaultAnchor.transform().LookAt({0.0f, 1.3f, 0.0f});
  GameObject& storeAnchor = scene.CreateGameObject("StoreCameraTransform");
  storeAnchor.transform().SetPosition({0.0f, 1.9f, -8.4f});
  storeAnchor.transform().LookAt({0.0f, -0.7f, 0.0f});
  // As a child of the default anchor with no offset of its own, the camera starts exactly in the
  // menu view. Moving that anchor moves the camera with it for as long as it is parented there.
  GameObject& cameraObject = scene.CreateGameObject("Main Camera", &defaultAnchor.transform());
  cameraObject.SetTag("MainCamera");
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.fieldOfView = 50.0f;
  camera.farClipPlane = 300.0f;

  auto& cameras =
      scene.CreateGameObject("MainMenuCameraManager").AddComponent<MainMenuCameraManager>();
  cameras.defaultCameraTransform = Ref(defaultAnchor);
  cameras.storeCameraTransform = Ref(storeAnchor);
  cameras.mainCamera = Ref(camera);
  menu.cameraManager = Ref(cameras);

  // The theme scenery; raised (pushed back and up) while the store is open.
  MenuThemeScenery::Register(engine.Templates());
  GameObject& themeObject = scene.CreateGameObject("SceneThemeManager");
  // Same position as the target of the Lowered tween; if the two differed, the scenery would slide
  // when that state is first entered.
  themeObject.transform().SetLocalPosition({0.0f, -0.5f, 0.0f});
  auto& themeAnimator = themeObject.AddComponent<Animator>();
  auto controller = std::make_shared<AnimatorController>("MenuTheme");
  // The two transitions spell this parameter out as IsRaise instead of using the constant, so a
  // change of kRaise has to be made there as well.
  controller->AddBool(std::string(SceneThemeManager::kRaise));
  controller->AddState({.name = "Lowered"}).AddState({.name = "Raised"});
  // Both transitions start from any state and test the same bool with opposite results, so exactly
  // one of them applies at a time and setting the bool is enough to swap states.
  controller->AddAnyStateTransition("Raised", {AnimatorCondition::If("IsRaise")});
  controller->AddAnyStateTransition("Lowered", {AnimatorCondition::IfNot("IsRaise")});
  themeAnimator.SetController(controller);
  auto& themeTweens = themeObject.AddComponent<StateTweenController>();
  themeTweens.OnState("Lowered", {{.property = TweenProperty::LocalPosition,
                                   .to = {0.0f, -0.5f, 0.0f, 0.0f},
                                   .seconds = 0.5f,
                                   .ease = Ease::OutBack}});
  // Seen from Lowered this is 0.3 up and 3 back. The OutBack ease runs a little past its target
  // before settling, so the scenery needs some spare room behind it.
  themeTweens.OnState("Raised", {{.property = TweenProperty::LocalPosition,
                                  .to = {0.0f, -0.2f, 3.0f, 0.0f},
                                  .seconds = 0.5f,
                                  .ease = Ease::OutBack}});
  auto& theme = themeObject.AddComponent<SceneThemeManager>();
  // Parallel lists by theme: entry n of the templates, the sky materials and the fog colours
  // belong together, so a new theme needs an entry in each, at the same place.
  theme.GameStagesByThemeEnum = MenuThemeScenery::TemplateNames();
  theme.SkyMaterialsByThemeEnum = MenuThemeScenery::SkyMaterials();
  theme.SkyColorsByThemeEnum = MenuThemeScenery::FogColors();
  menu.themeManager = Ref(theme);

  Material podium("Standard", "M_Podium");
  podium.SetColor(Material::kColor, {1.0f, 1.0f, 1.0f, 1.0f});
  GameObject& stand = scene.CreateGameObject("CharacterPodium");
  stand.transform().SetPosition({0.0f, -0.45f, 0.0f});
  stand.AddComponent<MeshRenderer>(PropMeshes::Podium(1.5f, 0.5f, 12), podium);

  // The store's backdrop behind the preview characters.
  GameObject& backdrop = scene.CreateGameObject("BackgroundPanel");
  backdrop.transform().SetPosition({0.0f, -2.0f, 1.8f});
  Material backdropMaterial("Unlit", "M_StoreBackdrop");
  backdropMaterial.SetColor(Material::kColor, {0.55f, 0.42f, 0.95f, 1.0f});
  // Seen from the store anchor the quad is about 10.2 units away, where a 50 degree view spans
  // some 9.5 units (2 x 10.2 x tan 25). At 60 by 30 its edges stay well out of sight.
  backdrop.AddComponent<MeshRenderer>(MeshFactory::Quad({60.0f, 30.0f}), backdropMaterial);
  // While active it would hide the scenery standing behind it, so the plain menu starts without it
  // and MainUI holds the reference for switching it on.
  backdrop.SetActive(false);
  menu.backgroundPanel = Ref(backdrop);

  GameObject& holder = scene.CreateGameObject("CharactersHolder");
  menu.charactersHolder = Ref(holder);
  holderOut = &holder;
}

}  // namespace

// Needs context.content to be set, since it is dereferenced at once; the picture library inside
// may be null and is tested before the trophies are loaded. What is built belongs to the scene,
// and locals such as menu are references into it, so the listeners capture Ref copies instead.
// Besides filling the scene, this registers templates with the engine, for the progress slots and
// for the theme scenery.
void BuildMainMenuScene(Scene& scene, const MainMenuBuildContext& context) {
  Engine& engine = scene.GetEngine();
  const ContentCatalogue& content = *context.content;
  PictureLibrary* pictures = content.pictures.get();
  EnsureKeptManagers(scene, content);
  // A run that did not start from the loading scene made the analytics manager without them.
  if (FirebaseEventsManager* events = FirebaseEventsManager::Instance();
      events && events->rateUsLevelConditions.empty())
    events->rateUsLevelConditions = context.settings.rateUsLevels;
  // Done before the progress bar is given the template's name, so the recipe is in place when the
  // first slot is requested.
  RegisterProgressSlot(engine.Templates());
  const UiSkin& skin = UiSkin::Of(engine);

  GameObject& canvasObject = scene.CreateGameObject("Canvas");
  auto& canvas = canvasObject.AddComponent<Canvas>();
  canvas.SetReferenceResolution({720.0f, 1280.0f});
  canvas.SetMatchWidthOrHeight(0.5f);
  Transform& root = canvasObject.transform();

  // The menu object: its animator, animations, progress row and swipe detector come first, so
  // MainUI finds them at creation.
  GameObject& menuObject = MenuArt::Stretched(scene, "MainUI", root);
  auto& menuAnimator = menuObject.AddComponent<Animator>();
  // The names come from MainUIAnimations, so they are declared before that component is added.
  // Triggers stand for one-off effects and bools for states that last. MainUIMotion is handed this
  // same animator at the end, so both components work on one set of parameters.
  menuAnimator.AddTrigger(std::string(MainUIAnimations::kFadeIn));
  menuAnimator.AddTrigger(std::string(MainUIAnimations::kTrophyRibbonEffect));
  menuAnimator.AddBool(std::string(MainUIAnimations::kStorePanelVisible));
  menuAnimator.AddBool(std::string(MainUIAnimations::kTrophyChanging));
  menuObject.AddComponent<MainUIAnimations>();
  auto& progressBar = menuObject.AddComponent<MainUIProgressBar>();
  auto& swipe = menuObject.AddComponent<UISwipe>();
  auto& unlocks = menuObject.AddComponent<UnlocksManager>();
  auto& menu = menuObject.AddComponent<MainUI>();
  // This link has to wait until now, because UISwipe was added before MainUI existed.
  swipe.mainUI = Ref(menu);
  menu.unlocksManager = Ref(unlocks);

  GameObject* holder = nullptr;
  BuildWorld(scene, menu, holder);

  // Trophies by league value, from the league tables.
  GameDatabase* database = GameDatabase::Instance();
  const int leagues = EnumCount<Enums::LeagueTypes>();
  // Runs once per league value, 0 included. A pair of sprites is pushed even without a database,
  // so both lists stay indexed directly by league value: entry 3 belongs to value 3, and a missing
  // picture is an empty sprite instead of a gap that would shift the rest.
  for (int league = 0; league < leagues; ++league) {
    Sprite empty;
    Sprite full;
    if (database != nullptr) {
      const LeagueStruct& table =
          database->GetLeagueStructByEnum(static_cast<Enums::LeagueTypes>(league));
      // The picture is loaded before a sprite is made from its texture. Without a library the
      // texture is used as it stands.
      if (table.emptyTrophySprite && pictures) pictures->EnsureLoaded(*table.emptyTrophySprite);
      if (table.fullTrophySprite && pictures) pictures->EnsureLoaded(*table.fullTrophySprite);
      empty = Sprite::FromTexture(table.emptyTrophySprite);
      full = Sprite::FromTexture(table.fullTrophySprite);
    }
    menu.leagueEmptyTrophySprites.push_back(empty);
    menu.leagueFullTrophySprites.push_back(full);
  }
  progressBar.progressSlotTemplate = kProgressSlotTemplate;
  // Assigned after the loop, when the list is complete; any earlier and the bar would be given a
  // list with leagues missing.
  progressBar.trophySpritesByEnum = menu.leagueFullTrophySprites;
  menu.mainUIProgressBar = Ref(progressBar);
  // Starts at 1, unlike the trophy loop: value 0 gets no ribbon, so these lists are one entry
  // shorter and league value n is found at n - 1. The colour table for the ribbon is indexed the
  // same way.
  for (int i = 1; i < leagues; ++i) {
    menu.leaguesRibbonSprites.push_back(skin.ButtonShape());
    menu.leaguesRibbonCircleSprites.push_back(skin.RingShape());
    // The ribbon object is also created at y 34 in the league card. Keep the two equal, or the
    // ribbon could jump when the value from this list is applied.
    menu.leaguesRibbonYPosition.push_back(34.0f);
  }

  // ---- Top bar: coins, stars, settings. The icons are drawn like the match interface's.
  const MenuIcons icons(engine);
  GameObject& coinsPill = MenuArt::Card(scene, "CoinsPanel", root, {0.0f, 1.0f}, {24.0f, -28.0f},
                                        {230.0f, 70.0f}, MenuArt::kCard);
  (void)icons.Coin(scene, coinsPill.transform(), {0.0f, 0.5f}, {8.0f, 0.0f}, 56.0f);
  GameObject& coinsLabel = MenuArt::Element(scene, "Coins", coinsPill.transform(), {0.5f, 0.5f},
                                            {24.0f, 2}, {150.0f, 60.0f});
  // Shows 0 until the menu writes the real balance through this reference; the stars text works
  // the same way.
  menu.coinsText = Ref(MenuArt::AddText(coinsLabel, "0", 38.0f, MenuArt::kInk));
  // The stars pill and its shadow under one group, so hiding it (the store does) hides both.
  GameObject& starsRoot = MenuArt::Stretched(scene, "StarsPanel", root);
  auto& starsGroup = starsRoot.AddComponent<CanvasGroup>();
  // The group stretches over the whole screen and nothing in it is there to be pressed, so it must
  // not catch taps meant for what lies under it.
  starsGroup.SetBlocksRaycasts(false);
  menu.starsPanel = Ref(starsGroup);
  GameObject& starsPill = MenuArt::Card(scene, "StarsPill", starsRoot.transform(), {1.0f, 1.0f},
                                        {-128.0f, -28.0f}, {190.0f, 70.0f}, MenuArt::kCard);
  (void)icons.Star(scene, starsPill.transform(), {0.0f, 0.5f}, {8.0f, 0.0f}, 56.0f);
  GameObject& starsLabel = MenuArt::Element(scene, "Stars", starsPill.transform(), {0.5f, 0.5f},
                                            {22.0f, 2}, {130.0f, 60.0f});
  menu.starsText = Ref(MenuArt::AddText(starsLabel, "0", 38.0f, MenuArt::kInk));
  // Its listener is attached much further down, once the settings panel it opens has been built.
  Button& settingsButton =
      MenuArt::RoundButton(scene, "SettingsButton", root, {1.0f, 1.0f}, {-24.0f, -22.0f}, 84.0f,
                           MenuArt::kPurple, "\u2699", 48.0f);

  // ---- League panel.
  GameObject& leagueRoot = MenuArt::Stretched(scene, "LeaguePanel", root);
  // The play, mode, store and trophies buttons and the model progress are parented under this
  // group too. Hiding the league panel therefore hides them with it, while coins, stars and the
  // settings button, which hang from the root or their own group, stay.
  auto& leagueGroup = leagueRoot.AddComponent<CanvasGroup>();
  menu.leaguePanel = Ref(leagueGroup);
  Transform& league = leagueRoot.transform();
  GameObject& leagueCard = MenuArt::Card(scene, "LeagueCard", league, {0.5f, 1.0f}, {0.0f, -150.0f},
                                         {560.0f, 320.0f}, MenuArt::kCard);
  GameObject& ring = MenuArt::Element(scene, "RibbonCircle", leagueCard.transform(), {0.5f, 0.5f},
                                      {0.0f, 10.0f}, {180.0f, 180.0f});
  Image& ringBack =
      MenuArt::AddImage(ring, skin.RingShape(), {0.88f, 0.86f, 0.98f, 1.0f}, Image::Type::Simple);
  ringBack.SetRaycastTarget(false);
  GameObject& ringFill = MenuArt::Stretched(scene, "Fill", ring.transform());
  Image& ringImage =
      MenuArt::AddImage(ringFill, skin.RingShape(), MenuArt::kOrange, Image::Type::Simple);
  // The ring is drawn twice: the pale copy beneath is the track, and this one is cut to its fill
  // amount starting at the top. A fill of 0.25 colours a quarter of the circle, beginning at
  // twelve o'clock.
  ringImage.SetType(Image::Type::Filled);
  ringImage.SetFillMethod(Image::FillMethod::Radial360);
  ringImage.SetFillOrigin(Image::FillOrigin::Top);
  menu.leagueRibbonCircleImage = Ref(ringImage);
  // Sparkles circling the ring: a spinning decoration.
  GameObject& sparkles =
      MenuArt::Element(scene, "Sparkles", ring.transform(), {0.5f, 0.5f}, {0, 0}, {260.0f, 260.0f});
  for (int i = 0; i < 5; ++i) {
    // Five points 72 degrees apart on a circle of radius 112. Sine for x and cosine for y put the
    // first one at the top: i = 0 gives (0, 112) and i = 1 gives about (107, 35).
    const float angle = 6.2831853f * static_cast<float>(i) / 5.0f;
    GameObject& sparkle =
        MenuArt::Element(scene, "Sparkle", sparkles.transform(), {0.5f, 0.5f},
                         {112.0f * std::sin(angle), 112.0f * std::cos(angle)}, {22.0f, 22.0f});
    MenuArt::AddImage(sparkle, skin.Disc(), {1.0f, 0.86f, 0.3f, 0.9f}).SetRaycastTarget(false);
  }
  // The parent turns, so the five dots travel round the ring together and need no animation of
  // their own.
  auto& spin = sparkles.AddComponent<Rotation>();
  spin.direction = {0.0f, 0.0f, -1.0f};
  spin.rSpeed = 40.0f;
  // The current league's trophy, and the one a league change shows first and swaps away.
  GameObject& newTrophy =
      MenuArt::Element(scene, "NewTrophy", ring.transform(), {0.5f, 0.5f}, {0, 0}, {130, 130});
  GameObject& oldTrophy =
      MenuArt::Element(scene, "OldTrophy", ring.transform(), {0.5f, 0.5f}, {0, 0}, {130, 130});
  // The order counts: each full trophy follows its empty one under the same parent, so it is drawn
  // over it. The first letter picks the parent, with R for the pair shown during a league change,
  // so a new name has to fit that test as well as the chain of comparisons below.
  for (const char* name : {"TrophyEmpty", "TrophyFull", "ReplacedEmpty", "ReplacedFull"}) {
    const bool isOld = name[0] == 'R';
    GameObject& trophy = MenuArt::Element(scene, name, (isOld ? oldTrophy : newTrophy).transform(),
                                          {0.5f, 0.5f}, {0, 0}, {130, 130});
    Image& image = MenuArt::AddImage(trophy, Sprite{}, MenuArt::kWhite, Image::Type::Simple);
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    const std::string n = name;
    if (n == "TrophyEmpty") {
      image.SetColor({1.0f, 1.0f, 1.0f, 0.45f});
      menu.emptyLeagueImage = Ref(image);
    } else if (n == "TrophyFull") {
      // Uncovers the trophy from the bottom up over the faint empty one: at a fill of 0.5 the
      // lower half has full colour and the upper half is still pale. The replaced trophy gets no
      // such fill and shows whole.
      image.SetType(Image::Type::Filled);
      image.SetFillMethod(Image::FillMethod::Vertical);
      image.SetFillOrigin(Image::FillOrigin::Bottom);
      menu.fullLeagueImage = Ref(image);
    } else if (n == "ReplacedEmpty") {
      image.SetColor({1.0f, 1.0f, 1.0f, 0.45f});
      menu.replacedEmptyLeagueImage = Ref(image);
    } else {
      menu.replacedFullLeagueImage = Ref(image);
    }
  }
  // Both trophies sit at the centre of the ring and would overlap, so the old one stays inactive
  // until a league change needs it. MainUIMotion receives the two parents at the end.
  oldTrophy.SetActive(false);
  // The percent badge: the number (written by the menu) and a smaller "%" after it.
  GameObject& percentBadge = MenuArt::Element(scene, "PercentBadge", ring.transform(), {1.0f, 0.0f},
                                              {24.0f, 16.0f}, {100.0f, 50.0f});
  MenuArt::AddImage(percentBadge, skin.Pill(), MenuArt::kPink).SetRaycastTarget(false);
  GameObject& percent = MenuArt::Element(scene, "Percent", percentBadge.transform(), {0.0f, 0.5f},
                                         {4.0f, 0.0f}, {62.0f, 50.0f});
  // The number is right-aligned in its box and the sign left-aligned in the next one, which starts
  // 1 unit further on. So the sign follows the last digit closely whether the number is 5 or 100,
  // without either text being measured.
  Text& percentText =
      MenuArt::AddText(percent, "0", 28.0f, MenuArt::kWhite, TextAnchor::MiddleRight);
  percentText.SetShadow(MenuArt::kShadowInk);
  GameObject& percentSign = MenuArt::Element(scene, "PercentSign", percentBadge.transform(),
                                             {0.0f, 0.5f}, {67.0f, -1.0f}, {28.0f, 50.0f});
  MenuArt::AddText(percentSign, "%", 22.0f, MenuArt::kWhite, TextAnchor::MiddleLeft)
      .SetShadow(MenuArt::kShadowInk);
  menu.leaguePercentText = Ref(percentText);

  // Without a profile the first league is assumed. The clamp keeps the colour index valid: 0
  // becomes 1 and takes entry 0, while league 3 takes entry 2. It needs at least two league
  // values, since the lower bound of std::clamp must not exceed the upper one, and the colour
  // table needs an entry for each value above 0.
  const int leagueNumber = std::clamp(
      GameManager::Instance() ? GameManager::Instance()->GetCurrentLeauge() : 1, 1, leagues - 1);
  GameObject& ribbon = MenuArt::Element(scene, "Ribbon", leagueCard.transform(), {0.5f, 1.0f},
                                        {0.0f, 34.0f}, {380.0f, 78.0f});
  Image& ribbonImage =
      MenuArt::AddImage(ribbon, skin.ButtonShape(), kLeagueColors[leagueNumber - 1]);
  ribbonImage.SetRaycastTarget(false);
  menu.leagueRibbonImage = Ref(ribbonImage);
  menu.leagueNameText =
      Ref(MenuArt::Label(scene, ribbon.transform(), "NEWBIE", 40.0f, MenuArt::kWhite));

  // The stage-progress row along the card's bottom edge.
  GameObject& rowPanel = MenuArt::Element(scene, "StagesRow", leagueCard.transform(), {0.5f, 0.0f},
                                          {0.0f, 14.0f}, {520.0f, 60.0f});
  auto& rowGroup = rowPanel.AddComponent<CanvasGroup>();
  rowGroup.SetVisible(false);
  progressBar.progressSlotsPanel = Ref(rowGroup);
  GameObject& row =
      MenuArt::Element(scene, "Slots", rowPanel.transform(), {1.0f, 0.0f}, {0, 0}, {520, 60});
  // Held by its right edge, so a change of width moves just the left end of the row.
  row.GetComponent<RectTransform>()->SetPivot({1.0f, 0.0f});
  progressBar.progressSlotsParent = Ref(*row.GetComponent<RectTransform>());
  // The league change clears this container's children; the stage row is rebuilding itself for
  // the new league then, so it gets a container of its own, away from the row.
  GameObject& unlockedSlots =
      MenuArt::Stretched(scene, "UnlockedSlotsPanel", leagueCard.transform());
  menu.unlockedSlotsPanel = Ref(unlockedSlots);
  // The trophy just won pops in beside the ring after a league change.
  menu.unlockedSlot =
      Ref(UnlockedSlot::CreateStandard(scene, leagueCard.transform(), {-200.0f, 8.0f}, 120.0f));

  // Model progress: "NEW SKIN 30%".
  // Under the league card, clear of the character's head; its shadow goes with it when hidden.
  GameObject& modelRoot = MenuArt::Stretched(scene, "ModelProgressPanel", league);
  auto& modelGroup = modelRoot.AddComponent<CanvasGroup>();
  GameObject& modelPanel =
      MenuArt::Card(scene, "ModelProgress", modelRoot.transform(), {0.5f, 1.0f}, {0.0f, -486.0f},
                    {420.0f, 84.0f}, MenuArt::kCard);
  menu.modelProgressPanel = Ref(modelGroup);
  GameObject& modelLabel = MenuArt::Element(scene, "ModelPercent", modelPanel.transform(),
                                            {0.5f, 1.0f}, {0.0f, -9.0f}, {400.0f, 34.0f});
  menu.modelPercentText = Ref(MenuArt::AddText(modelLabel, "NEW SKIN 0%", 26.0f, MenuArt::kInk));
  GameObject& track = MenuArt::Element(scene, "Track", modelPanel.transform(), {0.5f, 0.0f},
                                       {0, 16}, {360.0f, 22.0f});
  MenuArt::AddImage(track, skin.Pill(), {0.86f, 0.84f, 0.96f, 1.0f}).SetRaycastTarget(false);
  auto& slider = track.AddComponent<Slider>();
  // Display only. The fill starts 0 wide and as high as the track (22), and the slider sizes it
  // from the value set through modelProgressSlider.
  slider.SetInteractable(false);
  GameObject& fill =
      MenuArt::Element(scene, "Fill", track.transform(), {0.0f, 0.5f}, {0, 0}, {0, 22});
  MenuArt::AddImage(fill, skin.Pill(), MenuArt::kGreen).SetRaycastTarget(false);
  slider.SetFillRect(*fill.GetComponent<RectTransform>());
  menu.modelProgressSlider = Ref(slider);

  // Play and the modes.
  Button& play = MenuArt::PillButton(scene, "PlayButton", league, {0.5f, 0.0f}, {0.0f, 300.0f},
                                     {440.0f, 128.0f}, MenuArt::kOrange, "PLAY", 72.0f);
  OnClick(play, menu, [](MainUI& m) { m.OnPreLeaguePlayButton(); });
  // Survival and bonus are 250 wide and sit 135 either side of the centre, so they span -260 to
  // -10 and 10 to 260. That leaves a gap of 20 between them; widen one and the other has to move.
  Button& survival =
      MenuArt::PillButton(scene, "SurvivalButton", league, {0.5f, 0.0f}, {-135.0f, 200.0f},
                          {250.0f, 84.0f}, MenuArt::kTeal, "SURVIVAL", 30.0f);
  OnClick(survival, menu, [](MainUI& m) { m.OnSurvivalPanelButton(); });
  GameObject& survivalMarker = MenuArt::NotificationMarker(scene, survival.transform());
  menu.survivalNotificationButton = Ref(survivalMarker);
  // Survival opens once the first league's trophy is won; the lock shows that trophy.
  std::vector<Sprite> trophiesByOrder;
  // The entry for league value 0 is dropped, so index 0 of the lock's list is the trophy of league
  // value 1. The size test protects begin() + 1 when there is nothing to copy.
  if (menu.leagueFullTrophySprites.size() > 1)
    trophiesByOrder.assign(menu.leagueFullTrophySprites.begin() + 1,
                           menu.leagueFullTrophySprites.end());
  // The arrow below names NewbieLeague as well. The two must agree, or the arrow could point at a
  // button that is still locked.
  LockedButton& survivalLock = LockedButton::CreateStandard(
      scene, survival, Enums::LeagueTypes::NewbieLeague, std::move(trophiesByOrder));
  menu.lockedButtons.emplace_back(survivalLock);
  // Once survival opens, an arrow beside it nudges the player towards it.
  GameObject& arrowObject = MenuArt::Element(scene, "SurvivalArrow", league, {0.5f, 0.0f},
                                             {-300.0f, 200.0f}, {52.0f, 52.0f});
  auto& arrowGroup = arrowObject.AddComponent<CanvasGroup>();
  // Alpha 0 makes the arrow invisible while its object stays active, so the animator and
  // UIModeArrow on it are not switched off with it.
  arrowGroup.SetAlpha(0.0f);
  arrowGroup.SetBlocksRaycasts(false);
  Image& arrowDisc = MenuArt::AddImage(arrowObject, skin.Disc(), MenuArt::kOrange);
  arrowDisc.SetRaycastTarget(false);
  MenuArt::Label(scene, arrowObject.transform(), "\u25B6", 26.0f, MenuArt::kWhite);
  auto& arrowAnimator = arrowObject.AddComponent<Animator>();
  // Declared before the animator is handed to UIModeArrow. They are plain strings here, so they
  // must be spelled just as that component uses them.
  for (const char* flag : {"IsArrowActive", "IsRightSide", "IsLeftSide"})
    arrowAnimator.AddBool(flag);
  auto& arrow = arrowObject.AddComponent<UIModeArrow>();
  arrow.leagueLocked = Enums::LeagueTypes::NewbieLeague;
  arrow.image = Ref(arrowDisc);
  arrow.anim = Ref(arrowAnimator);
  menu.modeArrows.emplace_back(arrow);
  Button& bonus = MenuArt::PillButton(scene, "BonusButton", league, {0.5f, 0.0f}, {135.0f, 200.0f},
                                      {250.0f, 84.0f}, MenuArt::kPink, "BONUS", 30.0f);
  OnClick(bonus, menu, [](MainUI& m) { m.OnBonusPlayButton(); });

  // Bottom bar: store and collection, clear of the banner strip under them.
  Button& storeButton =
      MenuArt::PillButton(scene, "StoreButton", league, {0.5f, 0.0f}, {-170.0f, 102.0f},
                          {300.0f, 92.0f}, MenuArt::kPurple, "STORE", 36.0f);
  OnClick(storeButton, menu, [](MainUI& m) { m.OnNewStoreButton(); });
  menu.storeNotificationButton = Ref(MenuArt::NotificationMarker(scene, storeButton.transform()));
  Button& collectionButton =
      MenuArt::PillButton(scene, "CollectionButton", league, {0.5f, 0.0f}, {170.0f, 102.0f},
                          {300.0f, 92.0f}, MenuArt::kSky, "TROPHIES", 36.0f);
  OnClick(collectionButton, menu, [](MainUI& m) { m.OnCollectionButton(); });
  menu.collectionNotificationButton =
      Ref(MenuArt::NotificationMarker(scene, collectionButton.transform()));

  // ---- Store.
  BuildMenuStore(scene, root, *holder, content, menu);

  // ---- Collection shelf.
  GameObject& collectionRoot = MenuArt::Stretched(scene, "CollectionPanel", root);
  // Collection, survival and name entry are hidden through a CanvasGroup that MainUI holds a
  // reference to. The settings panel differs: it is switched by the activity of its object.
  auto& collectionGroup = collectionRoot.AddComponent<CanvasGroup>();
  collectionGroup.SetVisible(false);
  menu.collectionPanel = Ref(collectionGroup);
  GameObject& dim = MenuArt::Stretched(scene, "Dim", collectionRoot.transform());
  // With an empty sprite the image is a plain colour. Unlike the decorations it keeps its raycast
  // target, so a tap beside the shelf stops here and does not press a menu button underneath. The
  // survival, settings and name panels use the same kind of dimmer.
  MenuArt::AddImage(dim, Sprite{}, {0.10f, 0.05f, 0.30f, 0.55f});
  GameObject& shelf = MenuArt::Card(scene, "Shelf", collectionRoot.transform(), {0.5f, 0.5f},
                                    {0, 40}, {640.0f, 700.0f}, MenuArt::kCard);
  GameObject& shelfTitle =
      MenuArt::Element(scene, "Title", shelf.transform(), {0.5f, 1.0f}, {0, -36}, {560, 70});
  MenuArt::AddText(shelfTitle, "TROPHIES", 52.0f, MenuArt::kInk);
  // Both tables are indexed by the value of CollectionItemTypes and have five entries in the same
  // order. A value added to the enum needs a line in each, or the loop would read past their ends.
  const char* descriptions[] = {"Bronze trophy: finish the Newbie league",
                                "Silver trophy: finish the Competent league",
                                "Gold trophy: finish the Skilled league",
                                "World places: win a survival run", "Brands: win a survival run"};
  const char* trophyPictures[] = {"trophies/newbie-full.png", "trophies/compotent-full.png",
                                  "trophies/skilled-full.png", "trophies/survival-full.png",
                                  "badges/survival.png"};
  for (int i = 0; i < EnumCount<Enums::CollectionItemTypes>(); ++i) {
    // Three cells on top and two centred below: i = 0, 1, 2 give x = -190, 0, 190 at y 90, and i =
    // 3, 4 give x = -95 and 95 at y -130. Neighbours are 190 apart with cells 170 wide, so 20
    // stays free between them. A sixth item would land on the fifth.
    const float x = i < 3 ? (static_cast<float>(i) - 1.0f) * 190.0f : (i == 3 ? -95.0f : 95.0f);
    const float y = i < 3 ? 90.0f : -130.0f;
    GameObject& cell = MenuArt::Element(scene, "CollectionSlot", shelf.transform(), {0.5f, 0.5f},
                                        {x, y}, {170.0f, 190.0f});
    MenuArt::AddImage(cell, skin.Panel(), {0.92f, 0.90f, 1.0f, 1.0f});
    auto& cellButton = cell.AddComponent<Button>();
    cellButton.SetTransition(Selectable::Transition::Scale);
    // The same picture is used for both layers: tinted dark and mostly transparent it is the
    // silhouette at the back, and in full colour it is the front. The front starts inactive, so a
    // cell looks not yet won until its slot says otherwise.
    const Sprite trophy = MenuArt::Picture(pictures, trophyPictures[i]);
    GameObject& back =
        MenuArt::Element(scene, "Back", cell.transform(), {0.5f, 0.5f}, {0, 0}, {130, 130});
    Image& backImage =
        MenuArt::AddImage(back, trophy, {0.25f, 0.20f, 0.40f, 0.35f}, Image::Type::Simple);
    backImage.SetPreserveAspect(true);
    backImage.SetRaycastTarget(false);
    GameObject& front =
        MenuArt::Element(scene, "Front", cell.transform(), {0.5f, 0.5f}, {0, 0}, {130, 130});
    Image& frontImage = MenuArt::AddImage(front, trophy, MenuArt::kWhite, Image::Type::Simple);
    frontImage.SetPreserveAspect(true);
    frontImage.SetRaycastTarget(false);
    front.SetActive(false);
    auto& slot = cell.AddComponent<CollectionItemSlot>();
    slot.collectionType = static_cast<Enums::CollectionItemTypes>(i);
    slot.frontImage = Ref(frontImage);
    slot.backImage = Ref(backImage);
    slot.itemDescription = descriptions[i];
    menu.collectionItemSlots.emplace_back(slot);
    // The listener stores this Ref by value, since the local reference slot ends with the loop
    // pass.
    Ref<CollectionItemSlot> self(slot);
    (void)cellButton.AddClickListener([self] {
      if (self) self->OnCollectionButtonClick();
    });
  }
  GameObject& shelfHint =
      MenuArt::Element(scene, "Hint", shelf.transform(), {0.5f, 0.0f}, {0, 44}, {560, 44});
  MenuArt::AddText(shelfHint, "Tap a trophy to see how to win it", 26.0f, MenuArt::kHintInk);
  Button& closeShelf =
      MenuArt::RoundButton(scene, "CloseCollection", shelf.transform(), {1.0f, 1.0f},
                           {-20.0f, -20.0f}, 76.0f, MenuArt::kPink, "\u2715", 36.0f);
  OnClick(closeShelf, menu, [](MainUI& m) { m.OnReturnFromCollectionButton(); });
  // Lies inside the collection panel and is created after the shelf, so it covers the shelf and
  // disappears along with the panel. Its full-screen image gives the button on the same object an
  // area to hit, which is what makes a tap outside the card close it.
  GameObject& showoff = MenuArt::Stretched(scene, "Showoff", collectionRoot.transform());
  MenuArt::AddImage(showoff, Sprite{}, {0.10f, 0.05f, 0.30f, 0.7f});
  GameObject& showoffCard = MenuArt::Card(scene, "ShowoffCard", showoff.transform(), {0.5f, 0.5f},
                                          {0, 40}, {520.0f, 560.0f}, MenuArt::kCard);
  GameObject& showoffPicture = MenuArt::Element(scene, "Picture", showoffCard.transform(),
                                                {0.5f, 0.5f}, {0, 72}, {300, 300});
  Image& showoffImage =
      MenuArt::AddImage(showoffPicture, Sprite{}, MenuArt::kWhite, Image::Type::Simple);
  showoffImage.SetPreserveAspect(true);
  GameObject& showoffLabel =
      MenuArt::Element(scene, "Text", showoffCard.transform(), {0.5f, 0.0f}, {0, 80}, {460, 100});
  Text& showoffText = MenuArt::AddText(showoffLabel, "", 30.0f, MenuArt::kInk);
  GameObject& showoffHint =
      MenuArt::Element(scene, "Hint", showoffCard.transform(), {0.5f, 0.0f}, {0, 22}, {460, 36});
  MenuArt::AddText(showoffHint, "Tap anywhere to close", 22.0f, MenuArt::kHintInk);
  auto& showoffButton = showoff.AddComponent<Button>();
  OnClick(showoffButton, menu, [](MainUI& m) { m.OnCloseCollectionShowOffPanel(); });
  showoff.SetActive(false);
  menu.collectionShowoffPanel = Ref(showoff);
  menu.collectionShowoffImage = Ref(showoffImage);
  menu.collectionShowoffText = Ref(showoffText);

  // ---- Survival.
  GameObject& survivalRoot = MenuArt::Stretched(scene, "SurvivalPanel", root);
  auto& survivalGroup = survivalRoot.AddComponent<CanvasGroup>();
  survivalGroup.SetVisible(false);
  menu.survivalPanel = Ref(survivalGroup);
  GameObject& survivalDim = MenuArt::Stretched(scene, "Dim", survivalRoot.transform());
  MenuArt::AddImage(survivalDim, Sprite{}, {0.10f, 0.05f, 0.30f, 0.55f});
  GameObject& survivalCard = MenuArt::Card(scene, "SurvivalCard", survivalRoot.transform(),
                                           {0.5f, 0.5f}, {0, 0}, {600.0f, 390.0f}, MenuArt::kCard);
  GameObject& survivalTitle =
      MenuArt::Element(scene, "Title", survivalCard.transform(), {0.5f, 1.0f}, {0, -40}, {540, 80});
  MenuArt::AddText(survivalTitle, "SURVIVAL", 56.0f, MenuArt::kInk);
  GameObject& survivalHint =
      MenuArt::Element(scene, "Hint", survivalCard.transform(), {0.5f, 1.0f}, {0, -122}, {540, 40});
  MenuArt::AddText(survivalHint, "Choose a category", 26.0f, MenuArt::kHintInk);
  Button& worldPlaces =
      MenuArt::PillButton(scene, "WorldPlaces", survivalCard.transform(), {0.5f, 0.0f}, {0, 50},
                          {440, 110}, MenuArt::kTeal, "WORLD PLACES", 40.0f);
  // The handler takes the category as a plain int; casting the enum value keeps the number out of
  // this code.
  OnClick(worldPlaces, menu, [](MainUI& m) {
    m.OnSurvivalPlayButton(static_cast<int>(Enums::SurvivalModeCategoryTypes::WorldPlaces));
  });
  Button& closeSurvival =
      MenuArt::RoundButton(scene, "CloseSurvival", survivalCard.transform(), {1.0f, 1.0f},
                           {-20, -20}, 76.0f, MenuArt::kPink, "\u2715", 36.0f);
  OnClick(closeSurvival, menu, [](MainUI& m) { m.OnReturnFromSurvivalButton(); });

  // ---- Settings (its object is switched on and off; the manager refreshes when enabled).
  // The manager stays active from the start, so the saved sound setting applies at once; only
  // its panel is shown and hidden.
  GameObject& settingsRoot = MenuArt::Stretched(scene, "Settings", root);
  GameObject& settingsPanel = MenuArt::Stretched(scene, "SettingsPanel", settingsRoot.transform());
  GameObject& settingsDim = MenuArt::Stretched(scene, "Dim", settingsPanel.transform());
  MenuArt::AddImage(settingsDim, Sprite{}, {0.10f, 0.05f, 0.30f, 0.55f});
  GameObject& settingsCard = MenuArt::Card(scene, "SettingsCard", settingsPanel.transform(),
                                           {0.5f, 0.5f}, {0, 0}, {640.0f, 1000.0f}, MenuArt::kCard);
  GameObject& settingsTitle =
      MenuArt::Element(scene, "Title", settingsCard.transform(), {0.5f, 1.0f}, {0, -30}, {460, 76});
  MenuArt::AddText(settingsTitle, "SETTINGS", 52.0f, MenuArt::kInk);
  auto& settingsManager = settingsRoot.AddComponent<SettingsManager>();
  settingsManager.privacyPolicyUrl = context.settings.privacyPolicyUrl;
  settingsManager.termsOfUseUrl = context.settings.termsOfUseUrl;
  Ref<SettingsManager> settingsRef(settingsManager);
  // One row per setting: its name and what it does on the left, its control on the right.
  constexpr float kRowTop = -126.0f;
  constexpr float kRowStep = 98.0f;
  // Makes the left half of a settings row and returns the row, so the caller can add its control
  // at the right. Row n is placed at -126 - 98n: sound at -126, text size at -224, and index 5 at
  // -616. Rows are 90 high, which leaves 8 between them. The lambda captures the builder's locals
  // by reference, so it may be called only while this function runs and must not be stored in a
  // listener.
  const auto settingRow = [&](const std::string& name, int index, const std::string& caption,
                              const std::string& explanation) -> GameObject& {
    GameObject& row =
        MenuArt::Element(scene, name + "Row", settingsCard.transform(), {0.5f, 1.0f},
                         {0, kRowTop - kRowStep * static_cast<float>(index)}, {580.0f, 90.0f});
    GameObject& title =
        MenuArt::Element(scene, "Caption", row.transform(), {0.0f, 0.5f}, {0, 18}, {320.0f, 40.0f});
    // Best fit lets a long caption such as the one for answer letters and shapes shrink as far as
    // 16 instead of running into the control at the right.
    MenuArt::AddText(title, caption, 28.0f, MenuArt::kInk, TextAnchor::MiddleLeft)
        .SetBestFit(true, 16.0f, 28.0f);
    GameObject& line = MenuArt::Element(scene, "Explanation", row.transform(), {0.0f, 0.5f},
                                        {0, -20}, {320.0f, 32.0f});
    MenuArt::AddText(line, explanation, 20.0f, MenuArt::kHintInk, TextAnchor::MiddleLeft)
        .SetBestFit(true, 12.0f, 20.0f);
    return row;
  };
  // The sound button: an orange disc with a speaker, which the manager dims while muted.
  GameObject& soundRow = settingRow("Sound", 0, "SOUND", "Music, effects and the voice");
  Button& sound = MenuArt::RoundButton(scene, "SoundButton", soundRow.transform(), {1.0f, 0.5f},
                                       {-32, 0}, 84.0f, MenuArt::kOrange, "", 0.0f);
  GameObject& speaker =
      MenuArt::Element(scene, "Icon", sound.transform(), {0.5f, 0.5f}, {0, 0}, {54.0f, 54.0f});
  Image& speakerImage =
      MenuArt::AddImage(speaker, icons.SpeakerShape(), MenuArt::kWhite, Image::Type::Simple);
  speakerImage.SetRaycastTarget(false);
  settingsManager.image = Ref(speakerImage);
  (void)sound.AddClickListener([settingsRef] {
    if (settingsRef) settingsRef->OnSoundButtonPressed();
  });
  // Text size: three choices, the chosen one lit.
  GameObject& sizeRow = settingRow("TextSize", 1, "TEXT SIZE", "Bigger letters everywhere");
  // The x offsets are -176, -96 and -16 for three choices. At 72 wide and 80 apart they leave 8
  // between them, and the last one lines up with the switches, which are placed at -16 too. A
  // fourth size would go past the row's right edge.
  for (size_t i = 0; i < AccessOptions::kTextSizes.size(); ++i) {
    const int percent = AccessOptions::kTextSizes[i];
    Button& choice =
        MenuArt::PillButton(scene, "TextSize" + std::to_string(percent), sizeRow.transform(),
                            {1.0f, 0.5f}, {-176.0f + 80.0f * static_cast<float>(i), 0},
                            {72.0f, 56.0f}, MenuArt::kGrey, std::to_string(percent) + "%", 18.0f);
    // Entry i must belong to kTextSizes[i], so that the lit face matches the chosen size. This
    // needs PillButton to make a child named Face that carries an Image, because both lookups are
    // dereferenced directly.
    settingsManager.textSizeFaces[i] =
        Ref(*choice.transform().Find("Face")->gameObject().GetComponent<Image>());
    (void)choice.AddClickListener([settingsRef, percent] {
      if (settingsRef) settingsRef->OnTextSizeButton(percent);
    });
  }
  // The switches: a track with a knob that sits right when on.
  struct SwitchRow {
    const char* name;
    const char* caption;
    const char* explanation;
  };
  // Must stand in the order of AccessSwitch, because the index is cast to that enum below. The
  // size comes from kSwitchCount: an extra line does not compile, but a missing one leaves null
  // pointers, which must not be turned into a std::string.
  const SwitchRow switchRows[SettingsManager::kSwitchCount] = {
      {"CalmMotion", "CALM MOTION", "No shaking, flashing or confetti"},
      {"RelaxedRace", "RELAXED RACE", "More time; rivals wait for you"},
      {"ReadAloud", "READ ALOUD", "Questions and answers spoken"},
      {"AnswerMarkers", "ANSWER LETTERS & SHAPES", "A, B, C, D and a shape on each answer"},
  };
  // A knob 28 to the right of the centre reaches 28 + 24 = 52 of the track's half-width of 58. The
  // 6 left over equals the margin above and below it, (60 - 48) / 2, so a change to the track or
  // knob size calls for a new travel.
  settingsManager.knobTravel = 28.0f;
  for (size_t i = 0; i < SettingsManager::kSwitchCount; ++i) {
    const SwitchRow& entry = switchRows[i];
    // Sound and text size already take rows 0 and 1, so the first switch goes to row 2.
    GameObject& row =
        settingRow(entry.name, static_cast<int>(i) + 2, entry.caption, entry.explanation);
    GameObject& track = MenuArt::Element(scene, std::string(entry.name) + "Switch", row.transform(),
                                         {1.0f, 0.5f}, {-16, 0}, {116.0f, 60.0f});
    Image& trackImage = MenuArt::AddImage(track, skin.Pill(), MenuArt::kGrey);
    auto& press = track.AddComponent<Button>();
    // The track is named as the target graphic because it carries the on and off look, while the
    // knob ignores raycasts so that a tap on it reaches the track's button.
    press.SetTargetGraphic(trackImage);
    press.SetTransition(Selectable::Transition::Scale);
    press.SetPressedScale(0.92f);
    GameObject& knob =
        MenuArt::Element(scene, "Knob", track.transform(), {0.5f, 0.5f}, {0, 0}, {48.0f, 48.0f});
    MenuArt::AddImage(knob, skin.Disc(), MenuArt::kWhite).SetRaycastTarget(false);
    settingsManager.switches[i] = {Ref(trackImage), Ref(*knob.GetComponent<RectTransform>())};
    // Captured by value, so each listener keeps its own switch after the loop has moved on.
    const auto which = static_cast<SettingsManager::AccessSwitch>(i);
    (void)press.AddClickListener([settingsRef, which] {
      if (settingsRef) settingsRef->OnAccessSwitchPressed(which);
    });
  }
  // Works out as -126 - 588 - 6 = -720, just below six rows: two fixed ones and four switches. The
  // 6 is written out and does not follow kSwitchCount, so an added switch means changing it here
  // and finding room in the card, which is 1000 high.
  constexpr float kLinksTop = kRowTop - kRowStep * 6.0f - 6.0f;
  Button& policy =
      MenuArt::PillButton(scene, "PrivacyPolicy", settingsCard.transform(), {0.5f, 1.0f},
                          {0, kLinksTop}, {440, 72}, MenuArt::kSky, "PRIVACY POLICY", 28.0f);
  (void)policy.AddClickListener([settingsRef] {
    if (settingsRef) settingsRef->OnPrivacyPolicyButton();
  });
  Button& terms =
      MenuArt::PillButton(scene, "TermsOfUse", settingsCard.transform(), {0.5f, 1.0f},
                          {0, kLinksTop - 88.0f}, {440, 72}, MenuArt::kSky, "TERMS OF USE", 28.0f);
  (void)terms.AddClickListener([settingsRef] {
    if (settingsRef) settingsRef->OnTermsOfUseButton();
  });
  Button& privacy = MenuArt::PillButton(scene, "PrivacySettings", settingsCard.transform(),
                                        {0.5f, 1.0f}, {0, kLinksTop - 44.0f}, {440, 72},
                                        MenuArt::kSky, "PRIVACY SETTINGS", 28.0f);
  (void)privacy.AddClickListener([settingsRef] {
    if (settingsRef) settingsRef->OnPrivacySettingsButton();
  });
  settingsManager.privacyPolicy = Ref(policy.gameObject());
  settingsManager.termOfUse = Ref(terms.gameObject());
  settingsManager.privacySettings = Ref(privacy.gameObject());
  // Far from the links, and only asking first (the confirmation is wired below, once built).
  Button& reset = MenuArt::PillButton(scene, "ResetButton", settingsCard.transform(), {0.5f, 0.0f},
                                      {0, 36}, {300, 64}, MenuArt::kGrey, "RESET PROGRESS", 24.0f);
  Button& closeSettings =
      MenuArt::RoundButton(scene, "CloseSettings", settingsCard.transform(), {1.0f, 1.0f},
                           {-20, -20}, 76.0f, MenuArt::kPink, "\u2715", 36.0f);
  // Used by the close, open and reset listeners. They test it apart from the menu's Ref, which
  // they need just to reach the engine for the click sound, so the panel can still be switched
  // when the menu is gone.
  Ref<GameObject> settingsPanelRef(settingsPanel);
  (void)closeSettings.AddClickListener([settingsPanelRef, ui = RefTo(menu)] {
    if (ui) MenuSounds::Play(ui->GetEngine(), Enums::SoundType::GeneralButton);
    if (settingsPanelRef) settingsPanelRef->SetActive(false);
  });
  (void)settingsButton.AddClickListener([settingsPanelRef, settingsRef, ui = RefTo(menu)] {
    if (ui) MenuSounds::Play(ui->GetEngine(), Enums::SoundType::GeneralButton);
    // The panel is activated before the manager is told, so whatever the manager refreshes is
    // already active by then.
    if (settingsPanelRef) settingsPanelRef->SetActive(true);
    if (settingsRef) settingsRef->OnSettingsButtonPressed();
  });

  // ---- Name entry, over everything else.
  GameObject& nameRoot = MenuArt::Stretched(scene, "PlayerNamePanel", root);
  auto& nameGroup = nameRoot.AddComponent<CanvasGroup>();
  nameGroup.SetVisible(false);
  menu.playerNamePanel = Ref(nameGroup);
  GameObject& nameDim = MenuArt::Stretched(scene, "Dim", nameRoot.transform());
  MenuArt::AddImage(nameDim, Sprite{}, {0.10f, 0.05f, 0.30f, 0.55f});
  GameObject& nameCard = MenuArt::Card(scene, "NameCard", nameRoot.transform(), {0.5f, 0.5f},
                                       {0, 80}, {600.0f, 420.0f}, MenuArt::kCard);
  GameObject& nameTitle =
      MenuArt::Element(scene, "Title", nameCard.transform(), {0.5f, 1.0f}, {0, -40}, {540, 70});
  MenuArt::AddText(nameTitle, "WHAT'S YOUR NAME?", 40.0f, MenuArt::kInk);
  GameObject& field =
      MenuArt::Element(scene, "NameField", nameCard.transform(), {0.5f, 0.5f}, {0, 10}, {460, 90});
  MenuArt::AddImage(field, skin.ButtonShape(), {0.92f, 0.90f, 1.0f, 1.0f});
  auto& input = field.AddComponent<InputField>();
  GameObject& fieldText = MenuArt::Stretched(scene, "Text", field.transform());
  // The field needs a text component to show what is typed, so this child is created first and
  // handed over.
  input.SetTextComponent(MenuArt::AddText(fieldText, "", 44.0f, MenuArt::kInk));
  menu.nameInputField = Ref(input);
  (void)input.AddEndEditListener([ui = RefTo(menu)](const std::string& name) {
    if (ui) ui->OnNameChanged(name);
  });
  GameObject& nameHint =
      MenuArt::Element(scene, "Hint", nameCard.transform(), {0.5f, 0.5f}, {0, -58}, {520, 36});
  MenuArt::AddText(nameHint, "Tap to type, up to 9 letters", 24.0f, MenuArt::kHintInk);
  Button& ok = MenuArt::PillButton(scene, "NameOk", nameCard.transform(), {0.5f, 0.0f}, {0, 36},
                                   {240, 84}, MenuArt::kGreen, "OK", 40.0f);
  Ref<InputField> inputRef(input);
  (void)ok.AddClickListener([inputRef, ui = RefTo(menu)] {
    // While the field is focused, OK just ends the edit and leaves it to the end-edit listener
    // above to report the name; calling OnNameChanged here as well would report it twice. When it
    // is not focused there is no edit to end, so the text is passed on directly. In this way a tap
    // on OK without typing still submits the name shown.
    if (inputRef && inputRef->IsFocused()) {
      inputRef->DeactivateInputField();
    } else if (ui && inputRef) {
      ui->OnNameChanged(inputRef->GetText());
    }
  });

  // ---- Holding the league trophy for a few seconds opens the reset panel, over everything.
  TrophyButton& trophyHold =
      TrophyButton::CreateStandard(scene, ring.transform(), root, [ui = RefTo(menu)] {
        // The hold itself goes through the menu's handler, and the callback is tested like the
        // button listeners, so it does nothing once the menu is gone.
        if (ui) ui->OnResetSaveButton();
      });
  // The settings' reset asks with the same panel: one slip of the thumb must not erase a profile.
  (void)reset.AddClickListener(
      [settingsPanelRef, confirm = trophyHold.resetPanel, ui = RefTo(menu)] {
        if (ui) MenuSounds::Play(ui->GetEngine(), Enums::SoundType::GeneralButton);
        // Settings are hidden first so the confirmation does not open on top of them. Nothing is
        // erased by this click. The listener is attached this late because the panel it captures
        // comes from trophyHold, which has to be created first.
        if (settingsPanelRef) settingsPanelRef->SetActive(false);
        if (confirm) confirm->SetActive(true);
      });

  // ---- Debug inputs (--debug only).
  if (context.debug) {
    // Added to the menu object in debug runs alone, so a normal run has neither the component nor
    // its input fields.
    auto& debug = menuObject.AddComponent<MainMenuDebug>();
    debug.mainUI = Ref(menu);
    Ref<MainMenuDebug> debugRef(debug);
    // The label, the position and the handler all follow the same index: 0 is coins, 1 is league,
    // and 2 is stage, which goes to OnDebugTournamentChange. The boxes stand 70 apart along the
    // left edge, at y = 120, 50 and -20. A new label needs its own test of i in the listener and a
    // higher loop bound.
    const char* labels[] = {"+coins", "league", "stage"};
    for (int i = 0; i < 3; ++i) {
      GameObject& box =
          MenuArt::Element(scene, std::string("Debug_") + labels[i], root, {0.0f, 0.5f},
                           {16.0f, 120.0f - 70.0f * static_cast<float>(i)}, {140, 56});
      MenuArt::AddImage(box, skin.ButtonShape(), {1.0f, 1.0f, 1.0f, 0.85f});
      auto& debugField = box.AddComponent<InputField>();
      GameObject& t = MenuArt::Stretched(scene, "Text", box.transform());
      debugField.SetTextComponent(MenuArt::AddText(t, "", 26.0f, MenuArt::kInk));
      GameObject& p = MenuArt::Stretched(scene, "Placeholder", box.transform());
      debugField.SetPlaceholder(MenuArt::AddText(p, labels[i], 22.0f, MenuArt::kGrey));
      (void)debugField.AddEndEditListener([debugRef, i](const std::string& text) {
        // The index is captured by value and the component through a Ref, so text entered when the
        // debug component is gone is ignored.
        if (!debugRef) return;
        if (i == 0) debugRef->OnDebugCoinsChange(text);
        if (i == 1) debugRef->OnDebugLeagueChange(text);
        if (i == 2) debugRef->OnDebugTournamentChange(text);
      });
    }
  }
  // The panel has been active during the whole build and is hidden here, once its controls exist
  // and the manager has its references to them.
  settingsPanel.SetActive(false);

  // ---- The menu animator's states, and the veil its fade-in lifts, over everything.
  GameObject& veil = MenuArt::Stretched(scene, "FadeVeil", root);
  // Ignoring raycasts lets taps through to the menu under the veil even while it is still visible,
  // since it covers the whole screen.
  MenuArt::AddImage(veil, Sprite{}, {0.06f, 0.04f, 0.18f, 1.0f}).SetRaycastTarget(false);
  // Joins the animator made at the start with objects from several sections, so it can be set up
  // only when these have been built. Its fields are filled after it is added, which means they are
  // still unset while AddComponent runs.
  auto& motion = menuObject.AddComponent<MainUIMotion>();
  motion.animator = Ref(menuAnimator);
  motion.fadeVeil = Ref(veil.AddComponent<CanvasGroup>());
  // Transparent unless a fade is running; the veil's own colour is opaque and nearly black, so at
  // alpha 1 it would cover the whole menu.
  motion.fadeVeil->SetAlpha(0.0f);
  motion.ribbon = Ref(ribbon);
  motion.newTrophy = Ref(newTrophy);
  motion.oldTrophy = Ref(oldTrophy);
  // The sheet is not created in this function but looked up by its object name, so the store has
  // to be built before this point. If no object has that name, storeSheet simply stays unset and
  // no error is raised, so a rename has to be made in both places.
  if (GameObject* sheet = scene.Find("StoreSheet"))
    motion.storeSheet = Ref(*sheet->GetComponent<RectTransform>());
}

}  // namespace qr
