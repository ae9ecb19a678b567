/*
 * Feeds wins, losses and answer times to an AchievementManager, then checks which achievements it
 * marks as reached and how its win and loss counts move. The fixture loads a scene holding one
 * manager, and Reached() turns that manager's flags into a list, so a test can compare the whole
 * state at once. The badge tests work without the fixture: one runs several matches against a
 * single kept GameManager profile, the other handles ShownAchievements files directly. Both use a
 * folder on disk and delete it before and after, because the record of shown badges outlives the
 * objects that write it.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/GameManager.h"
#include "data/ShownAchievements.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Texture.h"
#include "match/AchievementManager.h"

namespace qr {
namespace {

using Achievement = Enums::AchievementsTypes;
using Progress = Enums::AchievementsProgressTypes;

class AchievementsTest : public testing::Test {
 protected:
  // The scene must be loaded before ActiveScene() can take the object. If loading fails,
  // ASSERT_TRUE leaves SetUp with achievements still null, and GoogleTest then skips the test
  // body.
  void SetUp() override {
    engine.Scenes().Register("GameSceneBeach", [](Scene&) {});
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("GameSceneBeach"));
    achievements = &engine.Scenes()
                        .ActiveScene()
                        .CreateGameObject("LogicManager")
                        .AddComponent<AchievementManager>();
  }
  // The result follows the order of the braces, not the order in which the achievements were
  // reached. Expected lists must therefore put FirstWin before FirstLose even where the loss came
  // first.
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
  // This loss takes winCount from 2 back to 0, so the two wins after it only bring the count to 2
  // again, although four stages have been won by then.
  achievements->UpdateAchievement(Progress::OnLose);
  EXPECT_EQ(achievements->winCount, 0);
  EXPECT_EQ(achievements->loseCount, 1);
  achievements->UpdateAchievement(Progress::OnWin);
  achievements->UpdateAchievement(Progress::OnWin);
  EXPECT_FALSE(achievements->IsUnlocked(Achievement::ThreeInARow)) << "only two since the loss";
  EXPECT_EQ(achievements->loseCount, 0) << "a win ends the losing run";
  achievements->UpdateAchievement(Progress::OnWin);
  EXPECT_EQ(achievements->winCount, 3);
  // FirstLose is still listed although loseCount is back at 0: the counts follow the current run,
  // while the flags stay set. The extra parentheses keep the preprocessor from splitting the
  // macro's arguments at the commas inside the braces.
  EXPECT_EQ(Reached(), (std::vector<Achievement>{Achievement::FirstWin, Achievement::FirstLose,
                                                 Achievement::ThreeInARow}));
}

TEST_F(AchievementsTest, FirstWinAndFirstLoseAreReachedOnceAndStayReached) {
  achievements->UpdateAchievement(Progress::OnLose);
  achievements->UpdateAchievement(Progress::OnLose);
  EXPECT_EQ(Reached(), std::vector<Achievement>{Achievement::FirstLose});
  EXPECT_EQ(achievements->loseCount, 2);
  achievements->UpdateAchievement(Progress::OnWin);
  // FirstWin is already reached by the line before, so registering it directly a second time must
  // change nothing.
  achievements->TryRegisterAchievement(Achievement::FirstWin);
  achievements->UpdateAchievement(Progress::OnLose);
  EXPECT_EQ(Reached(), (std::vector<Achievement>{Achievement::FirstWin, Achievement::FirstLose}));
  EXPECT_EQ(achievements->winCount, 0);
  // The win in between ended the run of two losses, so the last loss counts as 1 and not 3.
  EXPECT_EQ(achievements->loseCount, 1);

  // There are four flags, so 4 is one past the last index and -1 lies before the first.
  achievements->TryRegisterAchievement(static_cast<Achievement>(4));  // outside the type
  achievements->TryRegisterAchievement(static_cast<Achievement>(-1));
  EXPECT_EQ(Reached(), (std::vector<Achievement>{Achievement::FirstWin, Achievement::FirstLose}));
}

TEST_F(AchievementsTest, AnAnswerInUnderTwoSecondsOfThePictureReachesCorrectPictureUnderTwoSec) {
  struct Case {
    int seconds;
    bool reached;
  };
  // The limit is exclusive: 1 second still counts, 2 seconds no longer does. Each case gets its
  // own manager because a reached flag stays set, and the 0 second case would otherwise make the
  // later ones look reached.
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

// The badge banner: each achievement's badge pops up the first time the profile reaches it, in
// whichever match, and again only after a profile reset.
TEST(AchievementBadges, EachBadgeShowsOncePerProfileUntilAReset) {
  // The folder name is fixed, so a run that stopped halfway could leave a record of FirstWin
  // behind and the first badge would never show. Removing the folder first rules that out.
  const auto dir = std::filesystem::temp_directory_path() / "qr-achievement-badges";
  std::filesystem::remove_all(dir);
  Engine engine(EngineSettings{.seed = 1, .dataDir = dir, .headless = true});
  engine.Scenes().Register("GameSceneBeach", [](Scene&) {});
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("GameSceneBeach"));
  GameObject& kept = engine.Scenes().ActiveScene().CreateGameObject("Kept");
  engine.Scenes().DontDestroyOnLoad(kept);
  auto& profile = kept.AddComponent<GameManager>(GameManager::Setup{.dataDir = dir});
  // An empty loader means that a call to it changes no scene, so the matches created below stay in
  // the active one.
  profile.mainMenuLoader = [] {};

  std::vector<int> shown;
  // Each call adds another manager to the same scene, with flags and counts of its own. What the
  // matches have in common is the profile and its data folder.
  const auto newMatch = [&]() -> AchievementManager& {
    auto& match = engine.Scenes()
                      .ActiveScene()
                      .CreateGameObject("LogicManager")
                      .AddComponent<AchievementManager>();
    // Every sprite gets a separately allocated texture, so comparing texture pointers in showBadge
    // tells which index was shown, even though the pixels are identical.
    for (int i = 0; i < AchievementManager::kAchievementsCount; ++i) {
      match.gameBadgesAchievementsSprites.push_back(Sprite::FromTexture(
          std::make_shared<Texture>("badge", 1, 1, std::vector<uint8_t>(4, 255))));
    }
    match.showBadge = [&match, &shown](const Sprite& badge) {
      for (size_t i = 0; i < match.gameBadgesAchievementsSprites.size(); ++i)
        if (match.gameBadgesAchievementsSprites[i].texture == badge.texture)
          shown.push_back(static_cast<int>(i));
    };
    return match;
  };

  AchievementManager& first = newMatch();
  first.UpdateAchievement(Progress::OnWin);
  first.UpdateAchievement(Progress::OnWin);
  EXPECT_EQ(shown, std::vector<int>{static_cast<int>(Achievement::FirstWin)});
  EXPECT_TRUE(std::filesystem::exists(dir / ShownAchievements::kFileName));

  // This manager starts with no flags set and reaches FirstWin again, so it is the profile's
  // record that holds the badge back.
  newMatch().UpdateAchievement(Progress::OnWin);
  EXPECT_EQ(shown.size(), 1u) << "the next match does not show it again";

  profile.ResetSavedData();
  newMatch().UpdateAchievement(Progress::OnWin);
  EXPECT_EQ(shown.size(), 2u) << "a reset profile is shown it anew";
  std::filesystem::remove_all(dir);
}

TEST(AchievementBadges, AnEmptyOrDamagedFileReadsAsNoneYetAndIsRewrittenAtTheNextBadge) {
  const auto dir = std::filesystem::temp_directory_path() / "qr-achievement-badges-damaged";
  for (const char* text : {"{not a list", ""}) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the constructor on the next line runs.
    std::ofstream(dir / ShownAchievements::kFileName) << text;
    ShownAchievements badges(dir, false);
    EXPECT_FALSE(badges.WasShown("FirstWin"));
    EXPECT_TRUE(badges.MarkShown("FirstWin"));
    // A second object is built on the folder so that the answer has to come from the rewritten
    // file and not from the memory of badges.
    EXPECT_TRUE(ShownAchievements(dir, false).WasShown("FirstWin")) << "after \"" << text << "\"";
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qr
