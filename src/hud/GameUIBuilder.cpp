/*
 * Assembles the whole match display under one canvas and connects it to the match.
 * BuildForGameScene gathers the camera anchors and the match controller into a Wiring and hands it
 * to Build, which creates the animator and GameUI first, then the panels, then the layers drawn
 * over them. Order matters twice: later siblings draw on top, and later steps read references that
 * earlier ones stored in the GameUI. The engine-wide hooks are installed at the end, when those
 * references are filled.
 */
#include "hud/GameUIBuilder.h"

#include "contestants/Player.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "data/PictureLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSkin.h"
#include "hud/AchievementsUI.h"
#include "hud/AnimatorFlagPanel.h"
#include "hud/Currency.h"
#include "hud/GameCues.h"
#include "hud/GameUI.h"
#include "hud/GameUIAnimations.h"
#include "hud/GameUIMatchDisplay.h"
#include "hud/GameUIProgressbar.h"
#include "hud/HudKit.h"
#include "hud/LearnCard.h"
#include "hud/NewInGameName.h"
#include "hud/TutorialHint.h"
#include "hud/WorldToScreenCoinsCreator.h"
#include "match/AchievementManager.h"
#include "match/LogicManager.h"
#include "match/TutoriaManager.h"
#include "services/GameCameraAndLightsManager.h"

