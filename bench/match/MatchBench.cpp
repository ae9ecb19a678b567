/*
 * Times league stages played through the real engine loop without a window, once frame by frame
 * and once as whole stages. A StageRun sets up the services, the content and the objects that
 * outlive a scene change; StartStage() then loads a new match scene, as often as needed, on the
 * same engine. The benchmarks run frames themselves and ask the display whether the stage has
 * ended.
 */
#include <sstream>

#include <benchmark/benchmark.h>

#include "app/AutoplayDisplay.h"
#include "app/AutoplayPlayer.h"
#include "app/AutoplayScene.h"
#include "app/CommandLineOptions.h"
#include "app/GameServices.h"
#include "contestants/AIManager.h"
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

namespace qr {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A headless league stage on the test content with the built-in player, through the real frame
// loop.
class StageRun {
 public:
  StageRun()
      : _dataDir(std::filesystem::path(QR_BINARY_DIR) / "bench" / "match-data"),
        engine(EngineSettings{.seed = 1, .dataDir = _dataDir, .headless = true}) {
    // Clears what an earlier run saved, so each StageRun begins with an empty data folder. It has
    // to come before the GameManager below, which is given this folder.
    std::filesystem::remove_all(_dataDir);
    std::filesystem::create_directories(_dataDir);
    CommandLineOptions options;
    options.dataDir = _dataDir;
    (void)InstallGameServices(engine, options);
    // The engine owns the display; this pointer is borrowed so that the benchmarks can call
    // BeginStage() and StageEnded(). The cast holds because the service just added is an
    // AutoplayDisplay.
    display = &static_cast<AutoplayDisplay&>(
        engine.AddService<MatchDisplay>(std::make_unique<AutoplayDisplay>(lines)));
    content = ContentLoader::Load(ContentLocation::FromFolder(std::filesystem::path(QR_SOURCE_DIR) /
                                                              "tests" / "fixtures" / "content"));
    AutoplayScene::RegisterTemplates(engine);
    engine.Scenes().Register("Boot", [](Scene&) {});
    engine.Scenes().Register("Game", [](Scene& scene) {
      AutoplayScene::Build(scene);
      (void)scene.CreateGameObject("Bot").AddComponent<AutoplayPlayer>(1.0, 3);
    });
    (void)engine.Scenes().LoadSceneNow("Boot");
    GameObject& kept = engine.Scenes().ActiveScene().CreateGameObject("Kept");
    // The managers sit on an object kept across scene loads, so loading "Game" again for the next
    // stage does not require creating them again.
    engine.Scenes().DontDestroyOnLoad(kept);
    (void)kept.AddComponent<ABTestManager>();
    (void)kept.AddComponent<GameDatabase>(content.catalogue);
    (void)kept.AddComponent<GameManager>(
        GameManager::Setup{.store = content.catalogue.store, .dataDir = _dataDir});
    (void)kept.AddComponent<FirebaseEventsManager>();
  }

  void StartStage() {
    GameDatabase::Instance()->SetCurrentModeType(Enums::ModesTypes::LeaguesMode);
    // Comes before the load, so the display is told of the new stage before any of its objects
    // exist.
    display->BeginStage({});
    (void)engine.Scenes().LoadSceneNow("Game");
  }

 private:
  // Declared ahead of the engine because members are initialised in declaration order and the
  // engine's settings take this path.
  std::filesystem::path _dataDir;

 public:
  Engine engine;
  std::ostringstream lines;
  AutoplayDisplay* display = nullptr;
  ContentLoader::Loaded content;
};

// One frame of a league round with the full crowd of 14 competitors on the stage.
void BM_LeagueStageFrameWith14Competitors(benchmark::State& state) {
  StageRun run;
  run.StartStage();
  // Until the crowd is complete and the first choice is open.
  while (LogicManager::Instance()->aiManager->GetAIsLeftInGameCount() < 14 ||
         !LogicManager::Instance()->isLoadingPlayersFinished) {
    run.engine.RunFrame(kFrame);
    // Gives up after 30 s of game time, about 1800 frames, so a crowd that stays incomplete cannot
    // hang the benchmark. The counter below reports how many competitors were really there.
    if (run.engine.GetTime().GameTimeExact() > 30.0) break;
  }
  state.counters["competitors"] =
      static_cast<double>(LogicManager::Instance()->aiManager->GetAIsLeftInGameCount());
  for (auto _ : state) {
    run.engine.RunFrame(kFrame);
    if (run.display->StageEnded()) {
      state.PauseTiming();
      // Loading the next stage is kept out of the timing, so that it does not inflate the average
      // frame.
      run.StartStage();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_LeagueStageFrameWith14Competitors)->Unit(benchmark::kMicrosecond);

// A whole league stage headless; reports seconds of game time per second of wall time.
void BM_WholeLeagueStage(benchmark::State& state) {
  StageRun run;
  double gameSeconds = 0.0;
  for (auto _ : state) {
    // One engine plays all the stages, so a stage's length is taken as the difference between two
    // clock readings.
    const double start = run.engine.GetTime().GameTimeExact();
    run.StartStage();
    // Relies on StartStage() having left StageEnded() false; otherwise the iteration would run no
    // frame at all.
    while (!run.display->StageEnded())
      run.engine.RunFrame(kFrame);
    gameSeconds += run.engine.GetTime().GameTimeExact() - start;
  }
  // kIsRate divides the total by the measured time: 90 game seconds simulated in 0.5 s would show
  // as 180.
  state.counters["game_s_per_wall_s"] =
      benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["game_s_per_stage"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeLeagueStage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qr
