#pragma once

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RecordingPublisher.h"
#include "app/AutoplayDisplay.h"
#include "app/AutoplayPlayer.h"
#include "app/AutoplayScene.h"
#include "app/CommandLineOptions.h"
#include "app/GameServices.h"
#include "contestants/AIManager.h"
#include "contestants/Player.h"
#include "data/ContentLoader.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "match/LogicManager.h"
#include "services/ABTestManager.h"
#include "services/FirebaseEventsManager.h"

namespace qr::test {

// The display stand-in of autoplay runs, counting the calls the tests look at.
class RecordingDisplay : public AutoplayDisplay {
 public:
  explicit RecordingDisplay(std::ostream& out) : AutoplayDisplay(out) {}
  void TryShowCompetitorsContinueButton() override {
    if (continueRounds) AutoplayDisplay::TryShowCompetitorsContinueButton();
  }
  void RoundChangeSequence(int currentRound, int maxRound) override {
    calls.push_back("RoundChangeSequence");
    AutoplayDisplay::RoundChangeSequence(currentRound, maxRound);
  }
  void SetCanvasGroupVisible(Enums::PanelTypes panelType) override {
    calls.push_back("SetCanvasGroupVisible:" + std::string(EnumName(panelType)));
    AutoplayDisplay::SetCanvasGroupVisible(panelType);
  }
  void LoseCanvasVisibilityDelay() override {
    calls.push_back("LoseCanvasVisibilityDelay");
    AutoplayDisplay::LoseCanvasVisibilityDelay();
  }
  void UpdateUIGiftRewardByListIndex(int index) override {
    calls.push_back("UpdateUIGiftRewardByListIndex:" + std::to_string(index));
  }
  void RefreshRouletteGifts(const std::vector<RewardStruct>& gifts) override {
    calls.push_back("RefreshRouletteGifts:" + std::to_string(gifts.size()));
  }
  void OnRoundLost(int roundIndex) override {
    calls.push_back("OnRoundLost:" + std::to_string(roundIndex));
  }
  void OnRoundRevived(int roundIndex) override {
    calls.push_back("OnRoundRevived:" + std::to_string(roundIndex));
  }
  void ShowPowerUpOffers(bool isClue, bool isRemoveAnswer, bool isMoreTime) override {
    offers = {isClue, isRemoveAnswer, isMoreTime};
  }
  void HidePowerUpOffers() override {
    offers = {false, false, false};
    AutoplayDisplay::HidePowerUpOffers();
  }
  // Whether `call` was made.
  [[nodiscard]] bool Called(const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
  int wins = 0;
  int losses = 0;
  bool continueRounds = true;
  std::vector<std::string> calls;
  // The power-up offers on screen: clue, remove answer, more time.
  std::array<bool, 3> offers{};

 protected:
  void OnStageFinished(bool won) override { ++(won ? wins : losses); }
};

// One engine with the kept managers on the test content and the plain game scene, stepped at
// 1/60 s through the real frame loop.
class MatchTestWorld {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  explicit MatchTestWorld(uint64_t seed = 1)
      : _dataDir(std::filesystem::path(QR_BINARY_DIR) / "tests" / "match-data" /
                 (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))),
        engine(EngineSettings{.seed = seed, .dataDir = _dataDir, .headless = true}) {
    std::filesystem::remove_all(_dataDir);
    std::filesystem::create_directories(_dataDir);
    CommandLineOptions options;
    options.dataDir = _dataDir;
    options.seed = seed;
    options.remote = {{"specialReveal", "false"}};
    EXPECT_TRUE(InstallGameServices(engine, options));
    display = &static_cast<RecordingDisplay&>(
        engine.AddService<MatchDisplay>(std::make_unique<RecordingDisplay>(lines)));
    content = ContentLoader::Load(ContentLocation::FromFolder(std::filesystem::path(QR_SOURCE_DIR) /
                                                              "tests" / "fixtures" / "content"));
    AutoplayScene::RegisterTemplates(engine);
    engine.Scenes().Register("Boot", [](Scene&) {});
    engine.Scenes().Register("Game", [this](Scene& scene) {
      AutoplayScene::Build(scene);
      if (withPlayer) {
        (void)scene.CreateGameObject("Bot").AddComponent<AutoplayPlayer>(accuracy, 7);
      }
    });
    (void)engine.Scenes().LoadSceneNow("Boot");
    GameObject& kept = engine.Scenes().ActiveScene().CreateGameObject("Kept");
    engine.Scenes().DontDestroyOnLoad(kept);
    (void)kept.AddComponent<ABTestManager>();
    (void)kept.AddComponent<GameDatabase>(content.catalogue);
    (void)kept.AddComponent<GameManager>(
        GameManager::Setup{.store = content.catalogue.store, .dataDir = _dataDir});
    (void)kept.AddComponent<FirebaseEventsManager>();
  }

