#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "data/Enums.h"
#include "data/RewardStruct.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"
#include "services/AnalyticsParameters.h"

namespace qr {

class Animator;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RVButton;
class RectTransform;
class RouletteGift;
class Text;

// The gift wheel of a won league stage and its panel: the player spins, the arrow slows down and
// stops on one slot, and that gift is granted at once (coins, or a store item through the
// profile). After the first collect a rewarded video buys one more spin on a fresh wheel whose
// coin amounts are doubled.
//
// Angles are degrees about the screen axis, counter-clockwise, as the spinning panel's local
// rotation: slot i is under the arrow while that rotation lies in giftsAngles[i] (from x,
// inclusive, to y, exclusive). Slot 0 straddles the 0/360 seam, so its range reads (from, to)
// with from > to. The spin's step is in degrees per frame, so the wheel turns faster and further
// at higher frame rates.
//
// The gift panel's operations that the match display owns in the design (GiftOpenning,
// UpdateUIGiftRewardByListIndex, the From...Gift... buttons) live here; GameUI forwards to them
// and wires the hooks below to its own steps.
class RouletteManager : public Component {
 public:
  // Seconds from the arrow's stop to the grant.
  static constexpr float kStopDelay = 0.5f;
  // The spin lasts a uniform draw in [kMinSpin, kMaxSpin] times kSpinScale seconds; its first step
  // is that duration times kSpeedPerSecond degrees per frame.
  static constexpr float kMinSpin = 2.5f;
  static constexpr float kMaxSpin = 3.5f;
  static constexpr float kSpinScale = 1.5f;
  static constexpr float kSpeedPerSecond = 3.0f;
  // Seconds from the first collect to the doubled wheel.
  static constexpr float kDoubledWheelDelay = 1.0f;
  // Standard wheel: slots, radius of the slot centres, canvas units.
  static constexpr int kStandardSlotCount = 8;
  static constexpr float kWheelDiameter = 560.0f;
  static constexpr float kSlotRadius = 200.0f;

  // ---- Editor fields.
  // True: every stop grants its slot. False: a slot can be won once per panel.
  bool withRefreshGifts = true;
  Ref<GameObject> rouletteSpinningPanel;
  std::vector<Ref<RouletteGift>> rouletteGifts;
  std::vector<glm::vec2> giftsAngles;
  // The gift panel (fields of the match display in the design).
  Ref<Image> newGiftRewardImage;
  Ref<Text> newGiftRewardText;
  Ref<CanvasGroup> leagueGiftSpinEncouragementCanvasGroup;
  Ref<CanvasGroup> leagueGiftSkipButtonCanvasGroup;
  Ref<CanvasGroup> leagueGiftOpenButtonCanvasGroup;
  Ref<CanvasGroup> leagueGiftSpinAgainButtonCanvasGroup;
  // Shown while "GiftIndex" is 1: the won gift's card and the collect button.
  Ref<CanvasGroup> giftRewardCanvasGroup;
  Ref<Button> giftOpenButton;
  Ref<RVButton> spinAgainGiftRVButton;
  Ref<CanvasGroup> coinsPanel;
  Ref<CanvasGroup> winLeagueGiftPanel;
  // The interface animator ("GiftIndex").
  Ref<Animator> uiAnimator;

  QR_SCENE_REFERENCES(rouletteSpinningPanel, rouletteGifts, newGiftRewardImage, newGiftRewardText,
                      giftOpenButton, spinAgainGiftRVButton, coinsPanel, winLeagueGiftPanel,
                      uiAnimator)

  // ---- Hooks the match display sets.
  // The controller's CreateGiftReward(withDoubleCoins). Unset: the wheel asks the profile for the
  // list itself, stores it in the controller (when there is one) and shows it.
  std::function<void(bool withDoubleCoins)> createGiftReward;
  // GameUI.FlyingCoinsAnimationCombinedWithCoinsTextUpdate(type, pre, from, start, amount, end).
  std::function<void(Enums::CurrencyFlyingAnimationType, Enums::CurrencyPreAnimationType,
                     const glm::vec3&, int, int, int)>
      flyingCoins;
  // GameUI.FromLeagueCompetitorPanelByContinue: "postLevel", then the stage-won screen.
  std::function<void()> fromLeagueCompetitorPanelByContinue;

  // ---- State.
  std::vector<bool> opennedGifts;
  float lastStoppedAngle = 0.0f;
  SequenceHandle spinningHandle;
  // The wheel has not been collected once yet; false from the first collect on.
  bool isFirstGiftSpin = true;
  AnalyticsParameters additionalEventParam;

  // The standard wheel and gift panel under `panel` (the gift panel's rectangle): eight slots of
  // 45 degrees with slot 0 centred under the arrow, the arrow, the won gift's card and the four
  // buttons, wired to this manager. Returns the manager, added to `panel`'s object.
  static RouletteManager& CreateStandardGiftPanel(RectTransform& panel);
  // Eight equal ranges of 45 degrees, slot 0 from 337.5 to 22.5 across the seam.
  [[nodiscard]] static std::vector<glm::vec2> StandardGiftsAngles();
  // The slot that wins at `angle` (degrees): the first range that holds it, slot 0 when none.
  [[nodiscard]] static int GetGiftIndexByAngle(const std::vector<glm::vec2>& angles, float angle);

  void Start() override;

  // ---- The wheel.
  void RefreshRouletteGifts(const std::vector<RewardStruct>& gifts);
  // Starts a spin unless one is running.
  void OnStartRoulette();
  [[nodiscard]] bool IsSpinning() const { return spinningHandle.IsRunning(); }
  [[nodiscard]] const std::vector<RewardStruct>& Gifts() const { return _gifts; }
  // The spinning panel's angle, degrees.
  [[nodiscard]] float CurrentAngle() const { return _angle; }

  // ---- The gift panel.
  void GiftOpenning(int giftIndex);
  // Shows gift `index` of the list the wheel holds in the won gift's picture.
  void UpdateUIGiftRewardByListIndex(int index);
  // The same for a gift given directly (the controller's list, when it has just changed).
  void ShowGiftReward(const RewardStruct& gift);
  void SetGiftIndexState(int index);
  [[nodiscard]] Sequence CreateGiftRewardWithDelay(float delay, bool withDoubleCoins);
  void FromGiftByOpen();
  void FromGiftByCollect();
  void FromGiftBySkip();
  void FromGiftBySpinAgain();
  void FromLeagueGiftPanelByContinue();

 private:
  [[nodiscard]] Sequence ArrowSpinningLerp();
  [[nodiscard]] Sequence OnStopArrow();
  [[nodiscard]] Sequence GiftSpriteToUnavailable(int wonIndex);
  [[nodiscard]] Sequence ArrowStopsOnUnavailableGiftSequence(int wonIndex);
  void SetSpinningAngle(float degrees);
  void CreateGiftRewardHere(bool withDoubleCoins);
  void PlayButtonSound() const;
  [[nodiscard]] glm::vec3 RewardPictureScreenPoint() const;

  std::vector<RewardStruct> _gifts;
  float _angle = 0.0f;
  SequenceHandle _newListHandle;
  // The wheel's one paid spin has been watched for; spin again offers nothing more.
  bool _isPaidSpinTaken = false;
};

}  // namespace qr
