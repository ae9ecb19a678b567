#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace qr {

class Camera;
class Canvas;
class Currency;
class RectTransform;

// Flies pooled currency icons from where a reward happened to the coins or stars counter, and
// floats a coin up over each competitor that falls. Icons are never created or destroyed here:
// with every icon of a pool in flight, a further request is skipped.
class WorldToScreenCoinsCreator : public Component {
 public:
  // Seconds of a flight to the counter, and of the wait on the spot a pre-animation asks for.
  static constexpr float kFlightSeconds = 0.7f;
  static constexpr float kPreAnimationSeconds = 0.5f;
  // A projectile's flight bends sideways by up to this many canvas units.
  static constexpr float kProjectileBend = 110.0f;
  // Icon sizes in canvas units.
  static constexpr float kCoinSize = 20.0f;
  static constexpr float kStarSize = 30.0f;
  // The coin over a fallen competitor rises this many scene units in kFallenCoinSeconds. It is
  // drawn on the screen canvas at the projected point, kFallenCoinSize units wide.
  static constexpr float kFallenCoinRise = 10.0f;
  static constexpr float kFallenCoinSeconds = 0.8f;
  static constexpr float kFallenCoinSize = 44.0f;

  // The counters' rectangles: where the icons land.
  Ref<RectTransform> coinSlot;
  std::vector<Ref<Currency>> coinsPool;
  Ref<RectTransform> starSlot;
  std::vector<Ref<Currency>> starsPool;
  // The main camera; taken when first needed if not set.
  Ref<Camera> cam;
  Ref<RectTransform> rectTransform;
  Ref<Canvas> canvas;

  void Awake() override;

  // One icon from a point of the scene: to the counter (straight or on a projectile's arc), or,
  // with `isCurrencyToCurrencySlot` false, the coin rising over a fallen competitor.
  void CreateUICurrencyFromWorldLocation(Enums::CurrencyTypes currencyType,
                                         Enums::CurrencyPreAnimationType preAnimationType,
                                         const glm::vec3& worldLocation,
                                         bool isCurrencyToCurrencySlot, bool isProjectile);
  // One icon to the counter from a screen point (pixels from the top left): rewards paid by
  // an interface element (a coin button, the gift picture).
  void CreateUICurrencyFromScreenPoint(Enums::CurrencyTypes currencyType,
                                       Enums::CurrencyPreAnimationType preAnimationType,
                                       const glm::vec2& screenPoint, bool isProjectile);
  // The first free icon of the pool, in list order; null when all are in flight.
  [[nodiscard]] Currency* GetFromCurrencyPool(Enums::CurrencyTypes currencyType) const;
  // A scene point in screen pixels from the top left; the screen's centre without a camera.
  [[nodiscard]] glm::vec2 WorldToScreen(const glm::vec3& worldLocation);
  // How many icons are in flight.
  [[nodiscard]] int CurrenciesShown(Enums::CurrencyTypes currencyType) const;
  // With calm motion an icon does not fly: its opacity at `fraction` (0..1) of the flight's time,
  // rising from 0 and back to 0 as it would land.
  [[nodiscard]] static float CalmIconAlpha(float fraction);
  // Where a calm icon shows on `slot`: over the counter's picture, from the slot's middle, in
  // canvas units.
  [[nodiscard]] static glm::vec2 CalmLandingPoint(const RectTransform& slot);

 private:
  [[nodiscard]] Camera* MainCamera();
  [[nodiscard]] Sequence CurrencyToSlotLerp(Ref<Currency> currency,
                                            Enums::CurrencyPreAnimationType preAnimationType,
                                            bool isProjectile);
  SequenceHandle _coinBump;
  SequenceHandle _starBump;
  [[nodiscard]] Sequence FallenCurrencyRise(Ref<Currency> currency, glm::vec3 from);
  void ReturnToPool(Currency& currency);
  // The counter swells a little as an icon lands in it.
  [[nodiscard]] Sequence SlotBump(Ref<RectTransform> slot);
};

}  // namespace qr
