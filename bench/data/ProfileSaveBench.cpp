// One profile update with its atomic save (temporary file, flush to disk, rename), the cost every
// coin, star or cosmetic change made outside a frame pays on the main thread; and a frame of
// several updates, whose saves go to disk together at its end.
#include <filesystem>
#include <functional>
#include <random>

#include <benchmark/benchmark.h>

#include "data/ContentCatalogue.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "data/SaveDataCodec.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace qr {
namespace {

class BenchWorld {
 public:
  explicit BenchWorld(const std::filesystem::path& dir)
      : _engine(EngineSettings{.seed = 1, .dataDir = dir, .headless = true}) {
    _engine.Scenes().Register("Main", [](Scene&) {});
    (void)_engine.Scenes().LoadSceneNow("Main");
    Scene& scene = _engine.Scenes().ActiveScene();
    scene.CreateGameObject("GameDatabase").AddComponent<GameDatabase>(ContentCatalogue{});
    _gm = &scene.CreateGameObject("GameManager").AddComponent<GameManager>(GameManager::Setup{});
  }
  GameManager& Gm() { return *_gm; }
  Engine& GetEngine() { return _engine; }
  qr::Scene& ActiveScene() { return _engine.Scenes().ActiveScene(); }

 private:
  Engine _engine;
  GameManager* _gm = nullptr;
};

std::filesystem::path FreshDir(const char* tag) {
  std::random_device device;
  auto dir = std::filesystem::temp_directory_path() /
             (std::string("qr-bench-") + tag + std::to_string(device()));
  std::filesystem::create_directories(dir);
  return dir;
}

void BM_AddCoinsWithAtomicSave(benchmark::State& state) {
  const auto dir = FreshDir("coins");
  {
    BenchWorld world(dir);
    std::vector<int> indexes(120);
    for (int i = 0; i < 120; ++i)
      indexes[static_cast<size_t>(i)] = i;
    world.Gm().UpdatePlayerCurrentLeagueIndexes(indexes);  // a league's worth of saved order
    for (auto _ : state)
      world.Gm().AddPlayerCoins(1);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AddCoinsWithAtomicSave)->Unit(benchmark::kMicrosecond);

void BM_CosmeticsUpdateWithAtomicSave(benchmark::State& state) {
  const auto dir = FreshDir("cosmetics");
  {
    BenchWorld world(dir);
    bool sound = false;
    for (auto _ : state) {
      world.Gm().UpdateIsSoundActive(sound);
      sound = !sound;
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CosmeticsUpdateWithAtomicSave)->Unit(benchmark::kMicrosecond);

// Runs a step from its Update: work done inside a frame.
class FrameStep : public Component {
 public:
  std::function<void()> step;
  void Update() override {
    if (step) step();
  }
};

// A stage's end as the game has it: coins, stars, the completed stage and a cosmetic change in
// one frame, each an update that asks for a save. The frame writes each file once at its end.
void BM_FrameOfUpdatesSavedAtItsEnd(benchmark::State& state) {
  const auto dir = FreshDir("frame");
  {
    BenchWorld world(dir);
    GameManager& gm = world.Gm();
    bool sound = false;
    world.ActiveScene().CreateGameObject("Step").AddComponent<FrameStep>().step = [&] {
      gm.AddPlayerCoins(10);
      gm.AddPlayerStars(1);
      gm.UpdatePlayerCompletedStageIndex(2);
      gm.UpdateIsSoundActive(sound);
      sound = !sound;
    };
    for (auto _ : state)
      world.GetEngine().RunFrame(1.0 / 60.0);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameOfUpdatesSavedAtItsEnd)->Unit(benchmark::kMicrosecond);

// The encoding alone, to tell the format's cost from the disk's.
void BM_EncodeProgressRecord(benchmark::State& state) {
  SaveData data;
  data.currentLeagueSavedIndexes = std::vector<int32_t>(120, 7);
  for (auto _ : state)
    benchmark::DoNotOptimize(SaveDataCodec::Encode(data));
}
BENCHMARK(BM_EncodeProgressRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qr
