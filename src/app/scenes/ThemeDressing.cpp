/*
 * Turns a list of prop placements into scene objects assembled from procedural meshes. Build makes
 * one root, then a holder per placement that carries position, yaw and scale, and passes that
 * holder to BuildProp. BuildProp chooses a branch by the kind string and hangs the parts under the
 * holder, so part offsets are local to it. The seed varies details such as shape, colour or
 * height, and no state is kept here between calls.
 */
#include "app/scenes/ThemeDressing.h"

#include <glm/vec3.hpp>

#include "app/scenes/SceneParts.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PropMeshes.h"

namespace qr {

namespace {

// Wraps the seed onto the list, so seed 6 with four colours gives index 2. The cast makes a
// negative seed a large unsigned value, which keeps the index in range. The list must not be
// empty, since its size is the divisor.
glm::vec3 Pick(int seed, std::initializer_list<glm::vec3> colors) {
  return *(colors.begin() + static_cast<size_t>(seed) % colors.size());
}

// Emission is the base colour at 80 percent, so {1.0, 0.45, 0.1} emits {0.8, 0.36, 0.08}.
Material Glow(const glm::vec3& color, const char* name) {
  Material material = SceneParts::Lit(color, name, 0.2f);
  material.SetColor("_EmissionColor", glm::vec4(color * 0.8f, 1.0f));
  return material;
}

// Kinds are matched by exact, case-sensitive comparison. Upright parts are often raised by half
// their height to stand on the holder's origin: the obsidian spike is 3.2 high and sits at y 1.6.
void BuildProp(Scene& scene, Transform& t, const std::string& kind, int seed) {
  const auto u = static_cast<uint32_t>(seed);
  if (kind == "palm") {
    SceneParts::Place(scene, "Palm", PropMeshes::PalmTree(u),
                      SceneParts::Lit(glm::vec3{1.0f}, "M_Palm", 0.1f), {}, {}, &t);
  } else if (kind == "rock") {
    SceneParts::Place(scene, "Rock", PropMeshes::Rock(u),
                      SceneParts::Lit(glm::vec3{1.0f}, "M_Rock", 0.1f), {}, {}, &t);
  } else if (kind == "shell") {
    // The scale flattens only this part, not the holder: radius 0.35 becomes about 0.16 in height
    // and 0.42 along z.
    SceneParts::Place(scene, "Shell", MeshFactory::IcoSphere(0.35f, 1),
                      SceneParts::Lit({1.0f, 0.72f, 0.70f}, "M_Shell", 0.6f), {0, 0.1f, 0}, {}, &t)
        .transform()
        .SetLocalScale({1.0f, 0.45f, 1.2f});
  } else if (kind == "volcanoRock") {
    // The rock colour goes into the mesh and the material stays white. The 2.2 multiplies with the
    // holder's scale, so a placement scale of 0.5 gives 1.1.
    SceneParts::Place(scene, "VolcanoRock", PropMeshes::Rock(u, {0.22f, 0.18f, 0.18f, 1.0f}),
                      SceneParts::Lit(glm::vec3{1.0f}, "M_VolcanoRock", 0.05f), {}, {}, &t)
        .transform()
        .SetLocalScale(glm::vec3{2.2f});
  } else if (kind == "obsidian") {
    SceneParts::Place(scene, "Obsidian", MeshFactory::Cylinder(0.9f, 0.1f, 3.2f, 5),
                      SceneParts::Lit({0.10f, 0.08f, 0.12f}, "M_Obsidian", 0.8f), {0, 1.6f, 0}, {},
                      &t);
  } else if (kind == "ember") {
    SceneParts::Place(scene, "Ember", MeshFactory::IcoSphere(0.3f, 1),
                      Glow({1.0f, 0.45f, 0.1f}, "M_Ember"), {0, 0.6f, 0}, {}, &t);
  } else if (kind == "candyCane") {
    // Six stripes, each 0.5 high, are centred from y 0.25 to 2.75 and stack without gaps up to
    // 3.0. Even indices are red and odd ones white.
    for (int i = 0; i < 6; ++i) {
      SceneParts::Place(
          scene, "CaneStripe", MeshFactory::Cylinder(0.18f, 0.18f, 0.5f, 12),
          SceneParts::Lit(i % 2 == 0 ? glm::vec3{0.95f, 0.15f, 0.25f} : glm::vec3{1.0f}, "M_Cane",
                          0.7f),
          {0, 0.25f + 0.5f * static_cast<float>(i), 0}, {}, &t);
    }
    // Tilted 60 degrees, the hook has its lower end near x -0.04, y 2.88, inside the top stripe,
    // so the cane looks unbroken.
    SceneParts::Place(scene, "CaneHook", MeshFactory::Cylinder(0.18f, 0.18f, 0.9f, 12),
                      SceneParts::Lit({0.95f, 0.15f, 0.25f}, "M_Cane", 0.7f), {0.35f, 3.1f, 0},
                      {0, 0, -60}, &t);
  } else if (kind == "lollipop") {
    SceneParts::Place(scene, "Stick", MeshFactory::Cylinder(0.07f, 0.07f, 2.4f, 8),
                      SceneParts::Lit(glm::vec3{1.0f}, "M_Stick"), {0, 1.2f, 0}, {}, &t);
    // The quarter turn about x stands the disc on its edge. It spans y 2.0 to 3.6 and so overlaps
    // the stick, which ends at 2.4.
    SceneParts::Place(scene, "Candy", MeshFactory::Cylinder(0.8f, 0.8f, 0.25f, 20),
                      SceneParts::Lit(Pick(seed, {{0.98f, 0.4f, 0.7f},
                                                  {0.5f, 0.8f, 1.0f},
                                                  {1.0f, 0.85f, 0.3f},
                                                  {0.6f, 0.95f, 0.5f}}),
                                      "M_Lollipop", 0.8f),
                      {0, 2.8f, 0}, {90, 0, 0}, &t);
  } else if (kind == "gumdrop") {
    SceneParts::Place(
        scene, "Gumdrop", MeshFactory::Cylinder(0.7f, 0.35f, 0.8f, 14),
        SceneParts::Lit(Pick(seed, {{0.4f, 0.9f, 0.5f}, {1.0f, 0.5f, 0.3f}, {0.7f, 0.5f, 1.0f}}),
                        "M_Gumdrop", 0.9f),
        {0, 0.4f, 0}, {}, &t);
  } else if (kind == "studioLight") {
    SceneParts::Place(scene, "Stand", MeshFactory::Cylinder(0.08f, 0.08f, 4.0f, 8),
                      SceneParts::Lit({0.2f, 0.2f, 0.24f}, "M_Metal", 0.8f), {0, 2.0f, 0}, {}, &t);
    SceneParts::Place(scene, "Lamp", MeshFactory::Box({1.1f, 0.8f, 0.6f}),
                      SceneParts::Lit({0.15f, 0.15f, 0.18f}, "M_Metal", 0.8f), {0, 4.2f, 0},
                      {20, 0, 0}, &t);
    SceneParts::Place(scene, "LampGlow", MeshFactory::Box({0.9f, 0.6f, 0.05f}),
                      Glow({1.0f, 0.95f, 0.7f}, "M_LampGlow"), {0, 4.1f, -0.32f}, {20, 0, 0}, &t);
  } else if (kind == "speaker") {
    SceneParts::Place(scene, "Speaker", MeshFactory::RoundedBox({1.2f, 1.8f, 1.0f}, 0.1f, 2),
                      SceneParts::Lit({0.12f, 0.11f, 0.16f}, "M_Speaker", 0.4f), {0, 0.9f, 0}, {},
                      &t);
    // The disc is centred on the cabinet's front face at z -0.5, so half of its 0.05 thickness
    // stands out and stays visible.
    SceneParts::Place(scene, "Cone", MeshFactory::Cylinder(0.4f, 0.4f, 0.05f, 16),
                      Glow({0.6f, 0.3f, 1.0f}, "M_SpeakerCone"), {0, 0.8f, -0.5f}, {90, 0, 0}, &t);
  } else if (kind == "camera") {
    SceneParts::Place(scene, "Tripod", MeshFactory::Cylinder(0.5f, 0.05f, 1.8f, 3),
                      SceneParts::Lit({0.2f, 0.2f, 0.24f}, "M_Metal", 0.8f), {0, 0.9f, 0}, {}, &t);
    // The body is 0.6 high and centred at 2.1, so its underside meets the tripod's top at 1.8.
    // Change these heights together.
    SceneParts::Place(scene, "CameraBody", MeshFactory::Box({0.8f, 0.6f, 1.0f}),
                      SceneParts::Lit({0.1f, 0.1f, 0.12f}, "M_Camera", 0.6f), {0, 2.1f, 0}, {}, &t);
    SceneParts::Place(scene, "Tally", MeshFactory::Sphere(0.08f, 8, 6),
                      Glow({1.0f, 0.1f, 0.1f}, "M_Tally"), {0.3f, 2.45f, -0.4f}, {}, &t);
  } else if (kind == "jungleTree") {
    SceneParts::Place(scene, "Trunk", MeshFactory::Cylinder(0.35f, 0.22f, 4.5f, 8),
                      SceneParts::Lit({0.45f, 0.30f, 0.18f}, "M_Trunk", 0.1f), {0, 2.25f, 0}, {},
                      &t);
    // The trunk ends at 4.5, and each canopy ball has radius 1.3, so these centres make the balls
    // overlap each other and hide the trunk's top.
    const glm::vec3 leaves[] = {{0, 4.8f, 0}, {0.9f, 4.2f, 0.3f}, {-0.8f, 4.3f, -0.4f}};
    for (const glm::vec3& at : leaves) {
      SceneParts::Place(scene, "Canopy", MeshFactory::IcoSphere(1.3f, 1),
                        SceneParts::Lit({0.18f, 0.52f, 0.20f}, "M_Leaves", 0.1f), at, {}, &t);
    }
  } else if (kind == "bush") {
    SceneParts::Place(scene, "Bush", MeshFactory::IcoSphere(0.9f, 1),
                      SceneParts::Lit({0.25f, 0.58f, 0.22f}, "M_Leaves", 0.1f), {0, 0.5f, 0}, {},
                      &t);
  } else if (kind == "spaceRock") {
    // The seed also sets height and tilt: seed 7 gives y 0.5 + 1 = 1.5 and a tilt of 259 % 90 = 79
    // degrees.
    SceneParts::Place(scene, "SpaceRock", PropMeshes::Rock(u, {0.50f, 0.44f, 0.62f, 1.0f}),
                      SceneParts::Lit(glm::vec3{1.0f}, "M_SpaceRock", 0.2f),
                      {0, 0.5f + static_cast<float>(seed % 3), 0},
                      {static_cast<float>(seed * 37 % 90), 0, 0}, &t)
        .transform()
        .SetLocalScale(glm::vec3{1.5f});
  } else if (kind == "planet") {
    SceneParts::Place(
        scene, "Planet", MeshFactory::Sphere(2.2f, 24, 16),
        SceneParts::Lit(Pick(seed, {{0.9f, 0.5f, 0.3f}, {0.4f, 0.7f, 0.9f}}), "M_Planet", 0.3f),
        {0, 6.0f, 0}, {}, &t);
    // Shares the planet's centre; its radius of 3.6 against 2.2 leaves a band 1.4 wide showing
    // around the sphere.
    SceneParts::Place(scene, "Ring", MeshFactory::Cylinder(3.6f, 3.6f, 0.05f, 32),
                      SceneParts::Lit({0.9f, 0.8f, 0.6f}, "M_Ring", 0.3f), {0, 6.0f, 0},
                      {20, 0, 10}, &t);
  } else if (kind == "star") {
    SceneParts::Place(scene, "Star", MeshFactory::IcoSphere(0.25f, 0),
                      Glow({1.0f, 0.95f, 0.7f}, "M_Star"), {0, 0.5f, 0}, {}, &t);
  } else if (kind == "cactus") {
    const Material green = SceneParts::Lit({0.30f, 0.62f, 0.30f}, "M_Cactus", 0.2f);
    SceneParts::Place(scene, "CactusTrunk", MeshFactory::Capsule(0.35f, 3.2f, 12, 4), green,
                      {0, 1.6f, 0}, {}, &t);
    // The arm's inner edge is at x 0.55 - 0.22 = 0.33, just inside the trunk's radius of 0.35, so
    // the two touch.
    SceneParts::Place(scene, "CactusArm", MeshFactory::Capsule(0.22f, 1.2f, 10, 4), green,
                      {0.55f, 2.0f, 0}, {0, 0, 0}, &t);
    SceneParts::Place(scene, "CactusArm", MeshFactory::Capsule(0.22f, 1.0f, 10, 4), green,
                      {-0.55f, 1.6f, 0}, {0, 0, 0}, &t);
  } else if (kind == "dune") {
    // The squashed sphere is 1.35 from centre to top; sunk by 0.8, it shows as a mound 0.55 high.
    SceneParts::Place(scene, "Dune", MeshFactory::Sphere(3.0f, 20, 10),
                      SceneParts::Lit({0.95f, 0.78f, 0.50f}, "M_Dune", 0.05f), {0, -0.8f, 0}, {},
                      &t)
        .transform()
        .SetLocalScale({1.6f, 0.45f, 1.0f});
  } else {
    // The holder already exists at this point, so an unknown kind leaves an empty object and the
    // remaining props are still built.
    LogWarn("scenes: unknown prop kind \"{}\"", kind);
  }
}

}  // namespace

void ThemeDressing::Build(Scene& scene, const std::vector<PropPlacement>& props) {
  // Each call adds a new root without looking for an earlier one, so building twice in one scene
  // doubles the scenery.
  GameObject& root = scene.CreateGameObject("Scenery");
  for (const PropPlacement& prop : props) {
    GameObject& holder = scene.CreateGameObject(prop.kind.c_str(), &root.transform());
    holder.transform().SetLocalPosition(prop.position);
    holder.transform().SetLocalEulerAngles({0.0f, prop.yaw, 0.0f});
    // Scale also stretches the part offsets: at scale 2, a lollipop's candy sits at 5.6 instead of
    // 2.8.
    holder.transform().SetLocalScale(glm::vec3{prop.scale});
    BuildProp(scene, holder.transform(), prop.kind, prop.seed);
  }
}

}  // namespace qr
