/*
 * Times a physics step and a layer-filtered raycast on a stage put together from colliders in
 * code. Each benchmark builds its own Stage, whose constructor installs the physics, loads an
 * empty scene and fills it, so none of that is timed.
 */
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace qr {
namespace {

// A 4-door stage's physics: the ocean trigger, four answer balls, door boxes and 15 contestants,
// half of them falling.
struct Stage {
  Stage() : physics(Physics::Install(engine)) {
    engine.Scenes().Register("Stage", [](Scene&) {});
    (void)engine.Scenes().LoadSceneNow("Stage");
    Scene& scene = engine.Scenes().ActiveScene();
    GameObject& ocean = scene.CreateGameObject("ocean");
    ocean.SetLayer("Ocean");
    ocean.transform().SetPosition({0, -1, 0});
    auto& volume = ocean.AddComponent<BoxCollider>();
    volume.SetSize({200, 1, 200});
    volume.SetIsTrigger(true);
    for (int i = 0; i < 4; ++i) {
      // Centres at x -11.25, -3.75, 3.75 and 11.25, each shared by a ball and the door 8 units
      // behind it.
      const float x = -11.25f + 7.5f * i;
      GameObject& ball = scene.CreateGameObject("ball" + std::to_string(i));
      ball.SetLayer("Ball");
      ball.transform().SetPosition({x, 1.5f, 30});
      ball.AddComponent<SphereCollider>().SetRadius(1.0f);
      GameObject& door = scene.CreateGameObject("door" + std::to_string(i));
      door.transform().SetPosition({x, 1.5f, 38});
      door.AddComponent<BoxCollider>().SetSize({5, 3, 0.3f});
    }
    for (int i = 0; i < 15; ++i) {
      GameObject& pawn = scene.CreateGameObject("pawn");
      pawn.transform().SetPosition({-12.0f + 1.7f * i, 0, 10});
      pawn.AddComponent<CapsuleCollider>().SetCenter({0, 1, 0});
      auto& body = pawn.AddComponent<Rigidbody>();
      // Even numbers are kinematic, which makes 8 held bodies and 7 that the simulation moves.
      body.SetIsKinematic(i % 2 == 0);
      body.SetDrag(0.002f);
    }
  }
  // Declared before physics, because members are initialised in this order and Install needs a
  // live engine.
  Engine engine;
  Physics& physics;
};

void BM_PhysicsStep15Bodies(benchmark::State& state) {
  Stage stage;
  for (auto _ : state)
    stage.physics.Step(1.0f / 60.0f);
}
BENCHMARK(BM_PhysicsStep15Bodies)->Unit(benchmark::kMicrosecond);

void BM_RaycastOnBallLayer(benchmark::State& state) {
  Stage stage;
  // Aimed at ball 2: from (3.75, 12, 0) the direction (0, -10.5, 30) leads to its centre at (3.75,
  // 1.5, 30), about 31.8 units away.
  const Ray ray{{3.75f, 12, 0}, glm::normalize(glm::vec3(0, -10.5f, 30))};
  for (auto _ : state) {
    auto hit = stage.physics.Raycast(ray, 1000.0f, "Ball");
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_RaycastOnBallLayer);

}  // namespace
}  // namespace qr
