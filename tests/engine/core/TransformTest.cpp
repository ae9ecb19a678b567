/*
 * Checks transform hierarchies: how local values combine into world ones, what reparenting
 * preserves, how Euler angles convert, and how lookup, sibling order and activity follow the tree.
 * The fixture loads an empty scene and Make adds objects to it, below a parent if one is given.
 * Vectors are compared within 1e-4 per component, since composed rotations carry rounding error.
 */
#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace qr {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
      << expected.y << ", " << expected.z << ")";
}

class TransformTest : public ::testing::Test {
 protected:
  TransformTest() {
    engine.Scenes().Register("T", [](Scene&) {});
    EXPECT_TRUE(engine.Scenes().LoadSceneNow("T"));
  }
  GameObject& Make(const char* name, Transform* parent = nullptr) {
    return engine.Scenes().ActiveScene().CreateGameObject(name, parent);
  }
  Engine engine;
};

TEST_F(TransformTest, WorldValuesComposeThroughTheParentChain) {
  Transform& parent = Make("parent").transform();
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  Transform& child = Make("child", &parent).transform();
  child.SetLocalPosition({0, 0, 1});
  // +Z turned 90 degrees about Y points to +X; scaled by 2.
  ExpectNear(child.Position(), {12, 0, 0});
  ExpectNear(child.Forward(), {1, 0, 0});
  ExpectNear(child.LossyScale(), {2, 2, 2});
  // Writing a world position solves for the local one: 5 above the parent, divided by its scale of
  // 2, gives 2.5, and the turn about Y leaves that unchanged.
  child.SetPosition({10, 5, 0});
  ExpectNear(child.LocalPosition(), {0, 2.5f, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementUnlessAskedNotTo) {
  Transform& a = Make("a").transform();
  a.SetLocalPosition({1, 2, 3});
  Transform& b = Make("b").transform();
  b.SetLocalPosition({5, 0, 0});
  ASSERT_TRUE(b.SetParent(&a));
  ExpectNear(b.Position(), {5, 0, 0});
  ExpectNear(b.LocalPosition(), {4, -2, -3});
  // With false the local values stay as they are, so (4, -2, -3) now reads as the world position.
  ASSERT_TRUE(b.SetParent(nullptr, false));
  ExpectNear(b.Position(), {4, -2, -3});
  EXPECT_FALSE(a.SetParent(&a));
  ASSERT_TRUE(b.SetParent(&a));
  EXPECT_FALSE(a.SetParent(&b)) << "a parent cannot become its own descendant's child";
}

TEST_F(TransformTest, EulerAnglesRoundTripInDegrees) {
  const glm::vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {10, 200, 350}, {0, 270, 0}};
  for (const glm::vec3& degrees : cases) {
    const glm::quat q = Transform::EulerToQuat(degrees);
    const glm::quat back = Transform::EulerToQuat(Transform::QuatToEuler(q));
    // The quaternions q and -q are the same rotation, hence the absolute value. Comparing angles
    // would be too strict, as different triples can describe one rotation.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f);
  }
  ExpectNear(Transform::QuatToEuler(Transform::EulerToQuat({30, 45, 60})), {30, 45, 60});
}

TEST_F(TransformTest, ChildrenAreFoundByPathAndOrderedBySibling) {
  Transform& root = Make("root").transform();
  Transform& first = Make("first", &root).transform();
  Make("second", &root);
  Make("leaf", &first);
  ASSERT_NE(root.Find("first/leaf"), nullptr);
  EXPECT_EQ(root.Find("missing"), nullptr);
  first.SetAsLastSibling();
  EXPECT_EQ(root.GetChild(1), &first);
  EXPECT_EQ(first.SiblingIndex(), 1);
  // Root has two children, so index 5 is out of range and gives null.
  EXPECT_EQ(root.GetChild(5), nullptr);
}

TEST_F(TransformTest, DeactivatingAParentDeactivatesTheHierarchyBelow) {
  GameObject& parent = Make("parent");
  GameObject& child = Make("child", &parent.transform());
  parent.SetActive(false);
  // The child's own flag stays set and only its effective state follows the parent, so detaching
  // it is enough to make it active again.
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  child.transform().SetParent(nullptr);
  EXPECT_TRUE(child.ActiveInHierarchy());
}

}  // namespace
}  // namespace qr
