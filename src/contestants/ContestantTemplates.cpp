#include "contestants/ContestantTemplates.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include "contestants/AI.h"
#include "contestants/CharacterAnimations.h"
#include "contestants/CharacterModels.h"
#include "contestants/GroundMarker.h"
#include "contestants/Inputs.h"
#include "contestants/NameLabel.h"
#include "contestants/Player.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"

namespace qr {

namespace {

// The parts every pawn shares; the Pawn-derived component is added by the caller, last.
GameObject& BuildPawnBody(Scene& scene, Transform* parent, std::string name) {
  GameObject& root = scene.CreateGameObject(std::move(name), parent);
  auto& agent = root.AddComponent<NavMeshAgent>();
  agent.SetSpeed(Pawn::kCruiseSpeed);
  agent.SetAcceleration(60.0f);
  agent.SetAutoBraking(false);
  // The pawn turns its model holder itself.
  agent.SetUpdateRotation(false);
  auto& body = root.AddComponent<Rigidbody>();
  body.SetIsKinematic(true);
  body.SetUseGravity(false);
  auto& capsule = root.AddComponent<CapsuleCollider>();
  capsule.SetRadius(0.4f);
  capsule.SetHeight(1.8f);
  capsule.SetCenter({0.0f, 0.9f, 0.0f});
  root.AddComponent<CharacterAnimations>();
  scene.CreateGameObject("ModelHolder", &root.transform());
  GameObject& label = scene.CreateGameObject("NameCanvas", &root.transform());
  // Just above the tallest headwear (bunny ears and top hats reach about 2.1 units).
  label.transform().SetLocalPosition({0.0f, 2.2f, 0.0f});
  label.AddComponent<NameLabel>();
  return root;
}

template <class PawnKind>
PawnKind& FinishPawn(GameObject& root) {
  auto& pawn = root.AddComponent<PawnKind>();
  pawn.aiModel = root.transform().Find("ModelHolder")->gameObject();
  GameObject& label = root.transform().Find("NameCanvas")->gameObject();
  pawn.nameCanvas = label;
  pawn.aiNameText = label.GetComponent<NameLabel>();
  pawn.aiNameText->owner = pawn;
  pawn.aiNameText->computer = std::is_same_v<PawnKind, AI>;
  return pawn;
}

Material OneColour(const char* shader, const char* name, const glm::vec4& color) {
  Material material(shader, name);
  material.SetColor(Material::kColor, color);
  return material;
}

// The player's own parts: the ground marker under its feet, the pedestal it stands on when it
// is presented at the end of a stage (hidden until then) and the confetti of a stage win.
void AddPlayerParts(Scene& scene, GameObject& root, Player& player) {
  GameObject& shadow = scene.CreateGameObject("Shadow", &root.transform());
  shadow.transform().SetLocalPosition({0.0f, 0.03f, 0.0f});
  auto& disc = shadow.AddComponent<MeshRenderer>(
      MeshFactory::Cylinder(0.55f, 0.55f, 0.02f, 24),
      OneColour("Unlit", "M_PlayerShadow", {0.12f, 0.14f, 0.22f, 1.0f}));
  disc.castShadows = false;
  player.shadowCanvasGroup = shadow.AddComponent<CanvasGroup>();
  (void)shadow.AddComponent<GroundMarker>();

  GameObject& cylinder = scene.CreateGameObject("Cylinder", &root.transform());
  cylinder.transform().SetLocalPosition({0.0f, -0.25f, 0.0f});
  (void)cylinder.AddComponent<MeshRenderer>(
      MeshFactory::Cylinder(0.8f, 0.9f, 0.5f, 32),
      OneColour("Standard", "M_PlayerPedestal", {1.0f, 0.84f, 0.35f, 1.0f}));
  cylinder.SetActive(false);
  player.cylinder = cylinder;

  // One small burst on each side of the player, shooting up and inward; the win camera rides
  // close to the lifted winner, so it is a fraction of the doors' confetti.
  ParticleSettings burst = ParticleSettings::Confetti();
  burst.startSpeed = {3.0f, 5.0f};
  burst.startSize = {0.08f, 0.12f};
  burst.bursts = {{0.0f, 40}, {0.35f, 20}};
  for (const float side : {-1.0f, 1.0f}) {
    GameObject& confetti = scene.CreateGameObject("Confetti", &root.transform());
    confetti.SetActive(false);
    confetti.transform().SetLocalPosition({side * 0.9f, 0.2f, 0.6f});
    confetti.transform().SetLocalEulerAngles({0.0f, 0.0f, side * 20.0f});
    (void)confetti.AddComponent<ParticleSystem>(burst);
    player.confettis.emplace_back(confetti);
  }
}

}  // namespace

void ContestantTemplates::Register(TemplateLibrary& templates) {
  // A scene builder may have registered the models just before: painting their faces again is
  // most of what registering costs.
  const auto& models = CharacterModels::TemplateNames();
  if (!std::all_of(models.begin(), models.end(),
                   [&](const std::string& model) { return templates.Has(model); })) {
    CharacterModels::Register(templates);
  }
  for (const std::string_view name : {kBoy, kGirl}) {
    templates.Register(std::string(name), [name](Scene& scene, Transform* parent) -> GameObject& {
      GameObject& root = BuildPawnBody(scene, parent, std::string(name));
      FinishPawn<AI>(root);
      return root;
    });
  }
  templates.Register(std::string(kPlayer), [](Scene& scene, Transform* parent) -> GameObject& {
    GameObject& root = BuildPawnBody(scene, parent, std::string(kPlayer));
    AddPlayerParts(scene, root, FinishPawn<Player>(root));
    root.AddComponent<Inputs>();
    return root;
  });
}

}  // namespace qr
