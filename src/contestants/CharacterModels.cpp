#include "contestants/CharacterModels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "contestants/CharacterColorChange.h"
#include "contestants/CharacterFaceChange.h"
#include "contestants/CharacterFacePainter.h"
#include "engine/anim/Animator.h"
#include "engine/anim/CharacterAnimatorController.h"
#include "engine/anim/CharacterMotion.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshCache.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace qr {

namespace {

enum class BodyShape { Bean, Ball, Block, Pear, Slim, Egg, Barrel };
enum class Headwear {
  CatEars,
  BunnyEars,
  BearEars,
  TopHat,
  Cap,
  Crown,
  Horns,
  Antenna,
  Beanie,
  Mohawk,
  PartyHat,
  Halo,
  Bow,
  Propeller
};

struct Look {
  std::string_view name;
  BodyShape body;
  Headwear headwear;
  EyeStyle eyes;
  float headRadius;
  glm::vec4 accent;  // headwear colour, never recoloured
};

constexpr std::array<Look, CharacterModels::kCount> kLooks{{
    {"Bean", BodyShape::Bean, Headwear::CatEars, EyeStyle::Round, 0.34f, {1.0f, 0.6f, 0.7f, 1}},
    {"Bunny", BodyShape::Ball, Headwear::BunnyEars, EyeStyle::Big, 0.32f, {1, 1, 1, 1}},
    {"Cub", BodyShape::Barrel, Headwear::BearEars, EyeStyle::Dots, 0.36f, {0.45f, 0.3f, 0.2f, 1}},
    {"Gent", BodyShape::Slim, Headwear::TopHat, EyeStyle::Oval, 0.3f, {0.1f, 0.1f, 0.12f, 1}},
    {"Sporty", BodyShape::Block, Headwear::Cap, EyeStyle::Round, 0.33f, {0.15f, 0.35f, 0.9f, 1}},
    {"Royal", BodyShape::Pear, Headwear::Crown, EyeStyle::Lashes, 0.32f, {1.0f, 0.8f, 0.1f, 1}},
    {"Imp", BodyShape::Egg, Headwear::Horns, EyeStyle::Sleepy, 0.31f, {0.85f, 0.1f, 0.1f, 1}},
    {"Zap", BodyShape::Ball, Headwear::Antenna, EyeStyle::Cyclops, 0.35f, {0.3f, 0.9f, 0.3f, 1}},
    {"Cosy", BodyShape::Bean, Headwear::Beanie, EyeStyle::Sleepy, 0.34f, {0.9f, 0.3f, 0.2f, 1}},
    {"Punk", BodyShape::Slim, Headwear::Mohawk, EyeStyle::Stars, 0.3f, {0.7f, 0.2f, 0.9f, 1}},
    {"Party", BodyShape::Barrel, Headwear::PartyHat, EyeStyle::Big, 0.35f, {0.2f, 0.8f, 0.9f, 1}},
    {"Angel", BodyShape::Egg, Headwear::Halo, EyeStyle::Lashes, 0.32f, {1.0f, 0.95f, 0.5f, 1}},
    {"Sweet", BodyShape::Pear, Headwear::Bow, EyeStyle::Oval, 0.33f, {0.95f, 0.3f, 0.6f, 1}},
    {"Robo", BodyShape::Block, Headwear::Propeller, EyeStyle::Visor, 0.34f, {0.6f, 0.6f, 0.65f, 1}},
}};

glm::mat4 At(const glm::vec3& position, const glm::vec3& scale = glm::vec3{1.0f},
             float rollDegrees = 0.0f) {
  glm::mat4 m = glm::translate(glm::mat4{1.0f}, position);
  m = glm::rotate(m, glm::radians(rollDegrees), glm::vec3{0, 0, 1});
  return glm::scale(m, scale);
}

// A cache key: the shape's name followed by every size that shapes it.
std::string MeshKey(std::string_view shape, std::initializer_list<float> sizes) {
  std::string key(shape);
  for (const float size : sizes) {
    // Nine significant digits tell every float apart (std::to_chars for floats is missing
    // from the browser toolchain's C++ library).
    std::array<char, 32> digits{};
    const int written = std::snprintf(digits.data(), digits.size(), "%.9g", size);
    key += ' ';
    key.append(digits.data(), static_cast<std::size_t>(std::max(written, 0)));
  }
  return key;
}

// How finely the parts are tessellated: as seen, or coarser for the shadow map alone (a pawn's
// shadow spans a few dozen texels of it, and halving the sides moves its outline by about half
// a texel, under the filtered edge).
struct Detail {
  bool coarse = false;

