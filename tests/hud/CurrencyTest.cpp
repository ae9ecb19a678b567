/*
 * Follows coin and star icons from the request, through their flight, back to the pool they came
 * from. The fixture gives a WorldToScreenCoinsCreator two counters and small pools; the tests
 * request icons at screen or world points, advance the clock with Run or Frame and read the icon's
 * position, alpha and shown state. The last test plays the same requests with calm motion off and
 * on, and requires equal timing and equal use of random numbers.
 */
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HudFixture.h"
#include "access/AccessSettings.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "hud/Currency.h"
#include "hud/WorldToScreenCoinsCreator.h"

namespace qr::test {
namespace {

using Coins = Enums::CurrencyPreAnimationType;

class CurrencyTest : public HudFixture {
 protected:
  // Sets up three coins but a single star. The pools are that small so that a test can use one up
  // with a few requests.
  void SetUp() override {
    RectTransform& area = Element("Coins", nullptr, {0.5f, 0.5f}, {0, 0}, {720, 1280});
    area.Stretch();
    creator = &area.gameObject().AddComponent<WorldToScreenCoinsCreator>();
    RectTransform& coinCounter = Element("CoinCounter", nullptr, {0.5f, 1.0f}, {0, -60}, {160, 60});
    RectTransform& starCounter =
        Element("StarCounter", nullptr, {0.0f, 1.0f}, {120, -60}, {160, 60});
    creator->coinSlot = Ref<RectTransform>(coinCounter);
    creator->starSlot = Ref<RectTransform>(starCounter);
    for (int i = 0; i < 3; ++i)
      creator->coinsPool.emplace_back(MakeIcon(area, "Coin"));
    creator->starsPool.emplace_back(MakeIcon(area, "Star"));
    Frame();
  }
  // Builds a 20 by 20 icon under the given parent; that size is the base against which the tests
  // check resizing.
  Currency& MakeIcon(RectTransform& parent, const char* name) {
    RectTransform& rect = Element(name, &parent.transform(), {0.5f, 0.5f}, {0, 0}, {20, 20});
    rect.gameObject().AddComponent<Image>();
    return rect.gameObject().AddComponent<Currency>();
  }
  static float Distance(glm::vec2 a, glm::vec2 b) { return glm::length(a - b); }

