#include <gtest/gtest.h>

#include "HudFixture.h"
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
  Run(0.35);
  const glm::vec2 halfway = icon.rect->ScreenPosition();
  EXPECT_LT(Distance(halfway, (from + counter) * 0.5f), 20.0f) << "straight and linear";
  Run(0.3);
  EXPECT_TRUE(icon.IsCurrencyShown());
  Run(0.1);
  EXPECT_FALSE(icon.IsCurrencyShown());
  EXPECT_FLOAT_EQ(icon.cg->Alpha(), 0.0f);
  EXPECT_EQ(icon.rect->ParentRect(), creator->rectTransform.Get());
  EXPECT_EQ(icon.rect->AnchoredPosition(), glm::vec2(0.0f, 0.0f));
}

TEST_F(CurrencyTest, APoolHandsOutItsFreeIconsInOrderAndSkipsRequestsWhenAllFly) {
  EXPECT_EQ(creator->GetFromCurrencyPool(Enums::CurrencyTypes::Coins), creator->coinsPool[0].Get());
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
  EXPECT_EQ(star.rect->SizeDelta(), glm::vec2(30.0f, 30.0f));
  EXPECT_EQ(star.anim->GetInteger("AnimationID"), 1);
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
  EXPECT_NEAR(coin.transform().Position().y, 6.0f, 0.3f);
  Run(0.45);
  EXPECT_FALSE(coin.IsCurrencyShown());
  EXPECT_EQ(coin.transform().Position(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace qr::test
