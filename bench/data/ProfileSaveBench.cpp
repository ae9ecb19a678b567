// One profile update with its atomic save (temporary file, flush to disk, rename), the cost every
// coin, star or cosmetic change pays on the main thread.
#include <filesystem>
#include <random>

#include <benchmark/benchmark.h>

#include "data/ContentCatalogue.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "data/SaveDataCodec.h"
#include "engine/core/Engine.h"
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
