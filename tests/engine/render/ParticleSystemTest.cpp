/*
 * Checks the life of a ParticleSystem: bursts, ageing, fading, gravity, stopping and repeatable
 * randomness. The fixture loads an empty scene, and Make adds a system on an object of its own.
 * Time moves only through direct calls to Simulate, never through engine frames, so each count can
 * be worked out from burst times and lifetimes.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"

namespace qr {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Scenes().Register("Test", [](Scene&) {});
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("Test"));
  }
  ParticleSystem& Make(ParticleSettings settings) {
    return engine.Scenes().ActiveScene().CreateGameObject("Effect").AddComponent<ParticleSystem>(
        std::move(settings));
  }
  Engine engine;
};

// Ten particles at 0 s and five at 0.4 s, each living exactly 0.5 s because both ends of the
// lifetime range are equal. Alpha falls in a straight line from 1 to 0 over that life.
ParticleSettings Short() {
  ParticleSettings s;
  // Keeps the system idle until the test calls Play, so time zero is known.
  s.playOnAwake = false;
  s.duration = 1.0f;
  s.startLifetime = {0.5f, 0.5f};
  s.bursts = {{0.0f, 10}, {0.4f, 5}};
  s.colorOverLifetime = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
  return s;
}

TEST_F(ParticleSystemTest, PlayFiresBurstsOnTimeAndTheSystemStopsWhenTheLastParticleDies) {
  ParticleSystem& system = Make(Short());
  EXPECT_FALSE(system.IsPlaying());
  system.Play();
  EXPECT_TRUE(system.IsPlaying());
  // The burst at time zero is emitted by Play itself, before any time has passed.
  EXPECT_EQ(system.ParticleCount(), 10);
  system.Simulate(0.3f);
  EXPECT_EQ(system.ParticleCount(), 10);
  system.Simulate(0.15f);  // 0.45 s: the second burst
  EXPECT_EQ(system.ParticleCount(), 15);
  system.Simulate(0.1f);  // the first ten are 0.55 s old
  EXPECT_EQ(system.ParticleCount(), 5);
  // The clock reaches 1.05 s. The second burst has died by about 0.95 s and the duration of 1 s is
  // over, so nothing is left to emit or to draw.
  system.Simulate(0.5f);
  EXPECT_EQ(system.ParticleCount(), 0);
  EXPECT_FALSE(system.IsPlaying());
}

TEST_F(ParticleSystemTest, ColoursFadeOverTheLifetimeAndGravityPullsDown) {
  ParticleSettings s = Short();
  // With no starting speed, any downward velocity must come from gravity.
  s.startSpeed = {0.0f, 0.0f};
  s.gravityModifier = 1.0f;
  ParticleSystem& system = Make(s);
  system.Play();
  system.Simulate(0.25f);
  for (const Particle& p : system.Particles()) {
    // After 0.25 s of a 0.5 s life the alpha is halfway from 1 to 0.
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
    EXPECT_LT(p.velocity.y, 0.0f);
  }
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndStopWithClearRemovesTheParticles) {
  ParticleSettings s = Short();
  s.looping = true;
  s.rateOverTime = 100.0f;
  ParticleSystem& system = Make(s);
  system.Play();
  system.Simulate(0.1f);
  const int alive = system.ParticleCount();
  // The burst gives 10, and a rate of 100 per second adds about 10 more in 0.1 s.
  EXPECT_GT(alive, 10);
  system.Stop();
  EXPECT_FALSE(system.IsPlaying());
  system.Simulate(0.1f);
  // Living particles remain after Stop but no new ones appear, so the count may stay level or
  // fall, not rise.
  EXPECT_LE(system.ParticleCount(), alive);
  system.Stop(true);
  EXPECT_EQ(system.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
  ParticleSettings s = ParticleSettings::Confetti();
  s.playOnAwake = false;
  s.seed = 42;
  ParticleSystem& a = Make(s);
  ParticleSystem& b = Make(s);
  a.Play();
  b.Play();
  a.Simulate(0.5f);
  b.Simulate(0.5f);
  // Equal counts are required first because the loop indexes both lists.
  ASSERT_EQ(a.ParticleCount(), b.ParticleCount());
  for (int i = 0; i < a.ParticleCount(); ++i) {
    // Positions are compared exactly: the same seed and the same time step must repeat the same
    // arithmetic.
    EXPECT_EQ(a.Particles()[i].position, b.Particles()[i].position);
  }
}

}  // namespace
}  // namespace qr
