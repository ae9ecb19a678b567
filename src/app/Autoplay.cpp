#include "app/Autoplay.h"

#include <memory>
#include <string>

#include "app/AutoplayDisplay.h"
#include "app/AutoplayFlow.h"
#include "app/AutoplayPlayer.h"
#include "app/AutoplayScene.h"
#include "app/AutoplayWindow.h"
#include "app/CommandLine.h"
#include "app/GameServices.h"
#include "app/menuscenes/MenuScenes.h"
#include "app/scenes/GameScenes.h"
#include "data/ContentLoader.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "match/LogicManager.h"
#include "services/ABTestManager.h"
#include "services/FirebaseEventsManager.h"
#include "services/PublisherServices.h"

namespace qr {

namespace {

constexpr const char* kBootScene = "AutoplayBoot";
// The plain game scene, for when the themed game scenes cannot be built.
constexpr const char* kPlainGameScene = "AutoplayGameScene";
// Game seconds after which a stage that has not ended counts as stuck.
constexpr double kStageTimeLimit = 3600.0;

Enums::ModesTypes ModeOf(const std::string& name) {
  if (name == "survival") return Enums::ModesTypes::SurvivalMode;
  if (name == "bonus") return Enums::ModesTypes::BonusMode;
  if (name == "tutorial") return Enums::ModesTypes::TutorialMode;
  return Enums::ModesTypes::LeaguesMode;
}

const LeagueStruct& TableOfMode(const GameDatabase& database, Enums::ModesTypes mode) {
  switch (mode) {
    case Enums::ModesTypes::BonusMode:
      return database.bonusModeStruct;
    case Enums::ModesTypes::SurvivalMode:
      return database.currentSurvival;
    case Enums::ModesTypes::TutorialMode:
      return database.currentActiveTutorialStruct;
    case Enums::ModesTypes::LeaguesMode:
      break;
  }
  return database.currentActiveTriviaStruct;
}

// The themed game scene of the stage about to be played, as the scene flow picks it: the
// league's stage theme, the first theme of the other modes' tables; empty when it is not
// registered.
std::string ThemedSceneOf(const SceneManager& scenes, const GameDatabase& database,
                          Enums::ModesTypes mode) {
  const auto& themes = TableOfMode(database, mode).themeTypesByStagesCount;
  if (themes.empty()) return {};
  int index = mode == Enums::ModesTypes::LeaguesMode ? database.CurrentLeagueStage() - 1 : 0;
  // A stage past the theme list plays on the first theme, as the scene flow does.
  if (index < 0 || index >= themes.Count()) index = 0;
  std::string name = "GameScene" + std::string(EnumName(themes[static_cast<size_t>(index)]));
  return scenes.IsRegistered(name) ? name : std::string();
}

// The kept managers, as the loading scene leaves them: remote flags, content and round queue,
// profile, analytics.
void CreateKeptManagers(Engine& engine, const ContentCatalogue& catalogue,
                        const std::filesystem::path& dataDir) {
  Scene& scene = engine.Scenes().ActiveScene();
  GameObject& kept = scene.CreateGameObject("KeptManagers");
  engine.Scenes().DontDestroyOnLoad(kept);
  ABTestManager& flags = kept.AddComponent<ABTestManager>();
  if (const auto* services = engine.GetService<PublisherServices>()) {
    flags.PullAndSetABTestValues(*services);
  }
  (void)kept.AddComponent<GameDatabase>(
      catalogue, GameDatabase::RemoteFlags{.freeBonus = flags.freeBonus,
                                           .triviaOnTwo = flags.triviaOnTwo,
                                           .triviaOnThree = flags.triviaOnThree,
                                           .tutorialWithTrivia = flags.tutorialWithTrivia,
                                           .sidesReveal = flags.sidesReveal});
  (void)kept.AddComponent<GameManager>(
      GameManager::Setup{.store = catalogue.store, .dataDir = dataDir});
  (void)kept.AddComponent<FirebaseEventsManager>();
}

}  // namespace

int RunAutoplay(const CommandLineOptions& options, std::ostream& out,
                const std::optional<std::filesystem::path>& contentDir, bool looksWhenHeadless) {
  const ContentLocation location = ContentLocation::Resolve(contentDir);
  std::error_code ec;
  if (!std::filesystem::is_directory(location.tablesDir, ec)) {
    LogError("autoplay: no content tables in {}; nothing to play", location.tablesDir.string());
    return 1;
  }
  ContentLoader::Loaded content = ContentLoader::Load(location);
  if (HasErrors(content.findings)) {
    LogError("autoplay: the content tables in {} have faults (see `quizrace content check`)",
             location.tablesDir.string());
    return 1;
  }

  Engine engine(EngineSettings{
      .seed = options.seed, .dataDir = options.dataDir, .headless = options.headless});
  if (Status installed = InstallGameServices(engine, options); !installed) {
    LogError("{}", installed.GetError().message);
    return 2;
  }
  // The pointer the built-in player taps the answer balls with (a window feeds it as well).
  (void)Input::Install(engine);
  // Without --headless the run is shown in a window, paced to real time.
  std::unique_ptr<AutoplayWindow> window;
  if (!options.headless) {
    auto opened =
        AutoplayWindow::Open(engine, options.frameTime.value_or(DefaultHeadlessFrameTime()));
    if (!opened) {
      LogError("{}", opened.GetError().message);
      return 1;
    }
    window = std::move(opened).Value();
  }
  engine.SetLooksShown(window != nullptr || looksWhenHeadless);
  auto& display = static_cast<AutoplayDisplay&>(
      engine.AddService<MatchDisplay>(std::make_unique<AutoplayDisplay>(out)));

  SceneManager& scenes = engine.Scenes();
  AutoplayScene::RegisterTemplates(engine);
  scenes.Register(kBootScene, [](Scene&) {});
  scenes.Register(kPlainGameScene, [](Scene& scene) { AutoplayScene::Build(scene); });
  // The themed game scenes when their settings read; else every stage is played on the plain
  // scene.
  bool themedScenes = true;
  if (Status registered = RegisterGameScenes(engine, location.scenesDir); !registered) {
    LogWarn("autoplay: {}; playing on the plain game scene", registered.GetError().message);
    themedScenes = false;
  }
  const Enums::ModesTypes mode = ModeOf(options.autoplay.empty() ? "leagues" : options.autoplay);
  const double frameTime = options.frameTime.value_or(DefaultHeadlessFrameTime());
  // The game's own flow (loading scene, main menu, themed game scenes) when all of it is there;
  // else the stages are started directly, each from the mode's set-up.
  if (themedScenes) {
    // The themed game scenes hand each stage's end to the scene flow, which only the menu
    // scenes set up: without them no stage would ever end, so a broken menu is a fault.
    const Status menus = MenuScenes::Register(
        engine, {.contentDir = contentDir, .settingsFile = location.scenesDir / "mainmenu.json"});
    if (!menus) {
      LogError("autoplay: {}; the game's scene flow cannot start, nothing is played",
               menus.GetError().message);
      return 1;
    }
    return AutoplayFlow::Run(engine, display,
                             {.mode = mode,
                              .stages = options.stages,
                              .accuracy = options.accuracy,
                              .seed = options.seed,
                              .frameTime = frameTime,
                              .takesOffers = options.ads == "watch" || options.ads == "mix"});
  }
  scenes.SetBuildList({kBootScene, kPlainGameScene});
  if (!scenes.LoadSceneNow(kBootScene)) return 1;
  CreateKeptManagers(engine, content.catalogue, options.dataDir);

  GameDatabase* database = GameDatabase::Instance();
  if (!database) return 1;
  int stagesPlayed = 0;
  for (; stagesPlayed < options.stages; ++stagesPlayed) {
    // As the scene flow does: a league stage and the other modes' levels start from the mode's
    // set-up, while the next stage of a survival run that goes on restarts the scene only.
    const bool continuesSurvivalRun =
        mode == Enums::ModesTypes::SurvivalMode && stagesPlayed > 0 && display.SurvivalRunGoesOn();
    if (!continuesSurvivalRun) {
      // The main menu's survival panel picks the category (one today) before a run starts.
      if (mode == Enums::ModesTypes::SurvivalMode) {
        database->SetCurrentSurvivalCategoryType(Enums::SurvivalModeCategoryTypes::WorldPlaces);
      }
      database->SetCurrentModeType(mode);
    }
    if (TableOfMode(*database, mode).PictureCount() == 0) {
      LogError("autoplay: Level has no stages ({} has no pictures)", EnumName(mode));
      return 1;
    }
    display.BeginStage({.mode = mode,
                        .league = database->CurrentLeagueType(),
                        .stage = AutoplayFlow::StageNumberOf(*database, mode, stagesPlayed)});
    const std::string themed = themedScenes ? ThemedSceneOf(scenes, *database, mode) : "";
    if (!scenes.LoadSceneNow(themed.empty() ? kPlainGameScene : themed)) return 1;
    // A fresh draw sequence per stage, still fixed by the seed.
    (void)scenes.ActiveScene()
        .CreateGameObject("AutoplayPlayer")
        .AddComponent<AutoplayPlayer>(options.accuracy,
                                      options.seed + static_cast<uint64_t>(stagesPlayed));
    const double start = engine.GetTime().GameTimeExact();
    while (!display.StageEnded()) {
      if (engine.QuitRequested()) return 0;
      if (engine.GetTime().GameTimeExact() - start > kStageTimeLimit) {
        const LogicManager* logic = LogicManager::Instance();
        LogError("autoplay: stage {} of {} did not end within {} s of game time: {}",
                 stagesPlayed + 1, EnumName(mode), kStageTimeLimit,
                 logic ? "round " + std::to_string(logic->CurrentRoundID()) + " of " +
                             std::to_string(logic->roundsAmount) + " never finished"
                       : std::string("the game scene has no match controller"));
        return 1;
      }
      engine.RunFrame(frameTime);
    }
  }
  LogInfo("autoplay: {} stage(s) in {:.1f} s of game time", stagesPlayed,
          engine.GetTime().GameTimeExact());
  return 0;
}

}  // namespace qr
