/*
 * Checks what FrameBuilder::Build gathers from a scene into a RenderFrame: sorted mesh lists,
 * shadow casters, sky and fog settings, and particle vertices. The fixture loads an empty scene
 * with an untouched camera, which looks along +Z from the origin, so an object's z is its depth.
 * Each test adds objects, calls Build and reads the shared frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"

namespace qr {
namespace {

class FrameBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Scenes().Register("Test", [](Scene&) {});
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("Test"));
    scene().CreateGameObject("Main Camera").AddComponent<Camera>();
  }
  Scene& scene() { return engine.Scenes().ActiveScene(); }
  // Places a cube with the given material and returns its renderer, so that a test can still
  // change it before Build. All the cubes share one mesh.
  MeshRenderer& Add(const char* name, const glm::vec3& at, Material material) {
    GameObject& object = scene().CreateGameObject(name);
    object.transform().SetPosition(at);
    return object.AddComponent<MeshRenderer>(cube, std::move(material));
  }

  Engine engine;
  std::shared_ptr<const Mesh> cube = MeshFactory::Box();
  // Reused when a test builds twice, so the second Build must replace what the first one left.
  RenderFrame frame;
};

TEST_F(FrameBuilderTest, SortsVisibleMeshesIntoOpaqueAndFarToNearTransparentAndCullsTheRest) {
  // This material becomes transparent through its explicit queue, while the mask below is
  // transparent through its shader.
  Add("near glass", {0, 0, 5}, [] {
    Material m("Unlit");
    m.SetRenderQueue(Material::kQueueTransparent);
    return m;
  }());
  Add("far mask", {0, 0, 20}, Material("PictureMask"));
  Add("solid", {1, 0, 8}, Material("Standard"));
  MeshRenderer& behind = Add("behind", {0, 0, -10}, Material("Standard"));
  // Without this the cube might be kept for the shadow pass instead of being counted as culled.
  behind.castShadows = false;
  Add("hidden", {0, 0, 6}, Material("Standard")).gameObject().SetActive(false);

  FrameBuilder::Build(engine, 720, 1280, frame);
  ASSERT_TRUE(frame.hasCamera);
  ASSERT_EQ(frame.opaque.size(), 1u);
  // Depth runs along the view axis: the solid at (1, 0, 8) gives 8, not its straight distance of
  // 8.06.
  EXPECT_FLOAT_EQ(frame.opaque[0].depth, 8.0f);
  ASSERT_EQ(frame.transparent.size(), 2u);
  // Farther surfaces come first so that nearer ones blend over them.
  EXPECT_GT(frame.transparent[0].depth, frame.transparent[1].depth);
  // Only the cube behind the camera counts; the inactive one is not a candidate at all.
  EXPECT_EQ(frame.culled, 1);
}

TEST_F(FrameBuilderTest, AnOffscreenCasterStaysForTheShadowPassOnly) {
  scene().CreateGameObject("Sun").AddComponent<Light>();
  Add("behind", {0, 0, -10}, Material("Standard"));
  FrameBuilder::Build(engine, 720, 1280, frame);
  ASSERT_EQ(frame.opaque.size(), 1u);
  // The caster shares the opaque list with visible meshes, so the flag is what tells the colour
  // pass to leave it out. Its shadow could still fall into view.
  EXPECT_FALSE(frame.opaque[0].visible);
  EXPECT_TRUE(frame.opaque[0].castShadows);
  EXPECT_TRUE(frame.shadows);
}

TEST_F(FrameBuilderTest, TakesSkyFogAndAmbientFromTheScenesRenderSettings) {
  auto& settings = scene().CreateGameObject("Settings").AddComponent<RenderSettings>();
  settings.SetSkybox(Material("Sky"));
  settings.fog = true;
  settings.fogMode = RenderSettings::FogMode::Linear;
  settings.ambientSkyColor = {0.1f, 0.2f, 0.3f};
  FrameBuilder::Build(engine, 720, 1280, frame);
  ASSERT_NE(frame.sky, nullptr);
  EXPECT_EQ(frame.sky->ShaderName(), "Sky");
  EXPECT_EQ(frame.fogMode, 1);
  EXPECT_EQ(frame.ambientSky, glm::vec3(0.1f, 0.2f, 0.3f));
  // The scene still has its skybox, but a camera that clears to a solid colour must get no sky,
  // and the pointer from the earlier Build must be reset.
  Camera::Main(engine)->clearFlags = Camera::ClearFlags::SolidColor;
  FrameBuilder::Build(engine, 720, 1280, frame);
  EXPECT_EQ(frame.sky, nullptr);
}

TEST_F(FrameBuilderTest, ParticlesBecomeTwoTrianglesEach) {
  ParticleSettings settings = ParticleSettings::Poof();
  // One burst at time zero makes the count exact: Play alone emits the seven particles, with no
  // simulation step.
  settings.bursts = {{0.0f, 7}};
  GameObject& object = scene().CreateGameObject("Poof");
  object.transform().SetPosition({0, 0, 5});
  object.AddComponent<ParticleSystem>(settings).Play();
  FrameBuilder::Build(engine, 720, 1280, frame);
  ASSERT_EQ(frame.particleBatches.size(), 1u);
  // Two triangles of three vertices make 6 per particle, so 7 particles give 42.
  EXPECT_EQ(frame.particleBatches[0].vertexCount, 7u * 6u);
  EXPECT_EQ(frame.particleVertices.size(), 7u * 6u);
}

TEST_F(FrameBuilderTest, WithoutACameraTheFrameIsEmpty) {
  Camera::Main(engine)->gameObject().SetActive(false);
  // Lies where the camera would see it, so an empty list can only come from the camera being
  // inactive.
  Add("solid", {0, 0, 5}, Material("Standard"));
  FrameBuilder::Build(engine, 720, 1280, frame);
  EXPECT_FALSE(frame.hasCamera);
  EXPECT_TRUE(frame.opaque.empty());
}

}  // namespace
}  // namespace qr
