/*
 * Checks parts of the menu without building its full scene: text helpers and swipe detection
 * through direct calls, then a MainUI and a progress bar put together by hand. For the MainUI
 * tests the profile is set first, BuildMenu wires the objects, and running frames lets the menu
 * choose between the tutorial and the name question. The progress bar is asked for its plan
 * directly, with no frames run.
 */
#include <gtest/gtest.h>

#include "MenuTestWorld.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "menu/MainUI.h"
#include "menu/MainUIProgressBar.h"
#include "menu/MenuTexts.h"
#include "menu/UISwipe.h"
#include "services/ScenesManager.h"

namespace qr {
namespace {

using test::MenuTestWorld;

TEST(MenuTexts, LeagueNamesAreTheirWordsInCapitals) {
  const std::pair<Enums::LeagueTypes, const char*> cases[] = {
      {Enums::LeagueTypes::GrandMasterLeague, "GRAND MASTER"},
      {Enums::LeagueTypes::NewbieLeague, "NEWBIE"},
      {Enums::LeagueTypes::SkilledLeague, "SKILLED"},
      {Enums::LeagueTypes::CompetentLeague, "COMPETENT"},
      {Enums::LeagueTypes::None, "NONE"}};
  for (const auto& [league, expected] : cases) {
    EXPECT_EQ(MenuTexts::LeagueDisplayName(league), expected);
  }
}

TEST(MenuTexts, PercentTextsTakeTheWholePart) {
  EXPECT_EQ(MenuTexts::LeaguePercentText(3.0f / 10.0f), "30");
  EXPECT_EQ(MenuTexts::ModelPercentText(3.0f / 10.0f), "NEW SKIN 30%");
  // 66.67 is cut and not rounded, so the text says 66 and not 67.
  EXPECT_EQ(MenuTexts::LeaguePercentText(2.0f / 3.0f), "66");
  // The league text stops at 100, while the model text on the next line goes on to 140 for the
  // same input.
  EXPECT_EQ(MenuTexts::LeaguePercentText(1.4f), "100");
  EXPECT_EQ(MenuTexts::ModelPercentText(1.4f), "NEW SKIN 140%");
  EXPECT_EQ(MenuTexts::TournamentText(3), "Tournament 3");
}

TEST(UISwipe, OnlyDragsLongerThan125PixelsCountAlongTheirLargerAxis) {
  // The limit applies to the length of the drag and 125 itself is still too short. A drag of 90 by
  // -100 is about 134.5 long, so it counts although neither axis reaches 125. Its y part is larger
  // and negative, which makes it a swipe down.
  const std::pair<glm::vec2, Enums::SwipeTypes> cases[] = {
      {{125.0f, 0.0f}, Enums::SwipeTypes::None},
      {{-88.0f, 88.0f}, Enums::SwipeTypes::None},  // 124.5 px diagonal
      {{-126.0f, 0.0f}, Enums::SwipeTypes::SwipeLeft},
      {{130.0f, -100.0f}, Enums::SwipeTypes::SwipeRight},
      {{90.0f, -100.0f}, Enums::SwipeTypes::SwipeDown},
      {{0.0f, 200.0f}, Enums::SwipeTypes::SwipeUp}};
  for (const auto& [delta, expected] : cases) {
    EXPECT_EQ(UISwipe::Classify(delta), expected) << delta.x << "," << delta.y;
  }
}

TEST(UISwipe, ADragYieldsOneSwipeAndScreenYDownIsASwipeDown) {
  MenuTestWorld world;
  auto& swipe = world.engine().Scenes().ActiveScene().CreateGameObject("S").AddComponent<UISwipe>();
  // The press at x 400 sets the starting point. At 300 the drag is 100 pixels, too short. At 250
  // it is 150 to the left and only 10 down, which gives the swipe.
  EXPECT_EQ(swipe.Track(true, false, true, {400, 600}), Enums::SwipeTypes::None);
  EXPECT_EQ(swipe.Track(false, false, true, {300, 600}), Enums::SwipeTypes::None);
  EXPECT_EQ(swipe.Track(false, false, true, {250, 610}), Enums::SwipeTypes::SwipeLeft);
  // The drag goes on, but the detector was reset: no second swipe until a new press.
  EXPECT_EQ(swipe.Track(false, false, true, {50, 610}), Enums::SwipeTypes::None);
  EXPECT_EQ(swipe.Track(true, false, true, {400, 300}), Enums::SwipeTypes::None);
  // Screen y grows downwards, so 300 to 500 is a drag of 200 down. Classify takes a positive y as
  // up, so the sign has to be turned before it is asked.
  EXPECT_EQ(swipe.Track(false, false, true, {400, 500}), Enums::SwipeTypes::SwipeDown);
}

struct MenuFixture : ::testing::Test {
  MenuTestWorld world;
  MainUI* menu = nullptr;
  CanvasGroup* namePanel = nullptr;
  InputField* field = nullptr;
  // Name of the game scene loaded last. It stays empty as long as the player remains in the menu.
  std::string loaded;