  // Sides round an axis (or segments round a sphere), at least 4 when coarse.
  [[nodiscard]] int Sides(int full) const {
    return coarse ? std::max(full / 2, std::min(full, 4)) : full;
  }
  // Rings of a sphere or capsule cap, at least 2 when coarse.
  [[nodiscard]] int Rings(int full) const {
    return coarse ? std::max(full / 2, std::min(full, 2)) : full;
  }
  [[nodiscard]] std::shared_ptr<const Mesh> Capsule(float radius, float height) const {
    return MeshFactory::Capsule(radius, height, Sides(12), Rings(5));
  }
  [[nodiscard]] std::shared_ptr<const Mesh> Sphere(float radius, int segments = 24,
                                                   int rings = 16) const {
    return MeshFactory::Sphere(radius, Sides(segments), Rings(rings));
  }
  [[nodiscard]] std::shared_ptr<const Mesh> Cylinder(float bottom, float top, float height,
                                                     int segments = 24) const {
    return MeshFactory::Cylinder(bottom, top, height, Sides(segments));
  }
};

// The torso, its origin at the hips' centre (the turning point of flips).
std::shared_ptr<const Mesh> TorsoMesh(BodyShape shape, Detail d) {
  MeshBuilder b;
  switch (shape) {
    case BodyShape::Bean:
      b.Append(*d.Capsule(0.36f, 0.95f), At({0, 0.25f, 0}));
      break;
    case BodyShape::Ball:
      b.Append(*d.Sphere(0.42f), At({0, 0.22f, 0}));
      break;
    case BodyShape::Block:
      b.Append(*MeshFactory::RoundedBox({0.72f, 0.8f, 0.5f}, 0.12f, d.coarse ? 2 : 4),
               At({0, 0.25f, 0}));
      break;
    case BodyShape::Pear:
      b.Append(*d.Cylinder(0.44f, 0.26f, 0.8f), At({0, 0.22f, 0}));
      break;
    case BodyShape::Slim:
      b.Append(*d.Capsule(0.27f, 1.0f), At({0, 0.28f, 0}));
      break;
    case BodyShape::Egg:
      b.Append(*MeshFactory::IcoSphere(0.4f, d.coarse ? 1 : 2),
               At({0, 0.25f, 0}, {0.95f, 1.25f, 0.9f}));
      break;
    case BodyShape::Barrel:
      b.Append(*d.Cylinder(0.4f, 0.4f, 0.75f, 10), At({0, 0.22f, 0}));
      break;
  }
  return b.Build("CharacterTorso");
}

// Height of the shoulders above the hips for each torso.
float ShoulderHeight(BodyShape shape) {
  switch (shape) {
    case BodyShape::Ball:
    case BodyShape::Pear:
    case BodyShape::Barrel:
      return 0.5f;
    case BodyShape::Bean:
    case BodyShape::Block:
    case BodyShape::Egg:
      return 0.58f;
    case BodyShape::Slim:
      return 0.66f;
  }
  return 0.55f;
}

std::shared_ptr<const Mesh> HeadwearMesh(Headwear headwear, float r, Detail d) {
  MeshBuilder b;
  switch (headwear) {
    case Headwear::CatEars:
      b.Append(*d.Cylinder(0.12f, 0.0f, 0.25f, 4), At({-0.2f, r * 0.85f, 0}, {1, 1, 1}, 20));
      b.Append(*d.Cylinder(0.12f, 0.0f, 0.25f, 4), At({0.2f, r * 0.85f, 0}, {1, 1, 1}, -20));
      break;
    case Headwear::BunnyEars:
      b.Append(*d.Capsule(0.07f, 0.5f), At({-0.12f, r + 0.2f, 0}, {1, 1, 0.6f}, 10));
      b.Append(*d.Capsule(0.07f, 0.5f), At({0.12f, r + 0.2f, 0}, {1, 1, 0.6f}, -10));
      break;
    case Headwear::BearEars:
      b.Append(*d.Sphere(0.11f), At({-0.24f, r * 0.8f, 0}, {1, 1, 0.6f}));
      b.Append(*d.Sphere(0.11f), At({0.24f, r * 0.8f, 0}, {1, 1, 0.6f}));
      break;
    case Headwear::TopHat:
      b.Append(*d.Cylinder(0.34f, 0.34f, 0.04f), At({0, r * 0.8f, 0}));
      b.Append(*d.Cylinder(0.2f, 0.2f, 0.38f), At({0, r * 0.8f + 0.2f, 0}));
      break;
    case Headwear::Cap:
      b.Append(*d.Sphere(r * 1.04f, 16, 8), At({0, r * 0.3f, 0}, {1, 0.55f, 1}));
      b.Append(*MeshFactory::Box({0.36f, 0.04f, 0.3f}), At({0, r * 0.55f, r * 0.9f}));
      break;
    case Headwear::Crown:
      b.Append(*d.Cylinder(0.22f, 0.24f, 0.14f, 8), At({0, r * 0.9f, 0}));
      for (int i = 0; i < 5; ++i) {
        const float a = glm::radians(72.0f * static_cast<float>(i));
        b.Append(*d.Cylinder(0.05f, 0.0f, 0.14f, 4),
                 At({0.2f * std::sin(a), r * 0.9f + 0.13f, 0.2f * std::cos(a)}));
      }
      break;
    case Headwear::Horns:
      b.Append(*d.Cylinder(0.07f, 0.0f, 0.26f, 6), At({-0.18f, r * 0.85f, 0}, {1, 1, 1}, 30));
      b.Append(*d.Cylinder(0.07f, 0.0f, 0.26f, 6), At({0.18f, r * 0.85f, 0}, {1, 1, 1}, -30));
      break;
    case Headwear::Antenna:
      b.Append(*d.Cylinder(0.02f, 0.02f, 0.3f, 6), At({0, r + 0.12f, 0}));
      b.Append(*d.Sphere(0.07f, 10, 6), At({0, r + 0.3f, 0}));
      break;
    case Headwear::Beanie:
      b.Append(*d.Sphere(r * 1.06f, 16, 8), At({0, r * 0.25f, 0}, {1, 0.7f, 1}));
      b.Append(*d.Sphere(0.09f, 10, 6), At({0, r + 0.12f, 0}));
      break;
    case Headwear::Mohawk:
      for (int i = 0; i < 4; ++i) {
        b.Append(*MeshFactory::Box({0.06f, 0.2f, 0.1f}),
                 At({0, r * 0.95f, -0.18f + 0.12f * static_cast<float>(i)}));
      }
      break;
    case Headwear::PartyHat:
      b.Append(*d.Cylinder(0.2f, 0.0f, 0.45f, 12), At({0, r * 0.8f + 0.2f, 0}));
      break;
    case Headwear::Halo:
      b.Append(*d.Cylinder(0.26f, 0.26f, 0.03f, 16), At({0, r + 0.22f, 0}));
      break;
    case Headwear::Bow:
      b.Append(*MeshFactory::Box({0.16f, 0.14f, 0.06f}),
               At({-0.1f, r * 0.9f, 0.05f}, {1, 1, 1}, 15));
      b.Append(*MeshFactory::Box({0.16f, 0.14f, 0.06f}),
               At({0.1f, r * 0.9f, 0.05f}, {1, 1, 1}, -15));
      b.Append(*d.Sphere(0.05f, 8, 6), At({0, r * 0.9f, 0.06f}));
      break;
    case Headwear::Propeller:
      b.Append(*d.Cylinder(0.03f, 0.03f, 0.16f, 6), At({0, r + 0.05f, 0}));
      b.Append(*MeshFactory::Box({0.6f, 0.02f, 0.08f}), At({0, r + 0.14f, 0}));
      break;
  }
  return b.Build("CharacterHeadwear");
}

// The body's albedo. Recolouring sets the base colour to white and shows the colour through the
// emission, so the lit part has to stay dark: a white body in sunlight plus its emission goes
// past full brightness and every colour reads as white. At this grey the light still shades the
// body (about 0.1 in shadow to 0.35 in full sun) while the emission carries the hue.
std::shared_ptr<Texture> BodyShade() {
  return Texture::Solid("T_Player_BodyShade", 2, 2, 84, 84, 84);
}

Material BodyMaterial(std::string_view name, std::shared_ptr<Texture> shade) {
  Material material("Standard", "M_Player_Body_" + std::string(name));
  material.SetTexture(Material::kMainTexture, std::move(shade));
  material.SetColor(Material::kColor, glm::vec4{1.0f});
  material.SetColor("_EmissionColor", glm::vec4{0.7f, 0.55f, 0.0f, 1.0f});
  return material;
}

// Adds a renderer child named `name` to `parent` at `localPosition`, casting its shadow with
// `shadowMesh` when given.
GameObject& AddPart(Scene& scene, Transform& parent, std::string name,
                    const glm::vec3& localPosition, std::shared_ptr<const Mesh> mesh,
                    Material material, std::shared_ptr<const Mesh> shadowMesh = nullptr) {
  GameObject& part = scene.CreateGameObject(std::move(name), &parent);
  part.transform().SetLocalPosition(localPosition);
  auto& renderer = part.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  renderer.SetShadowMesh(std::move(shadowMesh));
  return part;
}

// Faces are drawn once per model and shared by every instance.
struct FacePictures {
  std::shared_ptr<Texture> happy;
  std::shared_ptr<Texture> sad;
};

// What every instance of every model shares: the meshes (by shape and size), the animator's
// state machine and the body's shading picture.
struct SharedParts {
  MeshCache meshes;
  std::shared_ptr<const AnimatorController> controller;
  std::shared_ptr<Texture> bodyShade;
};

GameObject& BuildModel(const Look& look, const FacePictures& faces, SharedParts& shared,
                       Scene& scene, Transform* parent) {
  const std::string name(look.name);
  MeshCache& meshes = shared.meshes;
  GameObject& root = scene.CreateGameObject("CharacterModel_" + name, parent);
  auto& animator = root.AddComponent<Animator>();
  animator.SetController(shared.controller);
  auto& colors = root.AddComponent<CharacterColorChange>();
  auto& face = root.AddComponent<CharacterFaceChange>();

  const Material body = BodyMaterial(name, shared.bodyShade);
  constexpr float kHipHeight = 0.55f;
  constexpr Detail kSeen;
  constexpr Detail kShadow{true};
  const auto torsoMesh = meshes.Get(MeshKey("CharacterTorso", {static_cast<float>(look.body)}),
                                    [&] { return TorsoMesh(look.body, kSeen); });
  const auto torsoShadow =
      meshes.Get(MeshKey("CharacterTorsoShadow", {static_cast<float>(look.body)}),
                 [&] { return TorsoMesh(look.body, kShadow); });
  GameObject& torso =
      AddPart(scene, root.transform(), "Body", {0, kHipHeight, 0}, torsoMesh, body, torsoShadow);
  const float shoulders = ShoulderHeight(look.body);
  const float r = look.headRadius;
  const auto headMesh =
      meshes.Get(MeshKey("Sphere", {r, 20, 14}), [&] { return kSeen.Sphere(r, 20, 14); });
  const auto headShadow =
      meshes.Get(MeshKey("Sphere", {r, 10, 7}), [&] { return kShadow.Sphere(r, 20, 14); });
  GameObject& head = AddPart(scene, torso.transform(), "Head", {0, shoulders + r * 0.9f, 0},
                             headMesh, body, headShadow);

  // The face: a quad just in front of the head, turned to look along +Z with the model.
  Material faceMaterial("Unlit", "M_Player_Face_" + name);
  faceMaterial.SetRenderQueue(Material::kQueueTransparent);
  faceMaterial.SetTexture(Material::kMainTexture, faces.happy);
  GameObject& faceQuad = AddPart(scene, head.transform(), "Face", {0, 0.02f, r * 0.96f},
                                 meshes.Get(MeshKey("Quad", {r * 1.5f, r * 1.5f}),
                                            [r] {
                                              return MeshFactory::Quad({r * 1.5f, r * 1.5f});
                                            }),
                                 faceMaterial);
  faceQuad.transform().SetLocalEulerAngles({0, 180, 0});

  Material accent("Standard", "M_Player_Accent_" + name);
  accent.SetColor(Material::kColor, look.accent);
  AddPart(scene, head.transform(), "Headwear", {0, 0, 0},
          meshes.Get(MeshKey("CharacterHeadwear", {static_cast<float>(look.headwear), r}),
                     [&] { return HeadwearMesh(look.headwear, r, kSeen); }),
          accent,
          meshes.Get(MeshKey("CharacterHeadwearShadow", {static_cast<float>(look.headwear), r}),
                     [&] { return HeadwearMesh(look.headwear, r, kShadow); }));

  // Limbs hang from their joints: the mesh lies below the part's origin.
  const auto limb = [&](std::string_view name, float radius, float length, float drop,
                        Detail detail) {
    return meshes.Get(MeshKey(name, {radius, length}), [&] {
      MeshBuilder part;
      part.Append(*detail.Capsule(radius, length), At({0, -drop, 0}));
      return part.Build(std::string(name));
    });
  };
  const auto armMesh = limb("CharacterArm", 0.09f, 0.5f, 0.2f, kSeen);
  const auto armShadow = limb("CharacterArmShadow", 0.09f, 0.5f, 0.2f, kShadow);
  const auto legMesh = limb("CharacterLeg", 0.11f, 0.55f, 0.24f, kSeen);
  const auto legShadow = limb("CharacterLegShadow", 0.11f, 0.55f, 0.24f, kShadow);
  const float halfWidth = look.body == BodyShape::Slim ? 0.34f : 0.46f;
  GameObject& armL = AddPart(scene, torso.transform(), "ArmL", {-halfWidth, shoulders - 0.08f, 0},
                             armMesh, body, armShadow);
  GameObject& armR = AddPart(scene, torso.transform(), "ArmR", {halfWidth, shoulders - 0.08f, 0},
                             armMesh, body, armShadow);
  GameObject& legL =
      AddPart(scene, torso.transform(), "LegL", {-0.16f, 0.02f, 0}, legMesh, body, legShadow);
  GameObject& legR =
      AddPart(scene, torso.transform(), "LegR", {0.16f, 0.02f, 0}, legMesh, body, legShadow);

  for (GameObject* part : {&torso, &head, &armL, &armR, &legL, &legR}) {
    colors.rends.emplace_back(*part->GetComponent<MeshRenderer>());
  }
  face.faceRend = *faceQuad.GetComponent<MeshRenderer>();
  face.baseFaceMaterial = faceMaterial;
  face.happyTexture = faces.happy;
  face.sadTexture = faces.sad;

  // After the animator, so it moves the parts from the state the animator stepped to.
  root.AddComponent<CharacterMotion>();
  (void)animator;
  return root;
}

}  // namespace

const std::vector<std::string>& CharacterModels::TemplateNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const Look& look : kLooks)
      list.push_back("CharacterModel_" + std::string(look.name));
    return list;
  }();
  return names;
}

void CharacterModels::Register(TemplateLibrary& templates) {
  // Shared by the fourteen template factories (copied function objects), so it lives as long as
  // the last of them.
  auto shared = std::make_shared<SharedParts>();
  shared->controller = CharacterAnimatorController::Create();
  shared->bodyShade = BodyShade();
  for (const Look& look : kLooks) {
    const std::string name(look.name);
    const FacePictures faces{
        CharacterFacePainter::Paint("Face_" + name + "_Happy", look.eyes, true),
        CharacterFacePainter::Paint("Face_" + name + "_Sad", look.eyes, false)};
    templates.Register("CharacterModel_" + name,
                       [look, faces, shared](Scene& scene, Transform* parent) -> GameObject& {
                         return BuildModel(look, faces, *shared, scene, parent);
                       });
  }
}

}  // namespace qr
