/*
 * Spins a prize wheel in a small test scene and checks where it stops, what it grants and which
 * buttons, pictures and exits follow. The fixture builds a profile and a wheel panel, and replaces
 * the wheel's two outward callbacks with recorders, so a test fills the slots, starts a spin, runs
 * frames past the stop and the stop wait, and then reads the profile, the recorded coin flights
 * and the exit count. The order matters: a gift arrives after the stop wait, so a check made right
 * at the stop still sees the old profile. Two tests at the start need no fixture and check the
 * angle ranges alone.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include "../engine/ui/SoftwareRaster.h"
#include "HudFixture.h"
#include "InterfaceSnapshot.h"
#include "access/AccessSettings.h"
#include "data/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/RouletteGift.h"
#include "hud/RouletteManager.h"
#include "match/LogicManager.h"

namespace qr::test {
namespace {

using Gift = Enums::GiftRewardTypes;
using Specific = Enums::GiftMoreSpecificRewardTypes;

// One recorded call of the wheel's coin animation callback. The pre-animation type and the
// position are dropped, since no test compares them.
struct Flight {
  Enums::CurrencyFlyingAnimationType type;
  int start;
  int amount;
  int end;
};

class RouletteTest : public HudFixture {
 protected:
  void SetUp() override {
    std::random_device device;
    // Two random numbers in the folder name keep test processes that run at the same time from
    // sharing saved profiles.
    dataDir = std::filesystem::temp_directory_path() /
              ("qr-wheel-test-" + std::to_string(device()) + std::to_string(device()));
    std::filesystem::create_directories(dataDir);
    GameObject& data = Active().CreateGameObject("GameManager");
    profile = &data.AddComponent<GameManager>(GameManager::Setup{.store = {}, .dataDir = dataDir});
    // The gift pictures are compared by texture, so each kind gets its own solid one and a mix-up
    // shows as a failed comparison.
    profile->colorsSprite = Texture::Solid("colours", 4, 4, 255, 0, 0);
    profile->coinsSprite = Texture::Solid("coins", 4, 4, 255, 220, 0);

    RectTransform& panel = Element("GiftPanel", nullptr, {0.5f, 0.5f}, {0, 0}, {720, 1280});
    panel.Stretch();
    panel.gameObject().AddComponent<CanvasGroup>();
    wheel = &RouletteManager::CreateStandardGiftPanel(panel);
    // The panel's own CanvasGroup serves as the gift panel group, so the fade and the lost
    // interactivity after a skip can be read from it.
    wheel->winLeagueGiftPanel = Ref<CanvasGroup>(*panel.gameObject().GetComponent<CanvasGroup>());
    auto& animator = canvas->gameObject().AddComponent<Animator>();
    // GiftIndex() reads this parameter back: the tests expect 1 while a won gift is shown and 0
    // after a collect or a skip.
    animator.AddInteger("GiftIndex");
    wheel->uiAnimator = Ref<Animator>(animator);
    // The callback stores the numbers instead of animating, which lets a test check the start,
    // amount and end of a flight and also that none took place.
    wheel->flyingCoins = [this](Enums::CurrencyFlyingAnimationType type,
                                Enums::CurrencyPreAnimationType, const glm::vec3&, int start,
                                int amount, int end) {
      flights.push_back({type, start, amount, end});
    };
    // Counts how often the wheel hands control back to the screen behind it. Tests read the number
    // to tell "left once" from "not yet" or "twice".
    wheel->fromLeagueCompetitorPanelByContinue = [this] { ++exits; };
    Frame();
  }
  void TearDown() override {
    // The error_code overload reports a failed delete through ec instead of throwing, so cleanup
    // can't fail a test.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  // With the same gift in all eight slots the outcome doesn't depend on where the random spin
  // stops.
  static std::vector<RewardStruct> AllSlots(RewardStruct gift) {
    return std::vector<RewardStruct>(8, gift);
  }
  // A coin gift carries its value in the amount, with item id 0 and no picture of its own.
  static RewardStruct Coins(int amount) { return {Gift::Coins, Specific::None, 0, amount, {}}; }
  int GiftIndex() const { return wheel->uiAnimator->GetInteger("GiftIndex"); }
  // Runs until the spin and the stop wait are over.
  void SpinToTheEnd() {
    RunUntilStopped();
    // The extra 0.05 s carries the run past the end of the stop wait, so the grant has happened
    // when this returns.
    Run(RouletteManager::kStopDelay + 0.05);
  }
  void RunUntilStopped() {
    // The cap of 400 frames turns a wheel that never stops into a failed assertion instead of an
    // endless loop.
    for (int frame = 0; frame < 400 && wheel->IsSpinning(); ++frame)
      Frame();
    // A fatal assertion in a helper returns from the helper alone; the calling test goes on with
    // its next statement.
    ASSERT_FALSE(wheel->IsSpinning());
  }
  // The slot nearest the arrow's tip on screen.
  int SlotUnderArrow() const {
    const Transform* arrow = wheel->transform().Find("Arrow");
    // Screen positions include the rotation of the spinning panel, so this measures what a player
    // sees and doesn't consult the angle table.
    const glm::vec2 tip = arrow->gameObject().GetComponent<RectTransform>()->ScreenPosition();
    int best = -1;
    float bestDistance = 1e9f;
    for (size_t i = 0; i < wheel->rouletteGifts.size(); ++i) {
      const glm::vec2 at =
          wheel->rouletteGifts[i]->gameObject().GetComponent<RectTransform>()->ScreenPosition();
      const float distance = glm::length(at - tip);
      // The strict comparison keeps the lower index on a tie. With no slots at all the result
      // stays -1.
      if (distance < bestDistance) {
        bestDistance = distance;
        best = static_cast<int>(i);
      }
    }
    return best;
  }

  std::filesystem::path dataDir;
  // Both pointers are borrowed from components that belong to the scene's objects. The fixture
  // must not delete them.
  GameManager* profile = nullptr;
  RouletteManager* wheel = nullptr;
  // Filled by the flyingCoins callback in order of the calls. A test that spins more than once
  // clears it or expects the sum.
  std::vector<Flight> flights;
  int exits = 0;
};

// Sweeps the circle in tenths of a degree and counts the slots that claim each angle. A count of 0
// would be a gap and 2 an overlap.
TEST(RouletteAnglesTest, TheStandardRangesCoverTheWheelOnceWithoutGaps) {
  const std::vector<glm::vec2> angles = RouletteManager::StandardGiftsAngles();
  ASSERT_EQ(angles.size(), 8u);
  EXPECT_GT(angles[0].x, angles[0].y) << "slot 0 straddles the seam";
  // An integer counter divided by ten avoids the drift of adding 0.1f thousands of times. The
  // sweep includes 360 itself, which has to belong to one slot too.
  for (int tenth = 0; tenth <= 3600; ++tenth) {
    const float a = static_cast<float>(tenth) / 10.0f;
    int holders = 0;
    for (size_t i = 0; i < angles.size(); ++i) {
      const glm::vec2 r = angles[i];
      // Ranges include their start and exclude their end. A start above the end means the range
      // crosses 0: for 340 to 20, angle 355 passes the first test and 10 the second, while 200
      // passes neither.
      const bool holds = r.x > r.y ? (a >= r.x || a < r.y) : (a >= r.x && a < r.y);
      if (holds) ++holders;
    }
    EXPECT_EQ(holders, 1) << "angle " << a;
  }
}

TEST(RouletteAnglesTest, TheStopAngleFindsItsSlotWithSlotZeroAcrossTheSeam) {
  // Four uneven ranges are enough here, since the lookup takes the table as an argument. Shared
  // edges go to the slot that starts there: 20 belongs to slot 1 and 65 to slot 2, while 64.9 is
  // still slot 1.
  const std::vector<glm::vec2> angles{{340, 20}, {20, 65}, {65, 110}, {110, 340}};
  struct Case {
    float angle;
    int slot;
  };
  for (const Case& c :
       {Case{355, 0}, Case{10, 0}, Case{0, 0}, Case{360, 0}, Case{340, 0}, Case{20, 1},
        Case{64.9f, 1}, Case{65, 2}, Case{200, 3}, Case{-0.4f, 0} /* outside every range */}) {
    EXPECT_EQ(RouletteManager::GetGiftIndexByAngle(angles, c.angle), c.slot) << c.angle;
  }
}

