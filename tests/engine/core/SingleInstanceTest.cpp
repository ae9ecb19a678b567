#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SingleInstance.h"

namespace qr {
namespace {

class Manager : public Component, public SingleInstance<Manager> {
 public:
  int updates = 0;
  bool claimed = false;
  void Awake() override { claimed = ClaimInstance(*this); }
  void Update() override { ++updates; }
};

// Each load of "Menu" brings a Manager, as a scene with the manager placed in it would.
void BuildMenu(Scene& scene) {
  scene.CreateGameObject("Manager").AddComponent<Manager>();
}

TEST(SingleInstanceTest, ALaterDuplicateRemovesItselfAndTheFirstKeepsRunningAcrossLoads) {
  Engine engine;
  engine.Scenes().Register("Menu", BuildMenu);
  engine.Scenes().Register("Game", [](Scene&) {});
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("Menu"));
  Manager* first = Manager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->claimed);
  Ref<Manager> firstRef(*first);

  ASSERT_TRUE(engine.Scenes().LoadScene("Game"));
  engine.RunFrame(1.0 / 60);
  ASSERT_TRUE(engine.Scenes().LoadScene("Menu"));
  engine.RunFrame(1.0 / 60);
  // The reloaded menu brought a second manager; it refused itself and is gone after a frame.
  engine.RunFrame(1.0 / 60);
  EXPECT_TRUE(firstRef);
  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_EQ(engine.Scenes().ActiveScene().FindObjectOfType<Manager>(), nullptr);
  EXPECT_EQ(first->updates, 3);
}

TEST(SingleInstanceTest, TheInstanceIsClearedWhenItsEngineGoes) {
  {
    Engine engine;
    engine.Scenes().Register("Menu", BuildMenu);
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("Menu"));
    EXPECT_NE(Manager::Instance(), nullptr);
  }
  EXPECT_EQ(Manager::Instance(), nullptr);
}

}  // namespace
}  // namespace qr
