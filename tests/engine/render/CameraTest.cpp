/*
 * Checks how Camera maps world points to the screen and back, and how the main camera is chosen.
 * The fixture loads an empty scene with one 60 degree camera on a 720 by 1280 screen, so the view
 * axis lands on pixel (360, 640). Projection is first checked against known pixels, then by
 * sending points through WorldToScreenPoint and back through the two inverse methods. The last
 * test changes tag, activity and lifetime to see which camera Main returns.
 */
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

namespace qr {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.AddService(std::make_unique<Screen>(720, 1280));
    // The scene must be registered under this name before it can be loaded, and loaded before
    // ActiveScene can take the camera's object.
    engine.Scenes().Register("Test", [](Scene&) {});
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("Test"));
    GameObject& object = engine.Scenes().ActiveScene().CreateGameObject("Main Camera");
    camera = &object.AddComponent<Camera>();
    camera->fieldOfView = 60.0f;
  }

  Engine engine;
  // Refers to a component that belongs to the scene; it is set in SetUp and must not be used once
  // that object is destroyed.
  Camera* camera = nullptr;
};

// Subtracts the part of the offset that runs along the ray and measures what is left. The
// direction must have unit length. The ray is treated as an endless line, so a point behind the
// origin can also give zero.
float DistanceToRay(const Ray& ray, const glm::vec3& point) {
  const glm::vec3 toPoint = point - ray.origin;
  return glm::length(toPoint - ray.direction * glm::dot(toPoint, ray.direction));
}

TEST_F(CameraTest, PointsAheadProjectToTheCentreAndOffsetsKeepTheirSide) {
  camera->transform().SetPosition({0, 0, 0});
  const glm::vec3 ahead = camera->WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(ahead.x, 360.0f, 1e-3f);
  EXPECT_NEAR(ahead.y, 640.0f, 1e-3f);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
  // Right of the camera is +X; up is +Y and screen y grows downwards.
  const glm::vec3 rightUp = camera->WorldToScreenPoint({1, 1, 10});
  EXPECT_GT(rightUp.x, 360.0f);
  EXPECT_LT(rightUp.y, 640.0f);
  // At the top edge of a 60 degree vertical view: tan(30) * distance above the axis.
  const glm::vec3 top = camera->WorldToScreenPoint({0, 10.0f * std::tan(glm::radians(30.0f)), 10});
  // At distance 10 the top edge is 10 * tan(30) = 5.77 above the axis, which is row 0.
  EXPECT_NEAR(top.y, 0.0f, 1e-2f);
  // The z of a screen point is the signed distance ahead of the camera, so a point behind it is
  // told by a negative z.
  EXPECT_LT(camera->WorldToScreenPoint({0, 0, -5}).z, 0.0f);
}

TEST_F(CameraTest, AProjectedPointLiesOnTheRayCastBackThroughItsScreenPoint) {
  camera->transform().SetPosition({2.0f, 7.0f, -10.0f});
  // A moved and tilted camera brings both position and rotation into the round trip.
  camera->transform().LookAt({0.0f, 1.0f, 4.0f});
  const glm::vec3 points[] = {{0, 0, 0}, {3, 1, 5}, {-2, 4, 12}, {0.5f, -1, 2}, {-6, 0, 20}};
  for (const glm::vec3& p : points) {
    const glm::vec3 screen = camera->WorldToScreenPoint(p);
    ASSERT_GT(screen.z, 0.0f);
    const Ray ray = camera->ScreenPointToRay(screen);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // The allowed error grows with distance, because a small error in angle moves the ray further
    // off the farther it goes.
    EXPECT_LT(DistanceToRay(ray, p), 1e-3f * glm::distance(ray.origin, p));
    // DistanceToRay cannot tell ahead from behind, so the side is checked separately.
    EXPECT_GT(glm::dot(p - ray.origin, ray.direction), 0.0f);
    // The z kept from the projection supplies the depth that a pixel alone lacks, which lets the
    // exact point be recovered.
    const glm::vec3 back = camera->ScreenToWorldPoint(screen);
    EXPECT_LT(glm::distance(back, p), 1e-3f * screen.z);
  }
}

TEST_F(CameraTest, RaysThroughTheCornersSpanTheFieldOfView) {
  const Ray centre = camera->ScreenPointToRay(glm::vec2{360, 640});
  EXPECT_NEAR(glm::dot(centre.direction, glm::vec3(0, 0, 1)), 1.0f, 1e-5f);
  const Ray top = camera->ScreenPointToRay(glm::vec2{360, 0});
  // The field of view is the full vertical angle, so the top edge is half of 60 degrees from the
  // centre.
  EXPECT_NEAR(glm::degrees(std::acos(glm::dot(top.direction, centre.direction))), 30.0f, 1e-2f);
  EXPECT_GT(top.direction.y, 0.0f);
  const Ray left = camera->ScreenPointToRay(glm::vec2{0, 640});
  EXPECT_LT(left.direction.x, 0.0f);
}

TEST_F(CameraTest, TheTaggedCameraIsTheMainOneElseTheLowestDepth) {
  GameObject& other = engine.Scenes().ActiveScene().CreateGameObject("Other");
  auto& second = other.AddComponent<Camera>();
  // A depth of -1 ranks this camera before the fixture's one while neither is tagged.
  second.depth = -1;
  EXPECT_EQ(Camera::Main(engine), &second);
  camera->gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(engine), camera);
  // An inactive camera is passed over even when it carries the tag.
  camera->gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(engine), &second);
  // Back in play, and gone for good once its object is destroyed.
  camera->gameObject().SetActive(true);
  EXPECT_EQ(Camera::Main(engine), camera);
  engine.Scenes().ActiveScene().Find("Main Camera")->SetActive(true);
  Camera& tagged = *camera;
  tagged.gameObject().GetEngine().Destroy(tagged.gameObject());
  // The result is read after a whole frame, so the check holds whether Destroy acts at once or
  // later in the frame. The pointer and reference to the old camera are not touched after this.
  engine.RunFrame(1.0 / 60.0);
  EXPECT_EQ(Camera::Main(engine), &second);
}

}  // namespace
}  // namespace qr