// Compares two independent answers, the slot drawn nearest the arrow and the slot the angle table
// names. If the drawing order or the turning direction changed on one side alone, players would
// win a gift other than the one shown.
TEST_F(RouletteTest, TheSlotThatWinsIsTheOneUnderTheArrow) {
  // Off the exact boundaries, where two slots are equally near the arrow.
  for (float angle = 1.3f; angle < 360.0f; angle += 7.5f) {
    wheel->rouletteSpinningPanel->transform().SetLocalEulerAngles({0, 0, angle});
    EXPECT_EQ(SlotUnderArrow(), RouletteManager::GetGiftIndexByAngle(wheel->giftsAngles, angle))
        << "angle " << angle;
  }
}

TEST_F(RouletteTest, TheSpinStepsInDegreesPerFrameAndSlowsToAStop) {
  wheel->OnStartRoulette();
  // The first step is 11.25 to 15.75 degrees whatever the frame time.
  const float first = wheel->CurrentAngle();
  EXPECT_GE(first, 11.0f);
  EXPECT_LE(first, 15.75f);
  // A frame of 1/30 s still moves the wheel by one step, slightly smaller than the first one.
  engine.RunFrame(1.0 / 30.0);
  const float second = wheel->CurrentAngle() - first;
  EXPECT_GT(second, 10.5f);
  EXPECT_LT(second, first) << "slowing down";
  wheel->OnStartRoulette();  // ignored while spinning
  // With the frame above, about 3.63 s have passed here, under the 3.75 s minimum. The next run
  // brings it to about 5.33 s, over the 5.25 s maximum.
  Run(3.6);
  EXPECT_TRUE(wheel->IsSpinning()) << "at least 3.75 s";
  Run(1.7);
  EXPECT_FALSE(wheel->IsSpinning()) << "at most 5.25 s";
  EXPECT_FLOAT_EQ(wheel->lastStoppedAngle, wheel->CurrentAngle());
}

