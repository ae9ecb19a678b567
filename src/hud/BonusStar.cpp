/*
 * Builds a star from UI images and lights it in a normal or a special look. CreateStandard
 * assembles the objects and hands the component its face and aura, while Awake supplies the
 * animator that both activations write to. Each activation sets one animator bool to true,
 * recolours the child images directly and restarts the same scale pop through a shared handle.
 * Neither one clears a bool set earlier, so the two looks are not exclusive in the animator.
 */
#include "hud/BonusStar.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSkin.h"
#include "hud/HudPalette.h"
#include "hud/HudParts.h"

namespace qr {

namespace {

constexpr const char* kStarActivated = "StarActivated";
constexpr const char* kStarActivatedNoAura = "StarActivatedNoAura";
constexpr const char* kSpecialStarActivated = "SpecialStarActivated";
constexpr glm::vec4 kOffColor{0.30f, 0.33f, 0.48f, 1.0f};
constexpr glm::vec4 kSpecialColor{1.0f, 0.55f, 0.80f, 1.0f};

}  // namespace

BonusStar& BonusStar::CreateStandard(Scene& scene, Transform* parent, const char* name,
                                     float size) {
  const UiSkin& skin = UiSkin::Of(scene.GetEngine());
  GameObject& object = scene.CreateGameObject(name, parent);
  object.AddComponent<RectTransform>().SetSizeDelta({size, size});
  GameObject& aura = scene.CreateGameObject("Aura", &object.transform());
  aura.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(size * 1.6f));
  // Alpha 0 keeps the aura invisible until an activation raises it.
  Image& auraImage = HudParts::AddImage(aura, skin.Disc(), {1.0f, 0.85f, 0.3f, 0.0f});
  // Two squares turned 45 degrees apart make an eight-pointed star.
  Image* face = nullptr;
  for (int k = 0; k < 2; ++k) {
    GameObject& point = scene.CreateGameObject(k == 0 ? "Star" : "StarPoint", &object.transform());
    // At size 64 the side is 46.08 and its diagonal about 65, so the corners of the turned square
    // reach roughly to the edge of the star's own rectangle.
    point.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(size * 0.72f));
    point.transform().SetLocalEulerAngles({0.0f, 0.0f, k == 0 ? 0.0f : 45.0f});
    Image& image = HudParts::AddImage(point, skin.ButtonShape(), kOffColor);
    // Only the unturned square is kept as starImage; the other is reached through the child search
    // when the star lights up.
    if (k == 0) face = &image;
  }
  auto& star = object.AddComponent<BonusStar>();
  star.starImage = Ref<Image>(*face);
  star.auraImage = Ref<Image>(auraImage);
  return star;
}

void BonusStar::Awake() {
  Animator* animator = gameObject().GetComponent<Animator>();
  if (!animator) animator = &gameObject().AddComponent<Animator>();
  // A bool the animator already declares is left alone; only missing names are added.
  for (const char* name : {kStarActivated, kStarActivatedNoAura, kSpecialStarActivated})
    if (!animator->HasParameter(name)) animator->AddBool(name);
  anim = Ref<Animator>(*animator);
}

void BonusStar::ActivateStar(bool isWithAura) {
  if (anim) anim->SetBool(isWithAura ? kStarActivated : kStarActivatedNoAura, true);
  if (starImage) {
    // The second point of the standard star follows the face.
    for (Image* image : gameObject().GetComponentsInChildren<Image>())
      if (image != auraImage.Get()) image->SetColor(HudPalette::kGold);
  }
  // Without an aura its alpha is left as it is, not set back to 0.
  if (isWithAura && auraImage) auraImage->SetAlpha(0.35f);
  // Stopping the earlier pop keeps two sequences from writing the same scale.
  StopSequence(_popHandle);
  _popHandle = StartSequence(Pop());
}

void BonusStar::ActivateSpecialStar() {
  if (anim) anim->SetBool(kSpecialStarActivated, true);
  // The aura is skipped here because it gets its own colour and alpha below.
  for (Image* image : gameObject().GetComponentsInChildren<Image>())
    if (image != auraImage.Get()) image->SetColor(kSpecialColor);
  if (auraImage) auraImage->SetColor({1.0f, 0.5f, 0.85f, 0.45f});
  StopSequence(_popHandle);
  _popHandle = StartSequence(Pop());
}

Sequence BonusStar::Pop() {
  Transform& own = transform();
  Sequence pop = TweenValue(GetTime(), 0.35f, Ease::OutBack, [&own](float k) {
    // Maps k from 0..1 to a scale of 0.5..1. OutBack overshoots its target, so at k = 1.1 the star
    // is briefly 1.05 times its size before it settles.
    const float scale = 0.5f + 0.5f * k;
    own.SetLocalScale({scale, scale, 1.0f});
  });
  co_await pop;
}

}  // namespace qr
