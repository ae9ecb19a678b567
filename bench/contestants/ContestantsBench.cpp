#include <benchmark/benchmark.h>

#include "ContestantWorld.h"

namespace qr {
namespace {

// One frame of a stage with the player and 14 competitors running between their spots and the
// answer balls: the pawns' late-frame steering (path following, turning, flourish checks,
// walking animation) plus the agents' moves and the animators, as a match frame has them.
// Argument 1: the looks are worked out (poses, name tags), as for a window; 0: a headless run.
void BM_FrameWithFifteenPawnsFollowingPaths(benchmark::State& state) {
  test::ContestantWorld world;
  world.engine.SetLooksShown(state.range(0) != 0);
  world.logic->isWithCrazyWalkAnimations = true;
  std::vector<AI*> crowd;
  for (int i = 0; i < 14; ++i)
    crowd.push_back(&world.MakeCompetitor(i));
  int frame = 0;
  bool toBalls = true;
  for (auto _ : state) {
    if (frame % 120 == 0) {
      for (size_t i = 0; i < crowd.size(); ++i) {
        if (toBalls) {
          crowd[i]->SetNewTarget(world.BallPosition(static_cast<int>(i % 3)), false, 0.01f);
        } else {
          crowd[i]->ToStartLocation();
        }
      }
      if (toBalls) {
        world.player->SetNewTarget(world.BallPosition(1), false, 0.0f);
      } else {
        world.player->ToStartLocation();
      }
      toBalls = !toBalls;
    }
    world.engine.RunFrame(test::ContestantWorld::kFrame);
    ++frame;
  }
  state.SetItemsProcessed(state.iterations() * 15);
}
BENCHMARK(BM_FrameWithFifteenPawnsFollowingPaths)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Creating a crowd of 14 competitors: instantiating the pawn and model templates and giving each
// its identity (model, colour, name, walking style). The stage is set up outside the timing.
void BM_CreateCrowdOfFourteen(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<test::ContestantWorld>();
    state.ResumeTiming();
    for (int i = 0; i < 14; ++i)
      benchmark::DoNotOptimize(&world->MakeCompetitor(i));
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 14);
}
BENCHMARK(BM_CreateCrowdOfFourteen)->Unit(benchmark::kMicrosecond);

// The first crowd of a run: 14 competitors each wearing a different model, in a fresh world, so
// every model's parts are built once (the player's model aside) before they are shared.
void BM_CreateFirstCrowdOfFourteenModels(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<test::ContestantWorld>();
    state.ResumeTiming();
    for (int i = 0; i < 14; ++i)
      benchmark::DoNotOptimize(&world->MakeCompetitor(i, i));
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 14);
}
BENCHMARK(BM_CreateFirstCrowdOfFourteenModels)->Unit(benchmark::kMicrosecond);

// A crowd of 14 different models once the run has shown every model (as from the second stage
// on): creation only instantiates and recolours.
void BM_CreateLaterCrowdOfFourteenModels(benchmark::State& state) {
  test::ContestantWorld world;
  const auto crowd = [&world] {
    std::vector<AI*> made;
    for (int i = 0; i < 14; ++i)
      made.push_back(&world.MakeCompetitor(i, i));
    return made;
  };
  const auto remove = [&world](const std::vector<AI*>& made) {
    for (AI* ai : made)
      world.engine.Destroy(ai->gameObject());
    world.manager->aiList.clear();
    world.RunFrames(1);
  };
  remove(crowd());
  for (auto _ : state) {
    const std::vector<AI*> made = crowd();
    state.PauseTiming();
    remove(made);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 14);
}
BENCHMARK(BM_CreateLaterCrowdOfFourteenModels)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qr