// Runs the same spin twice, with calm motion off and on, and expects the same outcome. What may
// differ is the picture on the way: the calm wheel stays put and takes its final angle in one go.
TEST_F(RouletteTest, ACalmSpinHoldsTheWheelStillAndStopsOnTheSameGiftAtTheSameFrame) {
  std::vector<RewardStruct> gifts;
  for (int i = 0; i < 8; ++i)
    gifts.push_back(Coins(100 + i));  // the amount names the slot
  wheel->RefreshRouletteGifts(gifts);
  AccessSettings& settings = AccessSettings::Install(engine, dataDir);
  struct Spin {
    int frames = 0;
    float stoppedAt = 0.0f;
    int slotUnderArrow = -1;
    int grantedAmount = 0;
    std::vector<float> shown;  // the panel's angle after each frame of the spin
  };
  const auto spin = [&](bool calm) {
    settings.SetCalmMotion(calm);
    // Where the last spin left the wheel.
    wheel->rouletteSpinningPanel->transform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    // The same seed and the same start angle give both spins the same random draws, so frames and
    // stop angle can be compared directly.
    engine.GetRandom().Seed(2024);
    flights.clear();
    Spin seen;
    wheel->OnStartRoulette();
    while (wheel->IsSpinning() && seen.frames < 400) {
      Frame();
      ++seen.frames;
      const float z = wheel->rouletteSpinningPanel->transform().LocalEulerAngles().z;
      // Adding 360 before the remainder brings a small negative angle into 0 to 360: -10 becomes
      // 350, and 30 stays 30.
      seen.shown.push_back(std::fmod(z + 360.0f, 360.0f));
    }
    seen.stoppedAt = wheel->lastStoppedAngle;
    seen.slotUnderArrow = SlotUnderArrow();
    Run(RouletteManager::kStopDelay + 0.05);
    // Without a flight the amount stays 0, which fails the comparison with 100 plus the slot
    // instead of reading an empty list.
    if (!flights.empty()) seen.grantedAmount = flights.front().amount;
    return seen;
  };
  const Spin normal = spin(false);
  const Spin calm = spin(true);
  EXPECT_EQ(calm.frames, normal.frames);
  EXPECT_FLOAT_EQ(calm.stoppedAt, normal.stoppedAt);
  EXPECT_EQ(calm.slotUnderArrow, normal.slotUnderArrow);
  EXPECT_EQ(calm.grantedAmount, normal.grantedAmount);
  EXPECT_EQ(calm.grantedAmount, 100 + calm.slotUnderArrow) << "the gift shown is the gift won";
  // The loop below leaves out the last frame, so with fewer than two frames it would check nothing
  // and pass.
  ASSERT_GE(calm.shown.size(), 2u);
  for (size_t i = 0; i + 1 < calm.shown.size(); ++i)
    ASSERT_NEAR(calm.shown[i], 30.0f, 0.01f) << "frame " << i << " of a calm spin";
  EXPECT_NEAR(calm.shown.back(), normal.stoppedAt, 0.01f) << "set at the stop on the last frame";
  EXPECT_FLOAT_EQ(wheel->CurrentAngle(), wheel->lastStoppedAngle);
}

