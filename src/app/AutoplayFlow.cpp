#include "app/AutoplayFlow.h"

#include <string>
#include <vector>

#include "app/AutoplayDisplay.h"
#include "app/AutoplayPlayer.h"
#include "app/menuscenes/MenuScenes.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"
#include "match/LogicManager.h"
#include "menu/MainUI.h"
#include "services/ScenesManager.h"

namespace qr {

namespace {

using Modes = Enums::ModesTypes;

// Game seconds without a stage ending (or starting) after which the run counts as stuck.
constexpr double kStallLimit = 3600.0;
// Game seconds after a stage's ending without its scene being left: the end panels stalled.
constexpr double kEndPanelsLimit = 600.0;
// Game seconds a person looks at a fresh main menu before pressing play.
constexpr double kMenuLookTime = 0.5;
// The profile's bounds: what the counters can show.
constexpr int kMaxCoins = 99999;
constexpr int kMaxStars = 999;

// What the end panels' step needs of the stage being played, noted when it began.
struct StageStart {
  Modes mode = Modes::LeaguesMode;
  int startedStage = 0;
  int startedMaxStage = 0;
};

// The play button of `mode` on the main menu. The tutorial has no button once the first
// launch is over: the scene manager is asked directly, as the first launch's button does.
void PressPlay(MainUI& menu, Modes mode) {
  switch (mode) {
    case Modes::LeaguesMode:
      menu.OnPreLeaguePlayButton();
      return;
    case Modes::SurvivalMode:
      menu.OnSurvivalPlayButton(static_cast<int>(Enums::SurvivalModeCategoryTypes::WorldPlaces));
      return;
    case Modes::BonusMode:
      menu.OnBonusPlayButton();
      return;
    case Modes::TutorialMode:
      if (ScenesManager* scenes = ScenesManager::Instance()) scenes->ToGameScene(mode);
      return;
  }
}

// The step the end panels take when the player goes on without watching an offer.
void ContinueAfterStage(const AutoplayDisplay& display, const StageStart& start) {
  ScenesManager* scenes = ScenesManager::Instance();
  GameDatabase* database = GameDatabase::Instance();
  const LogicManager* logic = LogicManager::Instance();
  if (!scenes || !database) return;
  const bool lastStage = start.startedStage >= start.startedMaxStage;
  if (!display.StageWon()) {
    switch (start.mode) {
      case Modes::LeaguesMode:
        // The revivable lose panel's skip moves the lost stage to the end of the league; the
        // premature panel's skip leaves it. Both open the main menu.
        if (logic && logic->GetCanRevive()) {
          database->LeagueDatabaseUpdateRequest(
              Enums::DatabaseUpdateMethodTypes::LostStageToEndOfList);
        }
        scenes->ToMainMenuScene();
        return;
      case Modes::TutorialMode:
        // The tutorial's lose panel stays until a button: the restart.
        database->ResetModesVariables();
        scenes->RestartScene();
        return;
      default:
        scenes->ToMainMenuScene();
        return;
    }
  }
  switch (start.mode) {
    case Modes::LeaguesMode: {
      const GameManager* profile = GameManager::Instance();
      if (profile && profile->GetIsJustFinishedLeague()) {
        scenes->ToMainMenuScene();
        return;
      }
      database->SetRandomLeagueCompetitorsAmount();
      scenes->OnWinSceneChange(Modes::LeaguesMode, lastStage);
      return;
    }
    case Modes::SurvivalMode:
      if (!display.SurvivalRunGoesOn()) {
        scenes->ToMainMenuScene();
        return;
      }
      database->SetRandomSurvivalCompetitorsAmount();
      if (database->QueueLength() > 0) {
        scenes->OnWinSceneChange(Modes::SurvivalMode, lastStage);
      } else {
        scenes->ToMainMenuScene();
      }
      return;
    default:
      scenes->ToMainMenuScene();
      return;
  }
}

// The rounds of the live queue as the save files can tell them apart.
std::vector<std::string> QueueFingerprint(const GameDatabase& database) {
  std::vector<std::string> rounds;
  for (size_t i = 0; i < database.updatedLeagueAnswer1.size(); ++i) {
    std::string round = database.updatedLeagueAnswer1[i];
    if (i < database.updatedLeagueAnswer2.size()) round += "|" + database.updatedLeagueAnswer2[i];
    if (i < database.updatedLeagueRoundsQuestions.size()) {
      round += "|" + database.updatedLeagueRoundsQuestions[i];
    }
    rounds.push_back(std::move(round));
  }
  return rounds;
}

// Coins and stars within what the counters show; in the leagues, the round queue rebuilt from
// the saved table indexes equals the live one (a relaunch plays what this run would have).
bool ProfileHolds(Modes mode) {
  const GameManager* profile = GameManager::Instance();
  GameDatabase* database = GameDatabase::Instance();
  if (!profile || !database) return true;
  bool holds = true;
  if (profile->GetCoins() < 0 || profile->GetCoins() > kMaxCoins) {
    LogError("autoplay: profile coins {} outside 0..{}", profile->GetCoins(), kMaxCoins);
    holds = false;
  }
  if (profile->GetStars() < 0 || profile->GetStars() > kMaxStars) {
    LogError("autoplay: profile stars {} outside 0..{}", profile->GetStars(), kMaxStars);
    holds = false;
  }
  if (mode == Modes::LeaguesMode && database->CurrentModeType() == Modes::LeaguesMode) {
    const std::vector<std::string> live = QueueFingerprint(*database);
    database->UpdateDatabaseFromSave();
    const std::vector<std::string> restored = QueueFingerprint(*database);
    if (live != restored) {
      LogError(
          "autoplay: the round queue restored from the save files ({} rounds) differs from "
          "the live one ({} rounds)",
          restored.size(), live.size());
      holds = false;
    }
  }
  return holds;
}

// Where the open stage stands, for a stall's message: "stage 2 of LeaguesMode (NewbieLeague),
// round 3 of 4".
std::string StageWhere(const StageStart& start, const GameDatabase* database) {
  std::string where =
      "stage " + std::to_string(start.startedStage) + " of " + std::string(EnumName(start.mode));
  if (start.mode == Modes::LeaguesMode && database) {
    where += " (" + std::string(EnumName(database->CurrentLeagueType())) + ")";
  }
  if (const LogicManager* logic = LogicManager::Instance()) {
    where += ", round " + std::to_string(logic->CurrentRoundID()) + " of " +
             std::to_string(logic->roundsAmount);
  }
  return where;
}

// What the mode's play button is about to start, for a stall's message.
std::string PlayWhere(Modes mode) {
  std::string where = std::string(EnumName(mode));
  const GameDatabase* database = GameDatabase::Instance();
  if (mode == Modes::LeaguesMode && database) {
    where += " (" + std::string(EnumName(database->CurrentLeagueType())) + " stage " +
             std::to_string(database->CurrentLeagueStage()) + ")";
  }
  return where;
}

}  // namespace

int AutoplayFlow::Run(Engine& engine, AutoplayDisplay& display, const Settings& settings) {
  SceneManager& scenes = engine.Scenes();
  if (!scenes.LoadSceneNow(std::string(MenuScenes::kLoadingScene))) return 1;
  const auto now = [&engine] { return engine.GetTime().GameTimeExact(); };

  int counted = 0;
  // Stages played per mode, for the stage numbers of the modes that have none of their own.
  int playedOfMode[4] = {0, 0, 0, 0};
  Ref<AutoplayPlayer> player;
  // The player's leave callback refers to this frame's locals: it goes before they do.
  struct LeaveGuard {
    Ref<AutoplayPlayer>& player;
    ~LeaveGuard() {
      if (player) player->onLeave = nullptr;
    }
  } leaveGuard{player};
  bool profileBroken = false;
  double endingSeenAt = -1.0;
  bool stageOpen = false;
  StageStart start;
  Ref<MainUI> lastMenu;
  double menuSeenAt = -1.0;
  double lastProgress = now();
  // The last step the run took, named in a stall's message: what it waited on.
  std::string waitingOn = "the loading scene to open the main menu";
  while (counted < settings.stages) {
    if (engine.QuitRequested()) return 0;
    if (now() - lastProgress > kStallLimit) {
      const std::string what =
          stageOpen ? StageWhere(start, GameDatabase::Instance()) + " never reached its end"
                    : "waited for " + waitingOn;
      LogError("autoplay: nothing moved on for {} s of game time on scene \"{}\": {}", kStallLimit,
               scenes.ActiveSceneName(), what);
      return 1;
    }
    engine.RunFrame(settings.frameTime);
    Scene& active = scenes.ActiveScene();
    const std::string name = scenes.ActiveSceneName();

    if (stageOpen) {
      if (!display.StageEnded()) {
        if (!display.EndingReached()) {
          endingSeenAt = -1.0;
        } else if (endingSeenAt < 0.0) {
          endingSeenAt = now();
        } else if (now() - endingSeenAt > kEndPanelsLimit) {
          const auto panel = display.LastPanel();
          LogError(
              "autoplay: the end panels of scene \"{}\" never moved on ({} s of game time): {} "
              "ended and the panel {} stayed up",
              name, kEndPanelsLimit, StageWhere(start, GameDatabase::Instance()),
              panel ? std::string(EnumName(*panel)) : std::string("(none shown)"));
          return 1;
        }
        continue;
      }
      stageOpen = false;
      endingSeenAt = -1.0;
      lastProgress = now();
      ++playedOfMode[static_cast<int>(start.mode) % 4];
      if (start.mode == settings.mode) ++counted;
      // Through the interface the profile was checked as the scene was left, before the next
      // one was built.
      if (display.ThroughInterface() ? profileBroken : !ProfileHolds(start.mode)) return 3;
      if (counted >= settings.stages) break;
      waitingOn = "the scene after " + StageWhere(start, GameDatabase::Instance());
      if (!display.ThroughInterface()) ContinueAfterStage(display, start);
      continue;
    }

    GameDatabase* database = GameDatabase::Instance();
    if (name.starts_with(ScenesManager::kGameScenePrefix) && LogicManager::Instance() && database &&
        !player) {
      start = {.mode = database->CurrentModeType()};
      start.startedStage = start.mode == Modes::SurvivalMode ? database->currentSurvivalStage
                                                             : database->CurrentLeagueStage();
      start.startedMaxStage = start.mode == Modes::SurvivalMode
                                  ? database->GetModeMaxStagesCount()
                                  : database->maxStagesInCurrentLeague;
      display.BeginStage(
          {.mode = start.mode,
           .league = database->CurrentLeagueType(),
           .stage = AutoplayFlow::StageNumberOf(*database, start.mode,
                                                playedOfMode[static_cast<int>(start.mode) % 4])});
      // A fresh draw sequence per stage, still fixed by the seed.
      const int played = playedOfMode[0] + playedOfMode[1] + playedOfMode[2] + playedOfMode[3];
      AutoplayPlayer& created = active.CreateGameObject("AutoplayPlayer")
                                    .AddComponent<AutoplayPlayer>(AutoplayPlayer::Settings{
                                        .accuracy = settings.accuracy,
                                        .seed = settings.seed + static_cast<uint64_t>(played),
                                        .pressesButtons = display.ThroughInterface(),
                                        .takesOffers = settings.takesOffers});
      const Modes mode = start.mode;
      created.onLeave = [&display, &profileBroken, mode] {
        display.CloseStage();
        if (!ProfileHolds(mode)) profileBroken = true;
      };
      player = Ref<AutoplayPlayer>(created);
      stageOpen = true;
      lastProgress = now();
      continue;
    }

    if (name == MenuScenes::kMainMenu) {
      MainUI* menu = active.FindObjectOfType<MainUI>(true);
      if (!menu || menu == lastMenu.Get()) continue;
      if (menuSeenAt < 0.0) menuSeenAt = now();
      if (now() - menuSeenAt < kMenuLookTime) continue;
      menuSeenAt = -1.0;
      lastMenu = Ref<MainUI>(*menu);
      lastProgress = now();
      waitingOn = "the game scene of the main menu's play button of " + PlayWhere(settings.mode);
      PressPlay(*menu, settings.mode);
    }
  }
  LogInfo("autoplay: {} stage(s) of {} in {:.1f} s of game time", counted, EnumName(settings.mode),
          now());
  return 0;
}

int AutoplayFlow::StageNumberOf(const GameDatabase& database, Enums::ModesTypes mode,
                                int stagesPlayed) {
  switch (mode) {
    case Modes::LeaguesMode:
      return database.CurrentLeagueStage();
    case Modes::SurvivalMode:
      return database.currentSurvivalStage;
    default:
      return stagesPlayed + 1;
  }
}

}  // namespace qr
