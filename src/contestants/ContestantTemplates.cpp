#include "contestants/ContestantTemplates.h"

#include <string>

#include "contestants/AI.h"
#include "contestants/CharacterAnimations.h"
#include "contestants/CharacterModels.h"
#include "contestants/Inputs.h"
#include "contestants/NameLabel.h"
#include "contestants/Player.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"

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
  return pawn;
}

}  // namespace

void ContestantTemplates::Register(TemplateLibrary& templates) {
  CharacterModels::Register(templates);
  for (const std::string_view name : {kBoy, kGirl}) {
    templates.Register(std::string(name), [name](Scene& scene, Transform* parent) -> GameObject& {
      GameObject& root = BuildPawnBody(scene, parent, std::string(name));
      FinishPawn<AI>(root);
      return root;
    });
  }
  templates.Register(std::string(kPlayer), [](Scene& scene, Transform* parent) -> GameObject& {
    GameObject& root = BuildPawnBody(scene, parent, std::string(kPlayer));
    FinishPawn<Player>(root);
    root.AddComponent<Inputs>();
    return root;
  });
}

}  // namespace qr