// Follows one coin gift from the button press to the reward screen. The pool starts at 300, so a
// gift of 150 must fly from 300 to 450.
TEST_F(RouletteTest, ACoinGiftIsGrantedHalfASecondAfterTheStopAndCountedIntoThePool) {
  auto& controller = Active().CreateGameObject("Logic").AddComponent<LogicManager>();
  controller.SetCurrentCoinsPool(300);
  wheel->RefreshRouletteGifts(AllSlots(Coins(150)));
  EXPECT_EQ(wheel->rouletteGifts[3]->giftText->GetText(), "150");
  EXPECT_EQ(wheel->rouletteGifts[3]->giftImage->rectTransform().SizeDelta(), glm::vec2(18, 18));
  const int coinsBefore = profile->GetCoins();
  wheel->giftOpenButton->Press();
  EXPECT_FALSE(wheel->giftOpenButton->Interactable());
  EXPECT_FLOAT_EQ(wheel->leagueGiftSpinEncouragementCanvasGroup->Alpha(), 0.0f);
  RunUntilStopped();
  // Stops 0.1 s short of the grant. The next 0.15 s ends 0.05 s after it, which pins the moment
  // from both sides.
  Run(RouletteManager::kStopDelay - 0.1);
  EXPECT_EQ(profile->GetCoins(), coinsBefore) << "not before the stop wait";
  Run(0.15);
  EXPECT_EQ(profile->GetCoins(), coinsBefore + 150);
  EXPECT_EQ(controller.CurrentCoinsPool(), 450);
  ASSERT_EQ(flights.size(), 1u);
  EXPECT_EQ(flights[0].type, Enums::CurrencyFlyingAnimationType::Group);
  EXPECT_EQ(flights[0].start, 300);
  EXPECT_EQ(flights[0].amount, 150);
  EXPECT_EQ(flights[0].end, 450);
  EXPECT_EQ(GiftIndex(), 1);
  EXPECT_FLOAT_EQ(wheel->giftRewardCanvasGroup->Alpha(), 1.0f);
  EXPECT_EQ(wheel->newGiftRewardText->GetText(), "150");
  EXPECT_EQ(wheel->newGiftRewardImage->rectTransform().SizeDelta(), glm::vec2(50, 25));
  EXPECT_EQ(wheel->newGiftRewardImage->GetSprite().texture, profile->coinsSprite);
  EXPECT_EQ(publisher->EventNames(), std::vector<std::string>{"rvImpression"})
      << "the spin-again offer is seen";
}

TEST_F(RouletteTest, AColourGiftShowsTheGenericPictureOwnsTheItemAndMarksTheStore) {
  // Item id 4 indexes the owned colours directly, because colours come first in the flat
  // numbering. The gift has no picture of its own, so the profile's colour picture is expected.
  wheel->RefreshRouletteGifts(AllSlots({Gift::StoreItem, Specific::Color, 4, 1, {}}));
  const RouletteGift& slot = *wheel->rouletteGifts[0];
  EXPECT_FALSE(slot.giftText->gameObject().ActiveSelf());
  EXPECT_EQ(slot.giftImage->GetSprite().texture, profile->colorsSprite);
  EXPECT_EQ(slot.giftImage->rectTransform().SizeDelta(), glm::vec2(34, 27));
  // If the profile owned the colour already, the check after the spin would pass without any
  // grant.
  ASSERT_FALSE(profile->GetOwnedColors()[4]);
  wheel->OnStartRoulette();
  SpinToTheEnd();
  EXPECT_TRUE(profile->GetOwnedColors()[4]);
  EXPECT_TRUE(profile->GetIsStoreNotificationButton());
  EXPECT_EQ(wheel->newGiftRewardImage->GetSprite().texture, profile->colorsSprite);
  EXPECT_EQ(wheel->newGiftRewardImage->rectTransform().SizeDelta(), glm::vec2(75, 65));
  EXPECT_EQ(wheel->newGiftRewardText->GetText(), "");
  EXPECT_TRUE(flights.empty());
}

