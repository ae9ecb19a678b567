// The built-in player's tap on an answer ball, through the pointer, on a shipped game scene.
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/AutoplayDisplay.h"
#include "app/AutoplayPlayer.h"
#include "app/scenes/GameScenes.h"
#include "contestants/Inputs.h"
#include "contestants/Player.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "match/LogicManager.h"

namespace qr {
namespace {

constexpr double kFrame = 1.0 / 60.0;

std::vector<nlohmann::json> RoundLines(const std::string& text) {
  std::vector<nlohmann::json> rounds;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    nlohmann::json parsed = nlohmann::json::parse(line);
    if (parsed["event"] == "round") rounds.push_back(std::move(parsed));
  }
  return rounds;
}

// Plays the first rounds of the shipped beach stage with a player that answers by `ball` taps
// (chance 1) or never (0), and returns the round lines.
std::vector<nlohmann::json> PlayRounds(double ballTapChance) {
  // One folder per process: ctest runs the two cases side by side.
  const auto dataDir = std::filesystem::temp_directory_path() /
                       ("qr-autoplay-ball-tap-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dataDir);
  std::ostringstream out;
  {
    Engine engine(EngineSettings{.seed = 5, .dataDir = dataDir, .headless = true});
    (void)Input::Install(engine);
    engine.AddService<MatchDisplay>(std::make_unique<AutoplayDisplay>(out));
    EXPECT_TRUE(RegisterGameScenes(engine).Ok());
    EXPECT_TRUE(engine.Scenes().LoadSceneNow("GameSceneBeach"));
    LogicManager* logic = LogicManager::Instance();
    EXPECT_NE(logic, nullptr);
    if (!logic) return {};
    // The scene check names this reference when the scene builder leaves it unset; the tap
    // itself is what is tried here.
    if (logic->player) {
      if (auto* inputs = logic->player->gameObject().GetComponent<Inputs>();
          inputs && !inputs->logicManager) {
        inputs->logicManager = Ref<LogicManager>(*logic);
      }
    }
    (void)engine.Scenes()
        .ActiveScene()
        .CreateGameObject("AutoplayPlayer")
        .AddComponent<AutoplayPlayer>(AutoplayPlayer::Settings{
            .accuracy = 1.0, .seed = 3, .pressesButtons = true, .ballTapChance = ballTapChance});
    for (double t = 0.0; t < 120.0 && RoundLines(out.str()).size() < 2; t += kFrame)
      engine.RunFrame(kFrame);
  }
  std::filesystem::remove_all(dataDir);
  return RoundLines(out.str());
}

TEST(AutoplayBallTapTest, APlayerTappingTheBallAnswersThroughThePointerAndTheLineSaysSo) {
  const std::vector<nlohmann::json> rounds = PlayRounds(1.0);
  ASSERT_GE(rounds.size(), 2u);
  for (const nlohmann::json& round : rounds) {
    EXPECT_EQ(round["by"], "ball") << round.dump();
    EXPECT_EQ(round["answer"], round["correct"]) << round.dump();
  }
}

TEST(AutoplayBallTapTest, APlayerUsingTheButtonsSaysButton) {
  const std::vector<nlohmann::json> rounds = PlayRounds(0.0);
  ASSERT_GE(rounds.size(), 2u);
  for (const nlohmann::json& round : rounds)
    EXPECT_EQ(round["by"], "button") << round.dump();
}

}  // namespace
}  // namespace qr