namespace qr {

namespace {

using P = HudPalette;

// Fills both pools in one pass: with 12 coins and 6 stars, indices 0 to 11 make coins and 12 to 17
// make stars. Each icon is two stacked shapes, a darker or stronger outer one and a smaller face,
// and its Currency component is what goes into the pool. Needs the counters to exist already,
// since they are the targets of the flight.
void BuildFlyingIcons(HudKit& kit, GameUI& ui, WorldToScreenCoinsCreator& creator) {
  for (int i = 0; i < GameUIBuilder::kCoinIcons + GameUIBuilder::kStarIcons; ++i) {
    const bool isCoin = i < GameUIBuilder::kCoinIcons;
    RectTransform& icon =
        kit.Rect(isCoin ? "Coin" : "Star", &creator.transform(), {0.5f, 0.5f}, {0, 0}, {32, 32});
    if (isCoin) {
      kit.Shape(icon, kit.Skin().Disc(), {0.86f, 0.56f, 0.05f, 1.0f});
      kit.Shape(kit.Rect("Face", &icon.transform(), {0.5f, 0.5f}, {0, 0}, {25, 25}),
                kit.Skin().Disc(), P::kGold);
    } else {
      kit.Shape(icon, kit.StarShape(), P::kPurple);
      kit.Shape(kit.Rect("Face", &icon.transform(), {0.5f, 0.5f}, {0, 0}, {20, 20}),
                kit.StarShape(), {0.85f, 0.7f, 1.0f, 1.0f});
    }
    auto& currency = icon.gameObject().AddComponent<Currency>();
    (isCoin ? creator.coinsPool : creator.starsPool).emplace_back(currency);
  }
  // The slots point at the counters' own rectangles, so a counter that is moved takes its target
  // along. A counter that was not built leaves its slot unset.
  if (ui.coinsPanel)
    creator.coinSlot =
        Ref<RectTransform>(ui.coinsPanel->gameObject().GetComponent<RectTransform>());
  if (ui.inGameStarsPanel)
    creator.starSlot =
        Ref<RectTransform>(ui.inGameStarsPanel->gameObject().GetComponent<RectTransform>());
}

// The pictures the end panels show (the trophy, the survival reward, the gift wheel's slots):
// the library hands out stand-ins until a picture is about to be shown, and nothing else in the
// game scene reads these before they appear.
void LoadEndPanelPictures() {
  GameDatabase* db = GameDatabase::Instance();
  // Without a database or a picture library there is nothing to load from, and the layout goes on
  // without these pictures.
  if (!db || !db->Pictures()) return;
  PictureLibrary& pictures = *db->Pictures();
  const auto load = [&pictures](const PictureSprite& picture) {
    // Empty picture entries are skipped, and the result is dropped on purpose: a picture that
    // can't be loaded must not stop the display from being built.
    if (picture) (void)pictures.EnsureLoaded(*picture);
  };
  load(db->GetLeagueStruct().badgeSprite);
  load(db->GetLeagueStruct().fullTrophySprite);
  load(db->currentSurvival.fullTrophySprite);
  // The wheel's pictures are needed only in leagues mode on a gift turn; in other matches the
  // return here spares loading them. The league and survival pictures above are requested in every
  // mode.
  const GameManager* profile = GameManager::Instance();
  if (!profile || db->CurrentModeType() != Enums::ModesTypes::LeaguesMode || !db->GetIsGiftTurn())
    return;
  for (const PictureSprite& picture : {profile->coinSprite, profile->coinsSprite,
                                       profile->colorsSprite, profile->animationsSprite})
    load(picture);
  for (const PictureSprite& picture : profile->storeItemModelsSprites)
    load(picture);
}

}  // namespace

// Wiring members may be empty: the steps that need the match controller or the cameras test them
// first. The returned GameUI lives on the new canvas object, which the scene owns.
GameUI& GameUIBuilder::Build(Scene& scene, const Wiring& wiring) {
  GameObject& root = scene.CreateGameObject("GameUICanvas");
  auto& canvas = root.AddComponent<Canvas>();
  canvas.SetReferenceResolution({720.0f, 1280.0f});
  canvas.SetSortOrder(10);
  auto& animator = root.AddComponent<Animator>();
  // Declared before GameUIAnimations joins the object, because its Awake uses an animator it finds
  // without adding parameters to it.
  GameUIAnimations::DeclareParameters(animator);
  auto& animations = root.AddComponent<GameUIAnimations>();
  GameUI& ui = root.AddComponent<GameUI>();
  ui.logicManager = wiring.logicManager;
  ui.gameCameraAndLightsManager = wiring.cameras;
  ui.gameStageManager = wiring.gameStageManager;
  ui.uiAnimations = Ref<GameUIAnimations>(animations);

  LoadEndPanelPictures();
  HudKit kit(scene, root.transform(), ui);
  // BuildInPlay sets this pointer through its reference parameter. It must not leave it null,
  // since BuildLose below receives the bar by reference.
  GameUIProgressbar* bar = nullptr;
  BuildInPlay(kit, ui, animator, bar);
  ui.uiProgressbar = Ref<GameUIProgressbar>(bar);
  RectTransform& bonusGame = kit.Fill("BonusGamePanel", nullptr);
  ui.bonusGamePanel = Ref<CanvasGroup>(kit.Panel(bonusGame));
  BuildWonRound(kit, ui, animator);
  BuildGiftWheel(kit, ui, animator);
  BuildStageWon(kit, ui, animator);
  // The panel tested here is made by BuildStageWon, so this step can't move above it. Its
  // rectangle becomes the end area, while the empty full-screen panel made earlier becomes the
  // play area.
  if (ui.winBonusPanel)
    BuildBonusPanels(ui, bonusGame, *ui.winBonusPanel->gameObject().GetComponent<RectTransform>());
  BuildLose(kit, ui, animator, *bar);
  // Over the doors while a round ends, above the lose panels (laid out clear of their buttons).
  ui.learnCard = Ref<LearnCard>(LearnCard::CreateStandard(kit, root.transform()));

  // The counters stay above the end panels: the coins fly to them and count up there.
  for (const Ref<CanvasGroup>& counter :
       {ui.coinsPanel, ui.inGameStarsPanel, ui.postGameStarsPanel})
    if (counter) counter->transform().SetAsLastSibling();
  // Made after the counters were moved to the end, so the flying icons draw over the counters they
  // land on instead of vanishing behind them.
  RectTransform& icons = kit.Fill("FlyingCurrency", nullptr);
  auto& creator = icons.gameObject().AddComponent<WorldToScreenCoinsCreator>();
  ui.coinCreator = Ref<WorldToScreenCoinsCreator>(creator);
  BuildFlyingIcons(kit, ui, creator);

  // Comes after the icons so that the dip to dark covers them too. An empty sprite gives a plain
  // rectangle of the tint.
  RectTransform& fade = kit.Fill("FadeOverlay", nullptr);
  kit.Shape(fade, Sprite{}, {0.02f, 0.02f, 0.08f, 1.0f});
  // The dark dip before a camera cut covers the whole screen from its first frame.
  kit.FollowFlag(kit.Panel(fade), animator, "IsFadeInActive", true, 0.2f).growsIn = false;

  // The burst of confetti where the new character appears, played when its offer opens.
  GameObject& reveal = scene.CreateGameObject("ModelRevealParticle");
  reveal.AddComponent<ParticleSystem>(ParticleSettings::Confetti());
  if (const GameCameraAndLightsManager* cameras = wiring.cameras.Get();
      cameras && cameras->playerModelWinTransform)
    reveal.transform().SetPosition(cameras->playerModelWinTransform->transform().Position());
  // Kept inactive so the confetti doesn't run during play. It was placed at the win anchor above,
  // if there is one, and the display switches it on through modelRevealParticle.
  reveal.SetActive(false);
  ui.modelRevealParticle = Ref<GameObject>(reveal);

  // The name panel and the badge banner come last so they draw over the fade and the panels.
  ui.newInGameName = Ref<NewInGameName>(NewInGameName::CreateStandard(scene, ui, root.transform()));
  AchievementsUI& banner = AchievementsUI::CreateStandard(scene, root.transform());
  // From the player's fall to the revive or skip: the lose panels' buttons fill the middle.
  banner.holdWhile = [shown = Ref<GameUI>(ui)] {
    // Looked up at each call and not captured, so the check follows the current match controller
    // and copes with there being none.
    const LogicManager* logic = LogicManager::Instance();
    if (logic && logic->player && logic->player->IsFell()) return true;
    const GameUI* display = shown.Get();
    // The lambda holds a Ref and not a plain pointer because the banner may ask after the display
    // is gone; then nothing is held back.
    if (!display) return false;
    // Any alpha above zero counts as up, so a lose panel at 0.05, still fading in or out, already
    // holds the banner.
    const auto up = [](const Ref<CanvasGroup>& panel) { return panel && panel->Alpha() > 0.0f; };
    return up(display->loseLastRoundPanel) || up(display->losePrematurePanel);
  };
  // Without a match controller the banner still exists, but no achievement is routed to it and no
  // tutorial hint is made.
  if (LogicManager* logic = wiring.logicManager.Get()) {
    const GameDatabase* database = GameDatabase::Instance();
    auto* tutorial = logic->gameObject().GetComponent<TutoriaManager>();
    // The component alone isn't enough: the hint is built only when the database also says the
    // current mode is the tutorial.
    if (tutorial && database && database->CurrentModeType() == Enums::ModesTypes::TutorialMode) {
      (void)TutorialHint::CreateStandard(scene, root.transform(), *tutorial);
    }
    if (auto* achievements = logic->gameObject().GetComponent<AchievementManager>()) {
      achievements->achievementsUI = Ref<AchievementsUI>(banner);
      const Ref<AchievementsUI> shown(banner);
      // Captures its own Ref by value, so the callback can outlive this function, and a badge
      // earned after the banner was destroyed is ignored.
      achievements->showBadge = [shown](const Sprite& badge) {
        if (AchievementsUI* display = shown.Get()) display->ActivateAchievement(badge);
      };
    }
  }

  // These make the display reachable from the rest of the engine, so they come after the last
  // reference in it has been set.
  Engine& engine = scene.GetEngine();
  GameUIMatchDisplay::Install(engine, ui);
  (void)GameCues::Install(engine, &ui);
  return ui;
}

// Prepares what Build needs. The camera manager gets its anchors before the call because Build
// reads playerModelWinTransform to place the confetti.
GameUI& GameUIBuilder::BuildForGameScene(Scene& scene) {
  GameObject& object = scene.CreateGameObject("GameCameraAndLightsManager");
  auto& cameras = object.AddComponent<GameCameraAndLightsManager>();
  // Anchors are matched by exact object name, so renaming one in the scene's layout means changing
  // the string here as well.
  const auto anchor = [&scene](const char* name) { return Ref<GameObject>(scene.Find(name)); };
  cameras.defaultCameraTransform = anchor("DefaultCameraTransform");
  cameras.defaultBonusCameraTransform = anchor("DefaultBonusCameraTransform");
  cameras.loseCameraTransform = anchor("LoseCameraTransform");
  cameras.winCameraTransform = anchor("WinCameraTransform");
  cameras.rouletteCameraTransform = anchor("RouletteCameraTransform");
  cameras.trophyCameraTransform = anchor("TrophyCameraTransform");
  cameras.newModelCameraTransform = anchor("NewModelCameraTransform");
  cameras.playerModelWinTransform = anchor("PlayerModelWinTransform");
  // The scene's sun as laid out is the default view's.
  if (cameras.directionalLight)
    cameras.defaultLightRotation = cameras.directionalLight->transform().EulerAngles();

  Wiring wiring;
  wiring.cameras = Ref<GameCameraAndLightsManager>(cameras);
  // Instance is global and may belong to another scene. Only a controller living in this scene is
  // wired; otherwise the display would act on a different match. The question timer is taken from
  // the same controller, so the two are set or left empty together.
  if (LogicManager* logic = LogicManager::Instance();
      logic && &logic->gameObject().GetScene() == &scene) {
    wiring.logicManager = Ref<LogicManager>(*logic);
    wiring.gameStageManager = logic->gameStageManager;
  }
  return Build(scene, wiring);
}

}  // namespace qr