TEST_F(RouletteTest, AWalkOrAModelGiftShowsItsPictureGrantsTheItemAndMarksTheStore) {
  profile->animationsSprite = Texture::Solid("walks", 4, 4, 0, 255, 0);
  const auto modelIcon = Texture::Solid("model", 4, 4, 0, 0, 255);
  // The first walk animation and model the new profile lacks.
  const auto firstMissing = [](const std::vector<bool>& owned) {
    // When nothing is missing this returns the size of the list, one past the last valid index.
    // The assertion on the model index catches that case.
    return static_cast<int>(std::find(owned.begin(), owned.end(), false) - owned.begin());
  };
  const int walk = firstMissing(profile->GetOwnedWalkAnims());
  const int model = firstMissing(profile->GetOwnedModels());
  // The two sizes are the offsets of the flat ids. With 12 colours and 8 walk animations, walk
  // animation 2 would be item 14 and model 3 item 23.
  const int colours = static_cast<int>(profile->GetOwnedColors().size());
  const int walks = static_cast<int>(profile->GetOwnedWalkAnims().size());
  ASSERT_LT(model, static_cast<int>(profile->GetOwnedModels().size()));
  struct Case {
    const char* name;
    RewardStruct gift;
    PictureSprite picture;
    glm::vec2 slotSize, rewardPosition, rewardSize;
    // A function, not a stored bool, because ownership is read twice, before the spin and after
    // the grant.
    std::function<bool()> owned;
  };
  // Flat ids: walk animations follow the colours, models the walk animations.
  const std::vector<Case> cases = {
      {"walk animation",
       {Gift::StoreItem, Specific::Animation, colours + walk, 1, {}},
       profile->animationsSprite,
       {34, 24},
       {0, -8},
       {65, 48},
       [&] { return static_cast<bool>(profile->GetOwnedWalkAnims()[static_cast<size_t>(walk)]); }},
      {"model",
       {Gift::StoreItem, Specific::Model, colours + walks + model, 1, modelIcon},
       modelIcon,
       {34, 54},
       {0, 0},
       {100, 160},
       [&] { return static_cast<bool>(profile->GetOwnedModels()[static_cast<size_t>(model)]); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case leaves the store marked. Without this reset the second case would find the
    // mark set whatever its own gift did.
    profile->UpdateIsStoreNotificationButton(false);
    wheel->RefreshRouletteGifts(AllSlots(c.gift));
    const RouletteGift& slot = *wheel->rouletteGifts[2];
    EXPECT_FALSE(slot.giftText->gameObject().ActiveSelf());
    EXPECT_EQ(slot.giftImage->GetSprite().texture, c.picture);
    EXPECT_EQ(slot.giftImage->rectTransform().SizeDelta(), c.slotSize);
    ASSERT_FALSE(c.owned());
    wheel->OnStartRoulette();
    SpinToTheEnd();
    EXPECT_TRUE(c.owned());
    EXPECT_TRUE(profile->GetIsStoreNotificationButton());
    EXPECT_EQ(wheel->newGiftRewardImage->GetSprite().texture, c.picture);
    EXPECT_EQ(wheel->newGiftRewardImage->rectTransform().AnchoredPosition(), c.rewardPosition);
    EXPECT_EQ(wheel->newGiftRewardImage->rectTransform().SizeDelta(), c.rewardSize);
    EXPECT_EQ(wheel->newGiftRewardText->GetText(), "");
  }
  EXPECT_TRUE(flights.empty()) << "no coins fly for an item";
  EXPECT_EQ(profile->GetCoins(), 0);
}

// The first collect keeps the panel open and offers another spin on a richer wheel; the second one
// leaves.
TEST_F(RouletteTest, TheFirstCollectBuildsADoubledWheelASecondLaterAndOffersSpinAgain) {
  wheel->RefreshRouletteGifts(profile->GetGiftRewards(false));
  EXPECT_EQ(wheel->Gifts()[1].amount, 100);
  wheel->OnStartRoulette();
  SpinToTheEnd();
  wheel->FromGiftByCollect();
  EXPECT_FALSE(wheel->isFirstGiftSpin);
  EXPECT_EQ(GiftIndex(), 0);
  EXPECT_FLOAT_EQ(wheel->leagueGiftOpenButtonCanvasGroup->Alpha(), 0.0f);
  EXPECT_FLOAT_EQ(wheel->leagueGiftSkipButtonCanvasGroup->Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(wheel->leagueGiftSpinAgainButtonCanvasGroup->Alpha(), 1.0f);
  // The old amounts must still be there at 0.9 s and the new ones at 1.05 s, which places the
  // refill at about one second.
  Run(0.9);
  EXPECT_EQ(wheel->Gifts()[1].amount, 100);
  Run(0.15);
  const std::vector<RewardStruct>& doubled = wheel->Gifts();
  ASSERT_EQ(doubled.size(), 8u);
  EXPECT_EQ(doubled[1].amount, 200);
  EXPECT_EQ(doubled[3].amount, 100);
  EXPECT_EQ(doubled[5].amount, 400);
  EXPECT_EQ(doubled[7].amount, 100);
  EXPECT_EQ(wheel->rouletteGifts[5]->giftText->GetText(), "400");
  EXPECT_EQ(exits, 0);
  wheel->FromGiftByCollect();
  EXPECT_EQ(exits, 1) << "the second collect leaves the panel";
}

TEST_F(RouletteTest, SpinAgainPaysOnlyAWatchedVideoAndNeverOverlapsASpin) {
  wheel->RefreshRouletteGifts(AllSlots(Coins(50)));
  // Puts the wheel in the state after a first collect. The skip button is shown by hand, so that
  // its alpha of 0 further down proves that a spin hid it.
  wheel->isFirstGiftSpin = false;
  wheel->leagueGiftSkipButtonCanvasGroup->SetVisible(true);
  wheel->FromGiftBySpinAgain();
  ASSERT_EQ(publisher->rewarded.size(), 1u);
  EXPECT_EQ(publisher->rewarded[0].placement, "spinAgainGift");
  // A video that was not watched to the end leaves everything as it was: no spin, and the skip
  // button still visible.
  publisher->CompleteRewarded(false);
  EXPECT_FALSE(wheel->IsSpinning());
  EXPECT_FLOAT_EQ(wheel->leagueGiftSkipButtonCanvasGroup->Alpha(), 1.0f);

  wheel->FromGiftByOpen();
  const float angle = wheel->CurrentAngle();
  wheel->FromGiftBySpinAgain();
  publisher->CompleteRewarded(true);
  // A second start would take its first step at once and change the angle, so an equal angle
  // without a frame in between shows that it was refused.
  EXPECT_FLOAT_EQ(wheel->CurrentAngle(), angle) << "the running spin goes on alone";
  EXPECT_FLOAT_EQ(wheel->leagueGiftSkipButtonCanvasGroup->Alpha(), 0.0f);
  const int before = profile->GetCoins();
  SpinToTheEnd();
  EXPECT_EQ(profile->GetCoins(), before + 50) << "one spin, one gift";
}

TEST_F(RouletteTest, SkipShowsTheInterstitialOnlyBeforeTheFirstCollectThenLeaves) {
  // The skip hides the coins panel, so the test lends it an existing group whose alpha can be read
  // afterwards.
  wheel->coinsPanel = Ref<CanvasGroup>(*wheel->leagueGiftSpinEncouragementCanvasGroup);
  // Holding the interstitial open separates asking for it from continuing after it. The exit must
  // wait for the second.
  publisher->holdInterstitials = true;
  wheel->FromGiftBySkip();
  EXPECT_EQ(publisher->interstitials, std::vector<std::string>{"skipGift"});
  EXPECT_EQ(exits, 0);
  publisher->ContinueInterstitial();
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(GiftIndex(), 0);
  EXPECT_FLOAT_EQ(wheel->coinsPanel->Alpha(), 0.0f);
  EXPECT_FALSE(wheel->winLeagueGiftPanel->Interactable());
  Run(0.8);
  EXPECT_FLOAT_EQ(wheel->winLeagueGiftPanel->Alpha(), 0.0f) << "faded out";

  // After a first collect the same button leaves at once: the exits go to 2 while the
  // interstitials stay at 1.
  wheel->isFirstGiftSpin = false;
  wheel->FromGiftBySkip();
  EXPECT_EQ(exits, 2);
  EXPECT_EQ(publisher->interstitials.size(), 1u);
}

TEST_F(RouletteTest, WithoutRefreshASlotWonBeforePulsesAndClosesThePanelWithoutAGift) {
  wheel->withRefreshGifts = false;
  // Every stop lands on slot 0.
  wheel->giftsAngles.assign(8, glm::vec2(0.0f, 0.0f));
  // Slot 0 takes the whole circle. The other seven ranges run from 0 to 0, and since the end is
  // excluded they hold no angle.
  wheel->giftsAngles[0] = {0.0f, 360.0f};
  wheel->RefreshRouletteGifts(AllSlots(Coins(100)));
  const int before = profile->GetCoins();
  wheel->OnStartRoulette();
  SpinToTheEnd();
  EXPECT_EQ(profile->GetCoins(), before + 100);
  Run(2.0);
  EXPECT_EQ(wheel->rouletteGifts[0]->giftImage->Color(),
            glm::vec4(240.0f / 255.0f, 67.0f / 255.0f, 67.0f / 255.0f, 1.0f))
      << "an even slot won turns red";

  // The pulse is measured against this size, not against 1, because the slots are laid out at
  // 1.25.
  const float laidOut = wheel->rouletteGifts[0]->transform().LocalScale().x;
  EXPECT_FLOAT_EQ(laidOut, 1.25f) << "the standard wheel draws its slots larger";
  wheel->OnStartRoulette();
  RunUntilStopped();
  Run(1.0);  // the stop wait, 0.3 s, then the pulse's peak
  EXPECT_EQ(profile->GetCoins(), before + 100) << "no second grant";
  EXPECT_GT(wheel->rouletteGifts[0]->transform().LocalScale().x, 1.3f * laidOut)
      << "the slot pulses";
  // At 1.6 s after the stop the panel is still open and at 1.8 s it has closed, so the exit comes
  // after the pulse has played out.
  Run(0.6);
  EXPECT_EQ(exits, 0);
  Run(0.2);
  EXPECT_FLOAT_EQ(wheel->rouletteGifts[0]->transform().LocalScale().x, laidOut)
      << "back to its laid-out size";
  EXPECT_EQ(exits, 1);
}

TEST_F(RouletteTest, TheGiftPanelDrawsLegibleSlotsAndAnArrowOnTheWheel) {
  wheel->RefreshRouletteGifts(profile->GetGiftRewards(false));
  // A turned wheel checks that the arrow keeps its place and stays visible while the slots move
  // beneath it.
  wheel->rouletteSpinningPanel->transform().SetLocalEulerAngles({0, 0, 100.0f});
  const SoftwareRaster raster = WriteInterfaceSnapshot(canvas->BuildDrawList(), "gift_wheel");
  const Transform* arrow = wheel->transform().Find("Arrow");
  const glm::vec2 tip = arrow->gameObject().GetComponent<RectTransform>()->ScreenPosition();
  // Samples the one drawn pixel at the arrow's position. Much red with little green tells the
  // arrow from gold, which has plenty of both.
  const glm::vec4 arrowColor = raster.At(static_cast<int>(tip.x), static_cast<int>(tip.y));
  EXPECT_GT(arrowColor.r, 0.8f);
  EXPECT_LT(arrowColor.g, 0.4f) << "the red arrow stands out on the gold rim";
  const RouletteGift& slot = *wheel->rouletteGifts[1];
  EXPECT_EQ(slot.giftText->GetText(), "100");
  EXPECT_GE(slot.giftText->ResolvedFontSize(), 24.0f);
}

}  // namespace
}  // namespace qr::test
