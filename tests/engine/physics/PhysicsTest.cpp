/*
 * Drives the physics service through whole engine frames and compares the results with values
 * worked out by hand. The fixture installs Physics and loads an empty scene; its helpers then add
 * pawns and a water volume, and RunFrames advances time. Trigger entries are gathered as text in
 * one shared vector, so a test checks their number, order and both names at once. Raycast tests
 * query the colliders directly, without running a frame.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

// Sixty frames make one second, so the 90 frames of the falling test are 1.5 s.
constexpr double kFrame = 1.0 / 60.0;

// Writes "<own name><<other name>" for every trigger entry reported to its object.
class EntryLog : public Component {
 public:
  // Keeps a reference, so the vector must outlive the component.
  explicit EntryLog(std::vector<std::string>& out) : _out(out) {}
  void OnTriggerEnter(GameObject& other) override {
    // The other object's layer follows a colon, as in "ocean<pawn:Default".
    _out.push_back(gameObject().Name() + "<" + other.Name() + ":" + other.Layer());
  }

 private:
  std::vector<std::string>& _out;
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : physics(Physics::Install(engine)) {
    // An empty scene is enough, but one must be active before Make can create objects in it.
    engine.Scenes().Register("Stage", [](Scene&) {});
    EXPECT_TRUE(engine.Scenes().LoadSceneNow("Stage"));
  }
  GameObject& Make(const std::string& name, const glm::vec3& at, const std::string& layer) {
    GameObject& object = engine.Scenes().ActiveScene().CreateGameObject(name);
    object.transform().SetPosition(at);
    object.SetLayer(layer);
    return object;
  }
  // A contestant: a kinematic body with a capsule, as the pawn template has.
  Rigidbody& MakePawn(const glm::vec3& at) {
    GameObject& pawn = Make("pawn", at, "Default");
    // The capsule's centre is 1 above the position the tests set, which matters when reading the
    // heights used against the water.
    pawn.AddComponent<CapsuleCollider>().SetCenter({0, 1, 0});
    Rigidbody& body = pawn.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    return body;
  }
  // The volume is 1 thick around y -1, so the water reaches from -1.5 to -0.5. It has no
  // Rigidbody, so entries depend on the other object having one.
  GameObject& MakeOcean() {
    GameObject& ocean = Make("ocean", {0, -1, 0}, "Ocean");
    auto& volume = ocean.AddComponent<BoxCollider>();
    volume.SetSize({100, 1, 100});
    volume.SetIsTrigger(true);
    return ocean;
  }
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i)
      engine.RunFrame(kFrame);
  }

  // Declared before the engine because members are destroyed in reverse order: logs living in the
  // scene refer to this vector. The engine likewise precedes the physics reference that is
  // obtained from it.
  std::vector<std::string> entries;
  Engine engine;
  Physics& physics;
};

TEST_F(PhysicsTest, AKinematicBodyStaysWhereItIs) {
  Rigidbody& body = MakePawn({3, 2, 1});
  // Gravity is turned on so that the kinematic flag alone is what holds the body still.
  body.SetUseGravity(true);
  RunFrames(60);
  EXPECT_EQ(body.transform().Position(), glm::vec3(3, 2, 1));
  EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
}

TEST_F(PhysicsTest, AfterTheSwitchABodyFallsUnderGravityAndLinearDrag) {
  const float drags[] = {0.0f, 0.002f, 0.5f, 100.0f};
  for (float drag : drags) {
    Rigidbody& body = MakePawn({0, 10, 0});
    body.SetDrag(drag);
    // Frames spent kinematic must not build up speed; the expected fall below starts from zero at
    // the switch.
    RunFrames(3);
    body.SetIsKinematic(false);
    body.SetUseGravity(true);
    float velocity = 0.0f;
    float height = 10.0f;
    const float dt = static_cast<float>(kFrame);
    for (int frame = 0; frame < 90; ++frame) {
      RunFrames(1);
      // The order is part of what is checked: gravity first, then drag, then the move with the new
      // velocity. With drag 100 the factor would be 1 - 100/60, about -0.67, and is held at 0, so
      // the body stays at rest; applying drag before gravity would leave it some speed.
      velocity = (velocity - 9.81f * dt) * std::max(0.0f, 1.0f - drag * dt);
      height += velocity * dt;
      // ASSERT stops at the first frame that departs from the expected motion, before the error
      // spreads to later ones.
      ASSERT_NEAR(body.Velocity().y, velocity, 1e-4f) << "drag " << drag << " frame " << frame;
      ASSERT_NEAR(body.transform().Position().y, height, 1e-3f) << "drag " << drag;
    }
    EXPECT_EQ(body.Velocity().x, 0.0f);
    if (drag == 0.0f) {
      EXPECT_NEAR(body.Velocity().y, -9.81f * 1.5f, 1e-3f);
    }
    if (drag == 100.0f) {
      EXPECT_EQ(body.Velocity().y, 0.0f);
    }
    // Removes this pawn and runs a frame before the next drag value starts another at the same
    // place.
    engine.Destroy(body.gameObject());
    RunFrames(1);
  }
}

TEST_F(PhysicsTest, AFallingBodyEntersTheOceanTriggerOnceAndBothSidesHearOfIt) {
  GameObject& ocean = MakeOcean();
  ocean.AddComponent<EntryLog>(entries);
  Rigidbody& body = MakePawn({0, 2, 0});
  body.gameObject().AddComponent<EntryLog>(entries);
  // Still kinematic and above the water, so nothing may be reported yet.
  RunFrames(10);
  EXPECT_TRUE(entries.empty());
  body.SetIsKinematic(false);
  body.SetUseGravity(true);
  // Two seconds of free fall without drag is about 19.6 units, which takes the pawn right through
  // the water and out below. One entry per side must result, the ocean's first.
  RunFrames(120);
  EXPECT_EQ(entries, (std::vector<std::string>{"ocean<pawn:Default", "pawn<ocean:Ocean"}));
}

TEST_F(PhysicsTest, ABodyLeavingAndEnteringAgainIsReportedAgain) {
  MakeOcean().AddComponent<EntryLog>(entries);
  Rigidbody& body = MakePawn({0, 5, 0});
  // -1 enters, -1.2 stays inside and adds nothing, the two frames at 5 are outside, and -0.9
  // enters again: two entries in all. The body is kinematic and moved by hand, so entries do not
  // depend on falling.
  const float heights[] = {-1.0f, -1.2f, 5.0f, 5.0f, -0.9f};
  for (float y : heights) {
    body.transform().SetPosition({0, y, 0});
    RunFrames(1);
  }
  EXPECT_EQ(entries, (std::vector<std::string>{"ocean<pawn:Default", "ocean<pawn:Default"}));
}

TEST_F(PhysicsTest, CollidersWithoutABodyReportNothing) {
  MakeOcean().AddComponent<EntryLog>(entries);
  // Placed at the centre of the water, so the two overlap; what is lacking is a Rigidbody on
  // either.
  GameObject& rock = Make("rock", {0, -1, 0}, "Default");
  rock.AddComponent<SphereCollider>();
  rock.AddComponent<EntryLog>(entries);
  RunFrames(3);
  EXPECT_TRUE(entries.empty());
}

// Leaves the scene the moment it touches water, as a pooled effect might.
class HidesOnEntry : public Component {
 public:
  void OnTriggerEnter(GameObject&) override { gameObject().SetActive(false); }
};

TEST_F(PhysicsTest, AHandlerThatDeactivatesItsObjectStopsTheRemainingCallsSafely) {
  MakeOcean().AddComponent<EntryLog>(entries);
  GameObject& first = MakePawn({0, -1, 0}).gameObject();
  // Added before the pawn's log, so the object is already inactive when the log's turn comes, and
  // the log must stay silent. The ocean's own entry remains.
  first.AddComponent<HidesOnEntry>();
  first.AddComponent<EntryLog>(entries);
  RunFrames(2);
  EXPECT_FALSE(first.ActiveSelf());
  EXPECT_EQ(entries, (std::vector<std::string>{"ocean<pawn:Default"}));
  // The ocean's box is left; the inactive pawn's capsule no longer counts.
  EXPECT_EQ(physics.ColliderCount(), 1u);
}

TEST_F(PhysicsTest, ARayHitsTheFirstBallOnTheBallLayerAndIgnoresOtherLayers) {
  GameObject& wall = Make("wall", {0, 1, 2}, "Default");
  wall.AddComponent<BoxCollider>().SetSize({4, 4, 0.5f});
  for (int i = 0; i < 3; ++i) {
    // Centres at z 5, 10 and 15, behind the wall at z 2.
    GameObject& ball = Make("ball" + std::to_string(i), {0, 1, 5.0f + 5.0f * i}, "Ball");
    ball.AddComponent<SphereCollider>().SetRadius(0.75f);
  }
  const Ray ray{{0, 1, -10}, {0, 0, 1}};

  const auto ball = physics.Raycast(ray, std::numeric_limits<float>::infinity(), "Ball");
  ASSERT_TRUE(ball.has_value());
  EXPECT_EQ(ball->gameObject().Name(), "ball0");
  // From z -10 to the near side of the first ball: 10 + 5 - 0.75 = 14.25.
  EXPECT_NEAR(ball->distance, 14.25f, 1e-4f);
  EXPECT_NEAR(ball->point.z, 4.25f, 1e-4f);
  EXPECT_NEAR(ball->normal.z, -1.0f, 1e-4f);

  const auto any = physics.Raycast(ray);
  ASSERT_TRUE(any.has_value());
  EXPECT_EQ(any->gameObject().Name(), "wall");
  // The wall is 0.5 thick around z 2, so its face is at 1.75, which is 11.75 from the start.
  EXPECT_NEAR(any->distance, 11.75f, 1e-4f);

  // Three misses: 14 stops short of 14.25, no collider is on the Ocean layer, and a ray at y 3
  // passes above balls that reach up to 1.75.
  EXPECT_FALSE(physics.Raycast(ray, 14.0f, "Ball").has_value());
  EXPECT_FALSE(physics.Raycast(ray, 100.0f, LayerMask::Of({"Ocean"})).has_value());
  EXPECT_FALSE(physics.Raycast({{0, 3, -10}, {0, 0, 1}}, 100.0f, "Ball").has_value());

  // A hidden ball is passed over; a ray starting inside a ball passes out of it.
  engine.Scenes().ActiveScene().Find("ball0")->SetActive(false);
  EXPECT_EQ(physics.Raycast(ray, 100.0f, "Ball")->gameObject().Name(), "ball1");
  // The ray starts at the centre of ball1, so that ball is not a hit and the next one ahead is.
  EXPECT_EQ(physics.Raycast({{0, 1, 10}, {0, 0, 1}}, 100.0f, "Ball")->gameObject().Name(), "ball2");
}

TEST_F(PhysicsTest, ARaycastCanPassOverTriggers) {
  MakeOcean();
  const Ray down{{0, 5, 0}, {0, -1, 0}};
  EXPECT_TRUE(physics.Raycast(down).has_value());
  // The last argument leaves triggers out, and the ocean is the sole collider here.
  EXPECT_FALSE(physics.Raycast(down, 100.0f, LayerMask::Everything(), false).has_value());
}

TEST_F(PhysicsTest, ColliderShapesFollowTheObjectsScaleAndRotation) {
  GameObject& box = Make("box", {0, 0, 0}, "Default");
  box.transform().SetLocalScale({2, 1, 1});
  box.transform().SetEulerAngles({0, 90, 0});
  box.AddComponent<BoxCollider>().SetSize({1, 1, 3});
  // Turned a quarter about Y: the 3-long side now lies along X, the doubled 1 along Z.
  EXPECT_NEAR(physics.Raycast({{-10, 0, 0}, {1, 0, 0}})->distance, 8.5f, 1e-4f);
  // Half of 3 from 10 leaves 8.5 along X, and half of the doubled 1 leaves 9 along Z.
  EXPECT_NEAR(physics.Raycast({{0, 0, -10}, {0, 0, 1}})->distance, 9.0f, 1e-4f);

  GameObject& capsule = Make("capsule", {20, 0, 0}, "Default");
  auto& shape = capsule.AddComponent<CapsuleCollider>();
  shape.SetRadius(0.5f);
  shape.SetHeight(4.0f);
  // The height includes the round ends: 4 in all puts the top at y 2, 8 below the start.
  EXPECT_NEAR(physics.Raycast({{20, 10, 0}, {0, -1, 0}})->distance, 8.0f, 1e-4f);
  // The straight side reaches up to y 1.5, so at 1.4 the ray meets the full radius: 20 - 0.5 - 10
  // = 9.5. Moved 0.6 sideways it passes outside the 0.5 radius.
  EXPECT_NEAR(physics.Raycast({{10, 1.4f, 0}, {1, 0, 0}})->distance, 9.5f, 1e-4f);
  EXPECT_FALSE(physics.Raycast({{10, 1.4f, 0.6f}, {1, 0, 0}}).has_value());
}

TEST(PhysicsInstallTest, CollidersMadeBeforeTheServiceJoinWhenItIsInstalled) {
  Engine engine;
  engine.Scenes().Register("Stage", [](Scene&) {});
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("Stage"));
  GameObject& ball = engine.Scenes().ActiveScene().CreateGameObject("ball");
  ball.SetLayer("Ball");
  ball.AddComponent<SphereCollider>();
  GameObject& hidden = engine.Scenes().ActiveScene().CreateGameObject("hidden");
  hidden.AddComponent<SphereCollider>();
  // Deactivated before the service exists, so it must not be counted when the colliders join.
  hidden.SetActive(false);
  Physics& physics = Physics::Install(engine);
  // A second Install hands back the same service instead of replacing it.
  EXPECT_EQ(&Physics::Install(engine), &physics);
  EXPECT_EQ(physics.ColliderCount(), 1u);
  EXPECT_TRUE(physics.Raycast({{0, 0, -5}, {0, 0, 1}}, 10.0f, "Ball").has_value());
}

}  // namespace
}  // namespace qr