  WorldToScreenCoinsCreator* creator = nullptr;
};

TEST_F(CurrencyTest, AnIconFliesFromItsPointToTheCounterAndReturnsToThePool) {
  const glm::vec2 from{200.0f, 900.0f};
  const glm::vec2 counter = creator->coinSlot->ScreenPosition();
  creator->CreateUICurrencyFromScreenPoint(Enums::CurrencyTypes::Coins, Coins::None, from, false);
  Currency& icon = *creator->coinsPool[0];
  EXPECT_TRUE(icon.IsCurrencyShown());
  EXPECT_FLOAT_EQ(icon.cg->Alpha(), 1.0f);
  EXPECT_LT(Distance(icon.rect->ScreenPosition(), from), 0.5f);
  EXPECT_EQ(icon.rect->SizeDelta(), glm::vec2(20.0f, 20.0f));
  // A flight takes about 0.7 seconds: here it is halfway, at 0.65 it is still under way and at
  // 0.75 it has ended.
  Run(0.35);
  const glm::vec2 halfway = icon.rect->ScreenPosition();
  EXPECT_LT(Distance(halfway, (from + counter) * 0.5f), 20.0f) << "straight and linear";
  Run(0.3);
  EXPECT_TRUE(icon.IsCurrencyShown());
  Run(0.1);
  EXPECT_FALSE(icon.IsCurrencyShown());
  EXPECT_FLOAT_EQ(icon.cg->Alpha(), 0.0f);
  // A freed icon must be back under the creator, centred and invisible, or its next use would
  // start from leftovers.
  EXPECT_EQ(icon.rect->ParentRect(), creator->rectTransform.Get());
  EXPECT_EQ(icon.rect->AnchoredPosition(), glm::vec2(0.0f, 0.0f));
}

TEST_F(CurrencyTest, APoolHandsOutItsFreeIconsInOrderAndSkipsRequestsWhenAllFly) {
  // Asking the pool does not reserve the icon: the same coin is still free for the requests that
  // follow.
  EXPECT_EQ(creator->GetFromCurrencyPool(Enums::CurrencyTypes::Coins), creator->coinsPool[0].Get());
  // Four requests meet three coins. The fourth finds no free icon and is dropped, so it neither
  // queues nor takes over a flying one.
  for (int i = 0; i < 4; ++i)
    creator->CreateUICurrencyFromScreenPoint(Enums::CurrencyTypes::Coins, Coins::None,
                                             {100.0f, 100.0f}, true);
  EXPECT_EQ(creator->CurrenciesShown(Enums::CurrencyTypes::Coins), 3);
  EXPECT_EQ(creator->GetFromCurrencyPool(Enums::CurrencyTypes::Coins), nullptr);
  EXPECT_EQ(creator->CurrenciesShown(Enums::CurrencyTypes::Stars), 0);
  Run(0.8);
  EXPECT_EQ(creator->CurrenciesShown(Enums::CurrencyTypes::Coins), 0);
}

TEST_F(CurrencyTest, AStarWithAPreAnimationWaitsOnTheSpotBeforeFlying) {
  const glm::vec2 from{360.0f, 700.0f};
  creator->CreateUICurrencyFromScreenPoint(Enums::CurrencyTypes::Stars, Coins::ExpandAndShrink,
                                           from, false);
  Currency& star = *creator->starsPool[0];
  // The pre-animation enlarges the star from 20 to 30 units, and AnimationID holds 1 until the
  // icon is freed, when it returns to 0.
  EXPECT_EQ(star.rect->SizeDelta(), glm::vec2(30.0f, 30.0f));
  EXPECT_EQ(star.anim->GetInteger("AnimationID"), 1);
  // Still in place at 0.45 seconds and on its way by 0.65; the flight is over by 1.35.
  Run(0.45);
  EXPECT_LT(Distance(star.rect->ScreenPosition(), from), 0.5f);
  Run(0.2);
  EXPECT_GT(Distance(star.rect->ScreenPosition(), from), 1.0f);
  Run(0.7);
  EXPECT_FALSE(star.IsCurrencyShown());
  EXPECT_EQ(star.anim->GetInteger("AnimationID"), 0);
}

TEST_F(CurrencyTest, ACoinOverAFallenCompetitorRisesTenUnitsAndIsFreedAfterwards) {
  creator->CreateUICurrencyFromWorldLocation(Enums::CurrencyTypes::Coins, Coins::None,
                                             {3.0f, 1.0f, 20.0f}, false, false);
  Currency& coin = *creator->coinsPool[0];
  EXPECT_TRUE(coin.IsCurrencyShown());
  Run(0.4);
  // Halfway through a rise of about 0.8 seconds, the coin has climbed 5 of its 10 units: 1 + 5 =
  // 6.
  EXPECT_NEAR(coin.transform().Position().y, 6.0f, 0.3f);
  Run(0.45);
  EXPECT_FALSE(coin.IsCurrencyShown());
  EXPECT_EQ(coin.transform().Position(), glm::vec3(0.0f));
}

// What one icon did, frame by frame, from its request until it was back in the pool.
struct IconRun {
  int frames = 0;  // until the icon was free again
  // Stays near 0 if the icon was never visible, which would make a lack of drift meaningless.
  float maxAlpha = 0.0f;
  // How far it got from where a calm icon sits: screen pixels from the counter, or scene units
  // from the point where the competitor fell.
  float maxDrift = 0.0f;
  float maxCounterScale = 1.0f;  // the coin counter's swell
  float nextRandom = 0.0f;       // the shared stream after the icon: calm must draw the same
};

TEST_F(CurrencyTest, WithCalmMotionIconsFadeInPlaceAndAreFreedOnTheSameFrame) {
  std::random_device device;
  // The random number in the folder's name keeps runs at the same time from sharing settings.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("qr-calm-coins-" + std::to_string(device()));
  std::filesystem::create_directories(dir);
  AccessSettings& settings = AccessSettings::Install(engine, dir);
  // Where a calm icon shows: over the picture at the counter's left end, clear of its number.
  const UiRect counterRect = creator->coinSlot->ScreenRect();
  // Half the counter's height in from its left edge: 30 units for the 160 by 60 counter.
  const glm::vec2 counter{counterRect.min.x + 0.5f * counterRect.Height(), counterRect.Center().y};
  struct Case {
    const char* name;
    bool fallen;  // the coin over a fallen competitor, else a projectile to the counter
    Coins pre;
  };
  for (const Case& c : {Case{"to the counter", false, Coins::ExpandAndShrink},
                        Case{"over a fallen competitor", true, Coins::None}}) {
    // Plays one icon from request to release and returns what was seen. Each run ends with the
    // icon free again, so the next request gets coinsPool[0] once more.
    const auto play = [&](bool calm) {
      settings.SetCalmMotion(calm);
      // The same seed before each run makes the two comparable: they draw the same numbers as long
      // as they draw equally often.
      engine.GetRandom().Seed(99);
      const glm::vec3 world{3.0f, 1.0f, 20.0f};
      if (c.fallen)
        creator->CreateUICurrencyFromWorldLocation(Enums::CurrencyTypes::Coins, c.pre, world, false,
                                                   false);
      else
        creator->CreateUICurrencyFromScreenPoint(Enums::CurrencyTypes::Coins, c.pre,
                                                 {200.0f, 900.0f}, true);
      Currency& icon = *creator->coinsPool[0];
      const auto drift = [&] {
        return c.fallen ? glm::length(icon.transform().Position() - world)
                        : Distance(icon.rect->ScreenPosition(), counter);
      };
      IconRun seen;
      // The limit of 200 frames ends the loop if an icon is never freed; the test then fails or
      // finishes instead of hanging.
      while (icon.IsCurrencyShown() && seen.frames < 200) {
        seen.maxAlpha = std::max(seen.maxAlpha, icon.cg->Alpha());
        // Position counts only while the icon can be seen. It is read before the frame advances,
        // because the frame that frees the icon also resets its position.
        if (icon.cg->Alpha() > 0.0f) seen.maxDrift = std::max(seen.maxDrift, drift());
        Frame();
        ++seen.frames;
        // Read after the frame, so that the one on which the icon reaches the counter is included.
        seen.maxCounterScale =
            std::max(seen.maxCounterScale, creator->coinSlot->transform().LocalScale().x);
      }
      Run(0.3);  // a bump would have ended
      seen.nextRandom = engine.GetRandom().Value();
      return seen;
    };
    const IconRun normal = play(false);
    const IconRun calm = play(true);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(calm.frames, normal.frames) << "credited on the same frame";
    // An equal next value shows that calm motion used up as many random numbers, so whatever draws
    // from the stream later is unaffected.
    EXPECT_EQ(calm.nextRandom, normal.nextRandom);
    EXPECT_GT(normal.maxDrift, 5.0f) << "a normal icon moves";
    EXPECT_LT(calm.maxDrift, 0.5f) << "a calm icon stays put";
    EXPECT_GT(calm.maxAlpha, 0.9f) << "and is seen";
    EXPECT_FLOAT_EQ(calm.maxCounterScale, 1.0f) << "the counter does not swell";
    // Only the icon flying to the counter makes it swell. Without this check the calm scale of 1
    // could pass simply because no bump ever happens.
    if (!c.fallen) {
      EXPECT_GT(normal.maxCounterScale, 1.05f);
    }
  }
  // With an error code passed in, a folder that cannot be removed does not throw and fail the
  // test.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace qr::test
