/*
 * Shows coins and stars that leave a point in the world or on the screen, using icons borrowed
 * from two pools. A request takes a hidden icon, places it, marks it shown and starts a sequence
 * that moves it frame by frame. The icon either flies to its counter, which then bumps, or rises
 * from where it appeared. Both sequences end in ReturnToPool, which makes the icon available
 * again. Under calm motion the travel is replaced by a fade in place, with the same timing.
 */
#include "hud/WorldToScreenCoinsCreator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/sequence/Wait.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "hud/Currency.h"
#include "match/PlayerAccess.h"

namespace qr {

void WorldToScreenCoinsCreator::Awake() {
  RectTransform* own = gameObject().GetComponent<RectTransform>();
  rectTransform = Ref<RectTransform>(own ? *own : gameObject().AddComponent<RectTransform>());
  canvas = Ref<Canvas>(rectTransform->GetCanvas());
}

// Looks the camera up on first use and again whenever the held reference has gone empty, so a
// replaced main camera is picked up.
Camera* WorldToScreenCoinsCreator::MainCamera() {
  if (!cam) cam = Ref<Camera>(Camera::Main(GetEngine()));
  return cam.Get();
}

glm::vec2 WorldToScreenCoinsCreator::WorldToScreen(const glm::vec3& worldLocation) {
  if (Camera* camera = MainCamera()) return glm::vec2(camera->WorldToScreenPoint(worldLocation));
  // With no camera the icon starts from the middle of the screen; with no screen service either,
  // from the middle of a 720 by 1280 one.
  const Screen* screen = GetEngine().GetService<Screen>();
  return screen ? glm::vec2(screen->Width(), screen->Height()) * 0.5f : glm::vec2(360.0f, 640.0f);
}

// The shown flag is what marks an icon as taken. Any type other than Coins draws from the star
// pool. When every icon is in use the result is null and the callers show nothing for that
// request.
Currency* WorldToScreenCoinsCreator::GetFromCurrencyPool(Enums::CurrencyTypes currencyType) const {
  const auto& pool = currencyType == Enums::CurrencyTypes::Coins ? coinsPool : starsPool;
  for (const Ref<Currency>& currency : pool)
    if (currency && !currency->IsCurrencyShown()) return currency.Get();
  return nullptr;
}

int WorldToScreenCoinsCreator::CurrenciesShown(Enums::CurrencyTypes currencyType) const {
  const auto& pool = currencyType == Enums::CurrencyTypes::Coins ? coinsPool : starsPool;
  return static_cast<int>(std::count_if(
      pool.begin(), pool.end(), [](const Ref<Currency>& c) { return c && c->IsCurrencyShown(); }));
}

void WorldToScreenCoinsCreator::CreateUICurrencyFromWorldLocation(
    Enums::CurrencyTypes currencyType, Enums::CurrencyPreAnimationType preAnimationType,
    const glm::vec3& worldLocation, bool isCurrencyToCurrencySlot, bool isProjectile) {
  if (isCurrencyToCurrencySlot) {
    CreateUICurrencyFromScreenPoint(currencyType, preAnimationType, WorldToScreen(worldLocation),
                                    isProjectile);
    return;
  }
  // The rising icon comes from the coin pool whatever type was asked for, and the pre-animation
  // and projectile arguments play no part on this path.
  Currency* currency = GetFromCurrencyPool(Enums::CurrencyTypes::Coins);
  if (!currency || !currency->rect || !rectTransform) return;
  RectTransform& rect = *currency->rect;
  rect.SetParent(rectTransform.Get(), false);
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetSizeDelta({kFallenCoinSize, kFallenCoinSize});
  currency->transform().SetPosition(worldLocation);
  rect.SetScreenPosition(WorldToScreen(worldLocation));
  currency->SetIsCurrencyShown(true);
  StartSequence(FallenCurrencyRise(Ref<Currency>(*currency), worldLocation));
}

void WorldToScreenCoinsCreator::CreateUICurrencyFromScreenPoint(
    Enums::CurrencyTypes currencyType, Enums::CurrencyPreAnimationType preAnimationType,
    const glm::vec2& screenPoint, bool isProjectile) {
  Currency* currency = GetFromCurrencyPool(currencyType);
  const Ref<RectTransform>& slot =
      currencyType == Enums::CurrencyTypes::Coins ? coinSlot : starSlot;
  if (!currency || !currency->rect || !slot || !rectTransform) return;
  RectTransform& rect = *currency->rect;
  const float size = currencyType == Enums::CurrencyTypes::Coins ? kCoinSize : kStarSize;
  rect.SetParent(rectTransform.Get(), false);
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetSizeDelta({size, size});
  currency->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  rect.SetScreenPosition(screenPoint);
  // Keeping the world position while changing parent leaves the icon where it is on screen but
  // expresses its anchored position relative to the counter. The flight can then simply head for
  // (0, 0).
  rect.SetParent(slot.Get(), true);
  // Set before the sequence starts, so that another request in the same frame picks a different
  // icon.
  currency->SetIsCurrencyShown(true);
  StartSequence(CurrencyToSlotLerp(Ref<Currency>(*currency), preAnimationType, isProjectile));
}

Sequence WorldToScreenCoinsCreator::CurrencyToSlotLerp(
    Ref<Currency> currency, Enums::CurrencyPreAnimationType preAnimationType, bool isProjectile) {
  const bool calm = IsCalmMotion(GetEngine());
  // Calm motion: the icon waits out of sight on the counter rather than at the reward.
  if (calm && currency->cg) currency->cg->SetAlpha(0.0f);
  if (preAnimationType != Enums::CurrencyPreAnimationType::None) {
    currency->SetCurrencyAnimation(preAnimationType);
    co_await Wait(kPreAnimationSeconds);
    // The icon may be destroyed while the sequence is suspended, so the reference is tested after
    // each wait.
    if (!currency) co_return;
  }
  const glm::vec2 start = currency->rect->AnchoredPosition();
  // Drawn even when calm: the shared random stream must advance as in a normal run.
  const float bend = isProjectile ? GetRandom().Range(-kProjectileBend, kProjectileBend) : 0.0f;
  float elapsed = 0.0f;
  while (true) {
    const float fraction = std::clamp(elapsed / kFlightSeconds, 0.0f, 1.0f);
    if (calm) {
      // Calm motion: no flight; the icon sits on the counter's own picture, fading in and back
      // out over the flight's time, so it is gone when a normal run's icon would land.
      const RectTransform* slot = currency->rect->ParentRect();
      currency->rect->SetAnchoredPosition(slot ? CalmLandingPoint(*slot) : glm::vec2(0.0f));
      if (currency->cg) currency->cg->SetAlpha(CalmIconAlpha(fraction));
    } else {
      // The target itself moves, which curves the path: the vertical offset is -bend * f * (1 - f)
      // at fraction f. With a bend of 100 that is -25 halfway and 0 at both ends, so the icon
      // still lands exactly on the counter.
      const glm::vec2 target{0.0f, 0.0f - (1.0f - fraction) * bend};
      currency->rect->SetAnchoredPosition(start + (target - start) * fraction);
    }
    // Tested after the icon is placed, so the last step is drawn at fraction 1 even when a long
    // frame overshoots the flight time.
    if (elapsed >= kFlightSeconds) break;
    co_await NextFrame();
    if (!currency) co_return;
    elapsed += GetTime().DeltaTime();
  }
  // Read before ReturnToPool, which moves the icon out from under its counter.
  const bool isCoin = currency->rect->ParentRect() == coinSlot.Get();
  ReturnToPool(*currency);
  if (calm) co_return;
  SequenceHandle& bump = isCoin ? _coinBump : _starBump;
  // Icons can land in quick succession; ending the earlier bump keeps two tweens from writing one
  // counter's scale.
  StopSequence(bump);
  bump = StartSequence(SlotBump(isCoin ? coinSlot : starSlot));
}

// Measured from the counter's centre: half the width to the left, then half the height back in. A
// counter 160 wide and 40 high gives x = -80 + 20 = -60.
glm::vec2 WorldToScreenCoinsCreator::CalmLandingPoint(const RectTransform& slot) {
  // A counter is a pill with its picture, as tall as the pill, at the left end; the number to its
  // right stays readable.
  const UiRect rect = slot.Rect();
  return {-0.5f * rect.Width() + 0.5f * rect.Height(), 0.0f};
}

// Half a sine wave: 0 at the start, about 0.71 at a quarter, 1 in the middle and practically 0 at
// the end.
float WorldToScreenCoinsCreator::CalmIconAlpha(float fraction) {
  return std::sin(std::clamp(fraction, 0.0f, 1.0f) * 3.14159265f);
}

// Jumps to 1.12 and eases back to 1. The start is a fixed value, not the current scale, so an
// interrupted bump leaves no growth behind. The tween tests its own copy of the reference because
// the counter may vanish meanwhile.
Sequence WorldToScreenCoinsCreator::SlotBump(Ref<RectTransform> slot) {
  if (!slot) co_return;
  Sequence bump = TweenValue(GetTime(), 0.18f, Ease::OutQuad, [slot](float k) {
    const float scale = 1.12f - 0.12f * k;
    if (slot) slot->transform().SetLocalScale({scale, scale, 1.0f});
  });
  co_await bump;
}

// `from` is taken by value because the sequence outlives the call that started it, and a reference
// could dangle after the first wait.
Sequence WorldToScreenCoinsCreator::FallenCurrencyRise(Ref<Currency> currency, glm::vec3 from) {
  // Calm motion: the coin stays where the competitor fell and fades in and out instead of rising.
  const bool calm = IsCalmMotion(GetEngine());
  float elapsed = 0.0f;
  while (true) {
    const float fraction = std::clamp(elapsed / kFallenCoinSeconds, 0.0f, 1.0f);
    const glm::vec3 at = from + glm::vec3(0.0f, calm ? 0.0f : kFallenCoinRise * fraction, 0.0f);
    currency->transform().SetPosition(at);
    // Projected anew each frame, so the coin keeps to its world point while the camera moves.
    currency->rect->SetScreenPosition(WorldToScreen(at));
    if (calm && currency->cg) currency->cg->SetAlpha(CalmIconAlpha(fraction));
    if (elapsed >= kFallenCoinSeconds) break;
    co_await NextFrame();
    if (!currency) co_return;
    elapsed += GetTime().DeltaTime();
  }
  currency->transform().SetPosition({0.0f, 0.0f, 0.0f});
  ReturnToPool(*currency);
}

// Moves the icon back under this object and ends its pre-animation. The shown flag is cleared even
// if the icon could not be moved, or the pool would lose it for good.
void WorldToScreenCoinsCreator::ReturnToPool(Currency& currency) {
  if (currency.rect && rectTransform) {
    currency.rect->SetParent(rectTransform.Get(), false);
    currency.rect->SetAnchoredPosition({0.0f, 0.0f});
  }
  currency.SetIsCurrencyShown(false);
  currency.SetCurrencyAnimation(Enums::CurrencyPreAnimationType::None);
}

}  // namespace qr
