/*
 * Builds the layers of an unlocked-item slot and plays its pop-in. CreateStandard places the
 * images and the tag, then gives the root an Animator for the states and a StateTweenController
 * for the scales and angles that belong to each state. InitializeUnlockedSlot later sets the
 * picture and fires the trigger, which leads from whatever state is current through Reset to
 * Unlocked. The trigger name and the state names are the link between the parts, so they must
 * match wherever they are used.
 */
#include "menu/UnlockedSlot.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateTweenController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSkin.h"

namespace qr {

void UnlockedSlot::Awake() {
  if (Animator* found = gameObject().GetComponent<Animator>()) anim = Ref<Animator>(*found);
}

// The picture is replaced before the trigger fires, so the pop starts with the new one. A missing
// image or animator skips only its own step.
void UnlockedSlot::InitializeUnlockedSlot(Sprite s) {
  if (unlockedImage) unlockedImage->SetSprite(std::move(s));
  if (anim) anim->SetTrigger(kAnimationActivated);
}

namespace {

constexpr glm::vec4 kSlotWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kGold{1.0f, 0.80f, 0.16f, 1.0f};
constexpr glm::vec4 kTagColor{1.0f, 0.38f, 0.58f, 1.0f};

// Hidden until triggered; the trigger restarts the pop from nothing, so a slot shown twice pops
// twice. "Reset" lasts one short step so the pop always starts from scale 0.
std::shared_ptr<const AnimatorController> SlotController() {
  auto controller = std::make_shared<AnimatorController>("UnlockedSlot");
  controller->AddTrigger(std::string(UnlockedSlot::kAnimationActivated));
  controller->AddState({.name = "Hidden", .length = 1.0f, .loop = false})
      .AddState({.name = "Reset", .length = 0.02f, .loop = false})
      .AddState({.name = "Unlocked", .length = UnlockedSlot::kPopSeconds, .loop = false});
  // Zero duration means no blend into Reset, and canTransitionToSelf lets a trigger that arrives
  // during Reset start it again.
  controller->AddAnyStateTransition(
      "Reset", {AnimatorCondition::If(std::string(UnlockedSlot::kAnimationActivated))},
      {.duration = 0.0f, .canTransitionToSelf = true});
  // Needs no condition: Reset runs to its end, 0.02 seconds, and Unlocked follows by itself.
  controller->AddTransition("Reset", "Unlocked", {},
                            {.hasExitTime = true, .exitTime = 1.0f, .duration = 0.0f});
  return controller;
}

}  // namespace

UnlockedSlot& UnlockedSlot::CreateStandard(Scene& scene, Transform& parent, glm::vec2 position,
                                           float size) {
  const UiSkin& skin = UiSkin::Of(scene.GetEngine());
  RectTransform& root =
      UiBuild::Place(scene, "UnlockedSlot", parent, {0.5f, 0.5f}, position, glm::vec2(size));
  Transform& at = root.transform();

  // Behind the tile: an eight-pointed gold seal (two rounded squares, one turned 45 degrees)
  // that spins into place with the pop.
  RectTransform& burst =
      UiBuild::Place(scene, "Burst", at, {0.5f, 0.5f}, {0, 0}, glm::vec2(size * 1.2f));
  // With size 150 each square is 157.5 wide, so the upright one shows as a thin rim around the
  // tile and the turned one mainly by its corners.
  for (const float angle : {0.0f, 45.0f}) {
    RectTransform& point = UiBuild::Place(scene, "Point", burst.transform(), {0.5f, 0.5f}, {0, 0},
                                          glm::vec2(size * 1.05f));
    point.transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
    UiBuild::Shape(point, skin.ButtonShape(), kGold);
  }
  UiBuild::Shape(UiBuild::Place(scene, "Shadow", at, {0.5f, 0.5f}, {0, -6}, glm::vec2(size)),
                 skin.ButtonShape(), {0.12f, 0.06f, 0.30f, 0.35f});
  UiBuild::Shape(UiBuild::Place(scene, "Tile", at, {0.5f, 0.5f}, {0, 0}, glm::vec2(size)),
                 skin.ButtonShape(), kSlotWhite);
  // Starts with an empty sprite that InitializeUnlockedSlot fills in. It is smaller than the tile
  // and raised by 6, away from the tag on the bottom edge.
  Image& picture = UiBuild::Shape(
      UiBuild::Place(scene, "UnlockedImage", at, {0.5f, 0.5f}, {0, 6}, glm::vec2(size * 0.78f)),
      Sprite{}, kSlotWhite);
  picture.SetPreserveAspect(true);

  RectTransform& tag =
      UiBuild::Place(scene, "Tag", at, {0.5f, 0.0f}, {0, 0}, {size * 0.96f, size * 0.26f});
  UiBuild::Shape(tag, skin.Pill(), kTagColor);
  auto& text = UiBuild::Place(scene, "Label", tag.transform(), {0.5f, 0.5f}, {0, 1},
                              {size * 0.9f, size * 0.24f})
                   .gameObject()
                   .AddComponent<Text>();
  text.SetText("UNLOCKED");
  text.SetFontSize(size * 0.15f);
  text.SetBold(true);
  text.SetColor(kSlotWhite);
  text.SetAlignment(TextAnchor::MiddleCenter);
  text.SetRaycastTarget(false);
  text.SetShadow({0.12f, 0.06f, 0.30f, 0.45f}, {0.0f, -2.0f});

  auto& animator = root.gameObject().AddComponent<Animator>();
  animator.SetController(SlotController());
  auto& tweens = root.gameObject().AddComponent<StateTweenController>();
  const auto scale = [](const std::string& target, float to, float seconds, Ease ease,
                        float delay = 0.0f) {
    return StateTween{.target = target,
                      .property = TweenProperty::LocalScale,
                      .to = glm::vec4(to, to, to, 0.0f),
                      .seconds = seconds,
                      .ease = ease,
                      .delay = delay};
  };
  const auto spin = [](const std::string& target, float z, float seconds) {
    return StateTween{.target = target,
                      .property = TweenProperty::LocalEulerAngles,
                      .to = {0.0f, 0.0f, z, 0.0f},
                      .seconds = seconds,
                      .ease = Ease::OutCubic};
  };
  tweens.OnState("Hidden", {scale("", 0.0f, 0.0f, Ease::Linear)});
  // Tweens of zero seconds set the starting pose at once: the tag is gone and the seal is turned
  // back by 120 degrees, ready for Unlocked to bring both to rest.
  tweens.OnState("Reset", {scale("", 0.0f, 0.0f, Ease::Linear),
                           scale("Tag", 0.0f, 0.0f, Ease::Linear), spin("Burst", -120.0f, 0.0f)});
  // The parts finish one after another: the slot at 0.45 seconds, the tag at 0.25 + 0.35 = 0.6 and
  // the seal at 0.8. The last two outlast the state's own length, which works because no
  // transition leaves Unlocked until the next trigger.
  tweens.OnState("Unlocked",
                 {scale("", 1.0f, kPopSeconds, Ease::OutBack),
                  scale("Tag", 1.0f, 0.35f, Ease::OutBack, 0.25f), spin("Burst", 0.0f, 0.8f)});

  // Added after the Animator because Awake looks for one on the same object; without it anim stays
  // unset and the slot never pops in.
  auto& slot = root.gameObject().AddComponent<UnlockedSlot>();
  slot.unlockedImage = Ref<Image>(picture);
  // Scale 0 from the start, so hiding the slot does not wait for the Hidden tween.
  at.SetLocalScale(glm::vec3(0.0f));
  return slot;
}

}  // namespace qr