  void SetUp() override { world.CreateCatalogueAndProfile(); }
  // Builds a minimal menu in the active scene; Start runs on the next frame.
  void BuildMenu() {
    Scene& scene = world.engine().Scenes().ActiveScene();
    for (const char* name : {"GameSceneTutorial", "GameSceneBeach"}) {
      // The name is captured by value because the loop variable is gone by the time the scene is
      // loaded.
      world.engine().Scenes().Register(name, [this, name](Scene&) { loaded = name; });
    }
    // Made only when there is none yet, so a scenes manager that already exists is used as it is.
    if (!ScenesManager::Instance()) scene.CreateGameObject("Flow").AddComponent<ScenesManager>();
    GameObject& object = scene.CreateGameObject("MainUI");
    menu = &object.AddComponent<MainUI>();
    namePanel = &scene.CreateGameObject("Name").AddComponent<CanvasGroup>();
    // Hidden here, so that a visible panel later can only be the menu's doing.
    namePanel->SetVisible(false);
    menu->playerNamePanel = Ref(*namePanel);
    field = &scene.CreateGameObject("Field").AddComponent<InputField>();
    menu->nameInputField = Ref(*field);
  }
};

TEST_F(MenuFixture, AFirstLaunchGoesStraightIntoTheTutorial) {
  ASSERT_TRUE(GameManager::Instance()->GetIsFirstLoad());
  BuildMenu();
  world.Frames(2);
  EXPECT_EQ(loaded, "GameSceneTutorial");
}

TEST_F(MenuFixture, AReturningPlayerWithoutANameIsAskedForOneAndLongNamesAreCut) {
  GameManager::Instance()->UpdatePlayerIsFirstLoad(false);
  BuildMenu();
  world.Frames(2);
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(namePanel->Alpha(), 1.0f);
  EXPECT_EQ(field->GetText(), GameManager::Instance()->GetPlayerName());

  // An empty name puts "You" into the field but does not count as a choice, so the name is still
  // open for the next call.
  menu->OnNameChanged("");
  EXPECT_EQ(field->GetText(), "You");
  EXPECT_FALSE(GameManager::Instance()->GetIsNameAlreadyChanged());

  // Cut to the first nine characters in both the profile and the field. Unlike the empty name it
  // counts as chosen, and the panel closes.
  menu->OnNameChanged("Abcdefghijkl");  // 12 characters
  EXPECT_EQ(GameManager::Instance()->GetPlayerName(), "Abcdefghi");
  EXPECT_EQ(field->GetText(), "Abcdefghi");
  EXPECT_TRUE(GameManager::Instance()->GetIsNameAlreadyChanged());
  EXPECT_EQ(namePanel->Alpha(), 0.0f);

  menu->OnNameChanged("\xC3\xA9l\xC3\xA8ve");  // 5 characters, 7 bytes: kept whole
  EXPECT_EQ(GameManager::Instance()->GetPlayerName(), "\xC3\xA9l\xC3\xA8ve");
}

TEST_F(MenuFixture, TheProgressRowShowsThePreviousLeagueFullAfterAFinishedLeagueThenRebuilds) {
  GameManager& profile = *GameManager::Instance();
  profile.UpdatePlayerIsFirstLoad(false);
  profile.UpdatePlayerLeagueType(2);
  GameDatabase::Instance()->InitializeLeagueFromSave(0, 2);
  auto& bar = world.engine()
                  .Scenes()
                  .ActiveScene()
                  .CreateGameObject("Bar")
                  .AddComponent<MainUIProgressBar>();
  bar.isJustFinishedLeague = true;
  // The player is already in league 2, but with the flag set the plan is for league 1. A
  // currentIndex equal to stageCount lies one past the last stage, so the whole row is done.
  const auto finished = bar.PlanRow();
  EXPECT_EQ(finished.league, 1);
  EXPECT_EQ(finished.stageCount,
            GameDatabase::Instance()->GetLeagueMaxStagesCount(Enums::LeagueTypes::NewbieLeague));
  EXPECT_EQ(finished.currentIndex, finished.stageCount);
  // Without the flag the same profile gives its own league, with the row back at its first stage.
  bar.isJustFinishedLeague = false;
  const auto next = bar.PlanRow();
  EXPECT_EQ(next.league, 2);
  EXPECT_EQ(next.currentIndex, 0);

  // League 1 has no lower league to show, so the step back goes round to GrandMasterLeague.
  profile.UpdatePlayerLeagueType(1);
  bar.isJustFinishedLeague = true;
  EXPECT_EQ(bar.PlanRow().league, static_cast<int>(Enums::LeagueTypes::GrandMasterLeague));
}

}  // namespace
}  // namespace qr
