#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "match/AchievementManager.h"

namespace qr {
namespace {

using Achievement = Enums::AchievementsTypes;
using Progress = Enums::AchievementsProgressTypes;

class AchievementsTest : public testing::Test {
 protected:
  void SetUp() override {
    engine.Scenes().Register("GameSceneBeach", [](Scene&) {});
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("GameSceneBeach"));
    achievements = &engine.Scenes()
                        .ActiveScene()
                        .CreateGameObject("LogicManager")
                        .AddComponent<AchievementManager>();
  }
  [[nodiscard]] std::vector<Achievement> Reached() const {
    std::vector<Achievement> reached;
    for (const Achievement type :
         {Achievement::FirstWin, Achievement::FirstLose, Achievement::ThreeInARow,
          Achievement::CorrectPictureUnderTwoSec})
      if (achievements->IsUnlocked(type)) reached.push_back(type);
    return reached;
  }

  Engine engine;
  AchievementManager* achievements = nullptr;
};

TEST_F(AchievementsTest, AMatchStartsWithOneUnreachedEntryPerAchievementType) {
  ASSERT_EQ(achievements->unlockedAchievements.size(), 4u);
  for (const bool reached : achievements->unlockedAchievements)
    EXPECT_FALSE(reached);
  EXPECT_EQ(achievements->winCount, 0);
  EXPECT_EQ(achievements->loseCount, 0);
}

TEST_F(AchievementsTest, ThreeWonStagesInARowReachThreeInARowAndALossBreaksTheRun) {
  achievements->UpdateAchievement(Progress::OnWin);
  EXPECT_EQ(Reached(), std::vector<Achievement>{Achievement::FirstWin});
  achievements->UpdateAchievement(Progress::OnWin);
  achievements->UpdateAchievement(Progress::OnLose);
  EXPECT_EQ(achievements->winCount, 0);
  EXPECT_EQ(achievements->loseCount, 1);
  achievements->UpdateAchievement(Progress::OnWin);
  achievements->UpdateAchievement(Progress::OnWin);
  EXPECT_FALSE(achievements->IsUnlocked(Achievement::ThreeInARow)) << "only two since the loss";
  EXPECT_EQ(achievements->loseCount, 0) << "a win ends the losing run";
  achievements->UpdateAchievement(Progress::OnWin);
  EXPECT_EQ(achievements->winCount, 3);
  EXPECT_EQ(Reached(), (std::vector<Achievement>{Achievement::FirstWin, Achievement::FirstLose,
                                                 Achievement::ThreeInARow}));
}

TEST_F(AchievementsTest, FirstWinAndFirstLoseAreReachedOnceAndStayReached) {
  achievements->UpdateAchievement(Progress::OnLose);
  achievements->UpdateAchievement(Progress::OnLose);
  EXPECT_EQ(Reached(), std::vector<Achievement>{Achievement::FirstLose});
  EXPECT_EQ(achievements->loseCount, 2);
  achievements->UpdateAchievement(Progress::OnWin);
  achievements->TryRegisterAchievement(Achievement::FirstWin);
  achievements->UpdateAchievement(Progress::OnLose);
  EXPECT_EQ(Reached(), (std::vector<Achievement>{Achievement::FirstWin, Achievement::FirstLose}));
  EXPECT_EQ(achievements->winCount, 0);
  EXPECT_EQ(achievements->loseCount, 1);

  achievements->TryRegisterAchievement(static_cast<Achievement>(4));  // outside the type
  achievements->TryRegisterAchievement(static_cast<Achievement>(-1));
  EXPECT_EQ(Reached(), (std::vector<Achievement>{Achievement::FirstWin, Achievement::FirstLose}));
}

TEST_F(AchievementsTest, AnAnswerInUnderTwoSecondsOfThePictureReachesCorrectPictureUnderTwoSec) {
  struct Case {
    int seconds;
    bool reached;
  };
  for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{9, false}}) {
    AchievementManager& fresh =
        engine.Scenes().ActiveScene().CreateGameObject("Fresh").AddComponent<AchievementManager>();
    fresh.UpdateAchievement(Progress::OnTimePassFromPictureStart, c.seconds);
    EXPECT_EQ(fresh.IsUnlocked(Achievement::CorrectPictureUnderTwoSec), c.reached)
        << c.seconds << " s";
  }
  // The timed form counts only answer times, and the plain form ignores answer times.
  achievements->UpdateAchievement(Progress::OnWin, 0);
  achievements->UpdateAchievement(Progress::OnLose, 0);
  achievements->UpdateAchievement(Progress::OnTimePassFromPictureStart);
  EXPECT_TRUE(Reached().empty());
  EXPECT_EQ(achievements->winCount, 0);
  EXPECT_EQ(achievements->loseCount, 0);
}

}  // namespace
}  // namespace qr