  // Loads the game scene of `mode`; the stage is built and round 1 opens in the first frame.
  void StartStage(Enums::ModesTypes mode) {
    if (mode == Enums::ModesTypes::SurvivalMode) {
      GameDatabase::Instance()->SetCurrentSurvivalCategoryType(
          Enums::SurvivalModeCategoryTypes::WorldPlaces);
    }
    GameDatabase::Instance()->SetCurrentModeType(mode);
    ContinueStage(mode);
  }
  // Loads the game scene of the next stage without setting the mode up again (as a survival
  // run goes on).
  void ContinueStage(Enums::ModesTypes mode) {
    display->BeginStage({.mode = mode});
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("Game"));
    Logic().isSpecialReveal = false;
    Logic().isSidesReveal = false;
  }

  LogicManager& Logic() { return *LogicManager::Instance(); }
  Player& ThePlayer() { return *Logic().player; }
  AIManager& Crowd() { return *Logic().aiManager; }
  [[nodiscard]] double Now() { return engine.GetTime().GameTimeExact(); }

  void Frame() { engine.RunFrame(kFrame); }
  // Runs frames until `done` holds (checked after each frame); false after `seconds`.
  bool RunUntil(const std::function<bool()>& done, double seconds = 120.0) {
    const double end = Now() + seconds;
    while (Now() < end) {
      Frame();
      if (done()) return true;
    }
    return false;
  }
  void RunFor(double seconds) {
    const double end = Now() + seconds - kFrame / 2;
    while (Now() < end)
      Frame();
  }
  // The choice of the current round is open to the player's tap.
  bool CanTap() {
    LogicManager& logic = Logic();
    return logic.IsPlayerCanChooseState() && !logic.isGameStarted && logic.isLoadingPlayersFinished;
  }

  // Puts recording publisher services in place of the local ones.
  RecordingPublisher& UseRecordingPublisher() {
    return static_cast<RecordingPublisher&>(
        engine.AddService<PublisherServices>(std::make_unique<RecordingPublisher>()));
  }
  // Waits for the choice of the current round and taps its correct door, or its first wrong
  // one; false when the choice did not open.
  bool Answer(bool right) {
    if (!RunUntil([&] { return CanTap(); })) return false;
    LogicManager& logic = Logic();
    const int round = logic.CurrentRoundID() - 1;
    const int door = right ? logic.GetCorrectAnswerByPhaseIndex(round)
                           : logic.GetWrongAnswersByPhaseIndex(round).at(0);
    logic.CheckStartOfPhaseFromPlayerByButton(door);
    return true;
  }

  // The analytics lines written so far.
  std::vector<std::string> AnalyticsLines() const {
    std::vector<std::string> result;
    std::ifstream file(_dataDir / "analytics.jsonl");
    for (std::string line; std::getline(file, line);)
      result.push_back(line);
    return result;
  }

 private:
  std::filesystem::path _dataDir;

 public:
  Engine engine;
  std::ostringstream lines;
  RecordingDisplay* display = nullptr;
  ContentLoader::Loaded content;
  bool withPlayer = false;
  double accuracy = 1.0;
};

}  // namespace qr::test
