/*
 * Holds a table of colours and prop kinds, one row for each stage theme, and turns a row into a
 * small scene: a liquid plane, a round platform with a trim ring, and props at six fixed spots.
 * Registration creates one template per theme that builds the scene on demand from a copy of its
 * row. The template names, sky materials and fog colours are produced in the same row order, so
 * one theme index fits them all. That order has to follow the theme enum.
 */
#include "app/menuscenes/MenuThemeScenery.h"

#include <array>
#include <cmath>
#include <memory>

#include "data/Enums.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PropMeshes.h"

namespace qr {

namespace {

// The look of one theme: ground, its trim, the surrounding liquid, props and the sky.
struct ThemeLook {
  glm::vec4 ground;
  glm::vec4 trim;
  // Also the sky's ground colour and the colour of every second candy ball.
  glm::vec4 liquid;
  glm::vec4 prop;
  glm::vec4 skyTop;
  // Used for the fog as well, so distant scenery fades into the colour of the skyline.
  glm::vec4 horizon;
  enum class Props { Palms, Rocks, Candy, Lights, Jungle, Crystals, Cacti } props;
};

// Taken from the enum, so a new theme enlarges the table below and needs its own row there.
constexpr int kThemeCount = EnumCount<Enums::SceneThemeTypes>();

// Rows are found by theme value, so they must stay in enum order. A missing row at the end would
// still compile: the array fills it with zeros, giving black colours and the first prop kind,
// Palms. A row too many is a compile error. The table is built on the first call and shared
// afterwards.
const std::array<ThemeLook, kThemeCount>& Looks() {
  using P = ThemeLook::Props;
  static const std::array<ThemeLook, kThemeCount> looks = {{
      // Beach
      {{1.0f, 0.86f, 0.60f, 1},
       {1.0f, 0.95f, 0.80f, 1},
       {0.20f, 0.70f, 0.95f, 1},
       {0.45f, 0.80f, 0.35f, 1},
       {0.30f, 0.62f, 1.0f, 1},
       {0.85f, 0.95f, 1.0f, 1},
       P::Palms},
      // Lava
      {{0.36f, 0.28f, 0.32f, 1},
       {0.55f, 0.40f, 0.40f, 1},
       {1.0f, 0.42f, 0.10f, 1},
       {0.30f, 0.24f, 0.26f, 1},
       {0.55f, 0.20f, 0.30f, 1},
       {1.0f, 0.62f, 0.40f, 1},
       P::Rocks},
      // Candy
      {{1.0f, 0.74f, 0.86f, 1},
       {1.0f, 0.95f, 0.98f, 1},
       {0.70f, 0.50f, 1.0f, 1},
       {1.0f, 0.45f, 0.65f, 1},
       {1.0f, 0.62f, 0.85f, 1},
       {1.0f, 0.90f, 0.96f, 1},
       P::Candy},
      // Studio
      {{0.40f, 0.36f, 0.70f, 1},
       {1.0f, 0.82f, 0.25f, 1},
       {0.22f, 0.20f, 0.40f, 1},
       {1.0f, 0.90f, 0.50f, 1},
       {0.20f, 0.16f, 0.42f, 1},
       {0.60f, 0.45f, 0.85f, 1},
       P::Lights},
      // Jungle
      {{0.45f, 0.72f, 0.32f, 1},
       {0.60f, 0.85f, 0.40f, 1},
       {0.25f, 0.62f, 0.55f, 1},
       {0.20f, 0.55f, 0.25f, 1},
       {0.40f, 0.75f, 0.70f, 1},
       {0.85f, 1.0f, 0.85f, 1},
       P::Jungle},
      // Space
      {{0.55f, 0.55f, 0.70f, 1},
       {0.75f, 0.75f, 0.90f, 1},
       {0.10f, 0.08f, 0.25f, 1},
       {0.60f, 0.90f, 1.0f, 1},
       {0.05f, 0.04f, 0.18f, 1},
       {0.35f, 0.25f, 0.60f, 1},
       P::Crystals},
      // Desert
      {{0.95f, 0.72f, 0.42f, 1},
       {1.0f, 0.85f, 0.60f, 1},
       {0.90f, 0.62f, 0.35f, 1},
       {0.40f, 0.70f, 0.35f, 1},
       {0.45f, 0.70f, 1.0f, 1},
       {1.0f, 0.90f, 0.70f, 1},
       P::Cacti},
      // Tutorial
      {{0.80f, 0.90f, 1.0f, 1},
       {1.0f, 1.0f, 1.0f, 1},
       {0.35f, 0.75f, 1.0f, 1},
       {1.0f, 0.80f, 0.20f, 1},
       {0.40f, 0.70f, 1.0f, 1},
       {0.90f, 0.97f, 1.0f, 1},
       P::Palms},
      // Bonus
      {{1.0f, 0.85f, 0.30f, 1},
       {1.0f, 0.95f, 0.60f, 1},
       {0.55f, 0.40f, 0.95f, 1},
       {1.0f, 0.50f, 0.60f, 1},
       {0.60f, 0.40f, 0.95f, 1},
       {1.0f, 0.85f, 0.95f, 1},
       P::Candy},
  }};
  return looks;
}

Material Lit(const glm::vec4& color, float gloss = 0.2f) {
  Material material("Standard", "M_MenuStage");
  material.SetColor(Material::kColor, color);
  material.SetFloat("_Glossiness", gloss);
  return material;
}

// Adds one mesh under `parent` with a turn about the vertical axis and the same scale on each
// axis. The position is local, so the whole stage moves with its root.
GameObject& Place(Scene& scene, Transform& parent, std::shared_ptr<const Mesh> mesh,
                  Material material, const glm::vec3& position, float turnY = 0.0f,
                  float scale = 1.0f) {
  GameObject& object = scene.CreateGameObject("Prop", &parent);
  object.transform().SetLocalPosition(position);
  object.transform().SetLocalEulerAngles({0.0f, turnY, 0.0f});
  object.transform().SetLocalScale(glm::vec3(scale));
  object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return object;
}

void AddProps(Scene& scene, Transform& root, const ThemeLook& look) {
  using P = ThemeLook::Props;
  // Props stand at both sides and behind, leaving the middle free for the characters.
  const std::array<glm::vec3, 6> spots = {
      glm::vec3{-5.5f, 0.0f, 4.0f}, glm::vec3{5.8f, 0.0f, 3.0f},   glm::vec3{-7.5f, 0.0f, 9.0f},
      glm::vec3{7.0f, 0.0f, 9.5f},  glm::vec3{-3.0f, 0.0f, 12.0f}, glm::vec3{3.5f, 0.0f, 13.0f}};
  for (size_t i = 0; i < spots.size(); ++i) {
    const glm::vec3 at = spots[i];
    // Turn and seed come from the spot's index, so a spot gets the same values on each build: spot
    // 2 is turned 94 degrees and uses seed 5.
    const float turn = 47.0f * static_cast<float>(i);
    const auto seed = static_cast<uint32_t>(i + 3);
    switch (look.props) {
      case P::Palms:
      case P::Jungle:
        // Palms and Jungle share this branch and differ only in scale. The material is white and
        // look.prop is not read here.
        Place(scene, root, PropMeshes::PalmTree(seed), Lit(glm::vec4(1.0f), 0.1f), at, turn,
              look.props == P::Jungle ? 1.3f : 1.0f);
        break;
      case P::Rocks:
      case P::Cacti:
        // The rock receives its colour through the mesh call, so its material stays white. Cacti
        // get the same rock with a capsule standing next to it.
        Place(scene, root, PropMeshes::Rock(seed, look.prop), Lit(glm::vec4(1.0f), 0.1f), at, turn,
              1.4f);
        if (look.props == P::Cacti) {
          Place(scene, root, MeshFactory::Capsule(0.35f, 2.4f, 12, 6), Lit(look.prop, 0.2f),
                at + glm::vec3(0.9f, 1.2f, 0.3f), turn);
        }
        break;
      case P::Candy:
        // The stick is 2.4 high and centred at 1.2, so it stands on the ground. The ball of radius
        // 0.9 at 2.7 reaches down to 1.8 and hides the stick's upper end. Even spots take the
        // liquid colour, odd ones the prop colour.
        Place(scene, root, MeshFactory::Cylinder(0.12f, 0.12f, 2.4f, 8), Lit({1, 1, 1, 1}),
              at + glm::vec3(0, 1.2f, 0), turn);
        Place(scene, root, MeshFactory::Sphere(0.9f, 20, 14),
              Lit(i % 2 ? look.prop : look.liquid, 0.7f), at + glm::vec3(0, 2.7f, 0), turn);
        break;
      case P::Lights:
        // The post ends at 3.5 and the lamp of radius 0.5 at 3.7 starts at 3.2, so the two overlap
        // without a gap.
        Place(scene, root, MeshFactory::Cylinder(0.25f, 0.35f, 3.5f, 10), Lit(look.ground, 0.5f),
              at + glm::vec3(0, 1.75f, 0), turn);
        Place(scene, root, MeshFactory::Sphere(0.5f, 16, 12), Lit(look.prop, 0.9f),
              at + glm::vec3(0, 3.7f, 0), turn);
        break;
      case P::Crystals:
        // The scale repeats as 1.0, 1.2, 1.4 over the spots. Centred at 0.8 with a radius of 0.9
        // or more, each crystal is slightly sunk into the ground.
        Place(scene, root, MeshFactory::IcoSphere(0.9f, 1), Lit(look.prop, 0.9f),
              at + glm::vec3(0, 0.8f, 0), turn, 1.0f + 0.2f * static_cast<float>(i % 3));
        break;
    }
  }
}

// The platform is 1 high and centred at -0.5, which puts its top at 0, the height at which
// AddProps places things. The liquid lies at -0.6, so the platform's edge rises 0.6 above it.
GameObject& BuildStage(Scene& scene, Transform* parent, const ThemeLook& look) {
  GameObject& root = scene.CreateGameObject("MenuStage", parent);
  Transform& t = root.transform();
  Place(scene, t, MeshFactory::Plane({200.0f, 200.0f}, 8), Lit(look.liquid, 0.6f),
        {0.0f, -0.6f, 20.0f});
  Place(scene, t, MeshFactory::Cylinder(15.0f, 15.5f, 1.0f, 28), Lit(look.ground, 0.1f),
        {0.0f, -0.5f, 6.0f});
  Place(scene, t, MeshFactory::Cylinder(15.6f, 15.6f, 0.2f, 28), Lit(look.trim, 0.3f),
        {0.0f, -0.85f, 6.0f});
  AddProps(scene, t, look);
  return root;
}

}  // namespace

// Position i is the name for theme value i; Register pairs the names with the table rows by this
// index.
std::vector<std::string> MenuThemeScenery::TemplateNames() {
  std::vector<std::string> names;
  for (int i = 0; i < kThemeCount; ++i) {
    names.push_back("MenuStage_" + std::string(EnumName(static_cast<Enums::SceneThemeTypes>(i))));
  }
  return names;
}

void MenuThemeScenery::Register(TemplateLibrary& templates) {
  const std::vector<std::string> names = TemplateNames();
  for (size_t i = 0; i < names.size(); ++i) {
    const ThemeLook look = Looks()[i];
    // The row is captured by value, and each instantiation builds a new stage from it.
    templates.Register(names[i], [look](Scene& scene, Transform* parent) -> GameObject& {
      return BuildStage(scene, parent, look);
    });
  }
}

std::vector<Material> MenuThemeScenery::SkyMaterials() {
  std::vector<Material> skies;
  for (const ThemeLook& look : Looks()) {
    Material sky("Sky", "M_MenuSky");
    sky.SetColor("_SkyColor", look.skyTop);
    sky.SetColor("_HorizonColor", look.horizon);
    sky.SetColor("_GroundColor", look.liquid);
    skies.push_back(std::move(sky));
  }
  return skies;
}

std::vector<glm::vec4> MenuThemeScenery::FogColors() {
  std::vector<glm::vec4> colors;
  for (const ThemeLook& look : Looks())
    colors.push_back(look.horizon);
  return colors;
}

}  // namespace qr
