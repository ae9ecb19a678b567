/*
 * Checks the achievement banner, the player-name panel and the tutorial hint by running frames and
 * comparing what is shown with the time that has passed. The banner tests record scale and picture
 * after each frame and work out order and durations from those samples afterwards. The name tests
 * follow a text from the input field to the profile and the pawn, using a pawn and a panel that
 * SetUp builds for them. The hint test switches the tutorial's state and reads the hint's alpha
 * once the fade has had time to finish.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include "../engine/ui/SoftwareRaster.h"
#include "HudFixture.h"
#include "HudWorld.h"
#include "InterfaceSnapshot.h"
#include "contestants/Player.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "hud/AchievementsUI.h"
#include "hud/NewInGameName.h"
#include "hud/TutorialHint.h"
#include "match/TutoriaManager.h"

namespace qr::test {
namespace {

// The result is dropped on purpose: the picture is for looking at, and the test does not depend on
// what the writer returns.
void WritePng(Engine& engine, const std::string& name) {
  (void)WriteInterfaceSnapshot(CanvasSystem::Of(engine).BuildDrawList(), name);
}

// A picture of one flat colour, told apart by its texture.
Sprite Badge(uint8_t r, uint8_t g, uint8_t b) {
  return Sprite::FromTexture(Texture::Solid("badge", 8, 8, r, g, b));
}

// ---- Achievement banner.

class AchievementsUITest : public HudFixture {
 protected:
  // The base class is built before this initialiser runs, so the scene and canvas it supplies are
  // ready for the banner.
  AchievementsUITest() : banner(&AchievementsUI::CreateStandard(Active(), CanvasTransform())) {}

  // One frame's view of the banner. The texture pointer serves only as an identity to compare, so
  // tests that ask about a certain badge keep its Sprite.
  struct Sample {
    double time;
    float scale;
    const Texture* shown;
  };
  // Runs `seconds` of frames and records the banner's scale and picture after each.
  void Record(double seconds) {
    // Adding 0.5 rounds to the nearest frame. With a frame of 1/60 s, 0.5 s could come out as
    // 29.999 and be cut to 29 frames; rounded, it is 30.
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) {
      Frame();
      samples.push_back({engine.GetTime().GameTime(), Scale(),
                         banner->achievementImage->GetSprite().texture.get()});
    }
  }
  [[nodiscard]] float Scale() const { return banner->transform().LocalScale().x; }
  // Game time the badge showing `picture` spent at full size.
  [[nodiscard]] double FullSizeSecondsOf(const Sprite& picture) const {
    // Measures from the first to the last full-size sample, with -1 meaning none seen yet. The
    // extra frame is needed because n samples span only n - 1 steps: at 1/60 s, 180 samples lie
    // 179/60 s apart and stand for 3 s. A picture that never reached full size gives 0.
    double first = -1.0;
    double last = -1.0;
    for (const Sample& s : samples) {
      if (s.shown != picture.texture.get() || s.scale < 1.0f) continue;
      if (first < 0.0) first = s.time;
      last = s.time;
    }
    return first < 0.0 ? 0.0 : last - first + kFrame;
  }
  // The pictures that reached full size, in the order they did.
  [[nodiscard]] std::vector<const Texture*> ShownInOrder() const {
    std::vector<const Texture*> order;
    for (const Sample& s : samples) {
      // Only a change of picture adds an entry, so the many full-size samples of one badge count
      // once. A badge that came back after another would be listed again.
      if (s.scale >= 1.0f && (order.empty() || order.back() != s.shown)) order.push_back(s.shown);
    }
    return order;
  }

  AchievementsUI* banner;
  std::vector<Sample> samples;
};

TEST_F(AchievementsUITest, TheBannerIsHiddenUntilABadgeIsQueued) {
  Frame(5);
  EXPECT_EQ(Scale(), 0.0f);
  // The handle still has Id 0 after five frames, so passing time alone starts nothing.
  EXPECT_EQ(banner->achievementHandle.Id(), 0u);
}

TEST_F(AchievementsUITest, ABadgeWaitsWhileTheBannerIsHeldThenPops) {
  bool held = true;
  // The lambda captures the local by reference, so clearing it below releases the banner without
  // another call. The local has to outlive the frames that run the banner.
  banner->holdWhile = [&held] { return held; };
  banner->ActivateAchievement(Badge(255, 0, 0));
  Record(2.0);
  EXPECT_EQ(Scale(), 0.0f);
  held = false;
  // The pop takes a step a frame, then the badge holds at full size for seconds.
  Record(1.5);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(AchievementsUITest, TwoBadgesQueuedTogetherPopOneAfterTheOtherEachHeldThreeSeconds) {
  const Sprite first = Badge(255, 0, 0);
  const Sprite second = Badge(0, 0, 255);
  banner->ActivateAchievement(first);
  // No frame has run yet: queueing the first badge sets the start scale immediately.
  EXPECT_FLOAT_EQ(Scale(), AchievementsUI::kStartScale);
  Record(0.5);
  // Half a second in, the first badge is still being shown, so the second has to wait its turn.
  // The 12 seconds that follow cover both badges and the pause.
  banner->ActivateAchievement(second);
  Record(12.0);

  EXPECT_EQ(ShownInOrder(),
            (std::vector<const Texture*>{first.texture.get(), second.texture.get()}));
  // Samples exist only at frame ends, so each end of the hold may be off by a frame; hence the
  // tolerance of two.
  EXPECT_NEAR(FullSizeSecondsOf(first), AchievementsUI::kHoldSeconds, 2 * kFrame);
  EXPECT_NEAR(FullSizeSecondsOf(second), AchievementsUI::kHoldSeconds, 2 * kFrame);
  // Between them the banner sits at scale 0 for the pause, and it ends hidden.
  double hiddenBetween = 0.0;
  // The banner keeps the first picture while it is hidden, and the sum stops once the second
  // picture is set. Each hidden sample adds one frame, so 30 of them at 1/60 s make 0.5 s.
  bool firstDone = false;
  for (const Sample& s : samples) {
    if (s.shown == first.texture.get() && s.scale == 0.0f) firstDone = true;
    if (firstDone && s.shown == first.texture.get() && s.scale == 0.0f) hiddenBetween += kFrame;
  }
  EXPECT_NEAR(hiddenBetween, AchievementsUI::kPauseSeconds, 2 * kFrame);
  EXPECT_EQ(samples.back().scale, 0.0f);
  EXPECT_FALSE(banner->achievementHandle.IsRunning());
}

TEST_F(AchievementsUITest, TheBadgeGrowsSteadilyThenShrinksAndNeverMirrors) {
  banner->ActivateAchievement(Badge(0, 255, 0));
  Record(6.0);
  // Starting from the start scale means the first sample is checked too, and may not be smaller
  // than that.
  float previous = AchievementsUI::kStartScale;
  bool shrinking = false;
  for (const Sample& s : samples) {
    EXPECT_GE(s.scale, 0.0f);
    // Float steps of 0.01 take the grow one step past 0.5; the badge still stops at full size.
    EXPECT_LE(s.scale, 1.0f);
    // Once one sample drops, the flag stays set and growth is no longer demanded. The check after
    // the loop makes sure that a drop happened at all.
    if (s.scale < previous) shrinking = true;
    if (!shrinking) {
      EXPECT_GE(s.scale, previous);
    }
    previous = s.scale;
  }
  EXPECT_TRUE(shrinking);
}

TEST_F(AchievementsUITest, ABadgeQueuedAfterTheBannerEndedIsNotShownInThatScene) {
  const Sprite first = Badge(255, 0, 0);
  banner->ActivateAchievement(first);
  // Seven seconds take the badge through its whole showing, so the banner has stopped before the
  // late one is queued.
  Record(7.0);
  ASSERT_FALSE(banner->achievementHandle.IsRunning());
  const Sprite late = Badge(255, 255, 0);
  banner->ActivateAchievement(late);
  Record(5.0);
  // The queue keeps badges that were already shown: its 2 entries are the first badge and the late
  // one, which is stored but never popped.
  EXPECT_EQ(banner->achievementQueue.size(), 2u);
  EXPECT_EQ(ShownInOrder(), std::vector<const Texture*>{first.texture.get()});
  EXPECT_EQ(Scale(), 0.0f);
}

TEST_F(AchievementsUITest, SnapshotOfABadgeAtFullSize) {
  banner->ActivateAchievement(Badge(255, 160, 40));
  Record(1.5);
  // Makes sure the picture is taken during the hold and not partway through the pop.
  ASSERT_EQ(Scale(), 1.0f);
  WritePng(engine, "widget-achievement-banner");
}

// ---- Player-name panel.

class NewInGameNameTest : public HudWorld {
 protected:
  void SetUp() override {
    StartStage(Enums::ModesTypes::LeaguesMode);
    Scene& scene = engine.Scenes().ActiveScene();
    GameObject& pawn = scene.CreateGameObject("Player");
    player = &pawn.AddComponent<Player>();
    // Gives the game logic the pawn, which is how a confirmed name can reach it. One test below
    // clears this link again.
    logic->player = Ref<Player>(*player);
    // The display sits on its canvas's root object, so its transform is the canvas.
    widget = &NewInGameName::CreateStandard(scene, *ui, ui->transform());
    Frame();
  }
  [[nodiscard]] bool PanelShown() const { return widget->namePanel->ActiveSelf(); }
  InputField& Field() const { return *widget->newNameInputField; }

  Player* player = nullptr;
  NewInGameName* widget = nullptr;
};

TEST_F(NewInGameNameTest, OpeningMarksTheNameAskedAtOnceAndShowsTheSavedNameASecondLater) {
  profile->UpdatePlayerName("Robin");
  ASSERT_FALSE(profile->GetIsNameAlreadyChanged());
  ASSERT_FALSE(PanelShown());
  widget->ToggleFirstTimeNameRequestPanel(true);
  EXPECT_TRUE(profile->GetIsNameAlreadyChanged());
  // The checks at 0.9 and 1.1 seconds close in on the one-second delay. The field is filled
  // together with the panel's appearance, so it is still empty at the first check.
  Run(0.9);
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(Field().GetText(), "");
  Run(0.2);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(Field().GetText(), "Robin");
}

TEST_F(NewInGameNameTest, ClosingBeforeThePanelShowsCancelsTheOpening) {
  widget->ToggleFirstTimeNameRequestPanel(true);
  // Closes halfway through the delay, then waits until 1.5 seconds in total, well past the moment
  // the panel would have appeared.
  Run(0.5);
  widget->ToggleFirstTimeNameRequestPanel(false);
  Run(1.0);
  EXPECT_FALSE(PanelShown());
}

TEST_F(NewInGameNameTest, ConfirmingStoresTheNameCutToNineUnitsAndShowsItOnThePawn) {
  // Field and stored differ only for empty input, where the saved name stays and the field is set
  // back to it.
  struct Case {
    std::string typed;
    std::string stored;  // empty: the saved name stays
    std::string field;
  };
  // Lengths count UTF-16 units, not bytes. "TenCharsXY" has ten and loses its last letter; "Ren"
  // with seven accented letters also has ten and keeps six of them. The face takes units nine and
  // ten, so a cut after nine would halve it, and only the eight letters before it stay.
  const std::vector<Case> cases = {
      {"", "", "You"},
      {"Bo", "Bo", "Bo"},
      {"NineChars", "NineChars", "NineChars"},
      {"TenCharsXY", "TenCharsX", "TenCharsX"},
      {"TwelveLetter", "TwelveLet", "TwelveLet"},
      // Accented letters are one unit each (two bytes each in the field's text).
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
      {"Ren\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
       "Ren\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
       "Ren\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
      // The face counts two units: cutting to nine must not split it.
      {"Abcdefgh\xF0\x9F\x98\x80!", "Abcdefgh", "Abcdefgh"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Profile and pawn go back to "You" for each case, so a name left by the case before cannot
    // satisfy the checks.
    profile->UpdatePlayerName("You");
    player->SetNewNameCosmetically("You");
    widget->ToggleFirstTimeNameRequestPanel(true);
    Run(1.1);
    ASSERT_TRUE(PanelShown());
    // Typed only after the panel is up, because opening it writes the saved name into the field
    // and would overwrite earlier text.
    Field().SetText(c.typed);
    widget->OnNewNameButton();
    EXPECT_EQ(profile->GetPlayerName(), c.stored.empty() ? "You" : c.stored);
    EXPECT_EQ(player->aiName, c.stored.empty() ? "You" : c.stored);
    EXPECT_EQ(Field().GetText(), c.field);
    EXPECT_FALSE(PanelShown());
  }
}

TEST_F(NewInGameNameTest, TheOkButtonConfirmsWhatWasTyped) {
  widget->ToggleFirstTimeNameRequestPanel(true);
  Run(1.1);
  Field().SetText("Kim");
  // Takes the first Button found under the panel, so this relies on OK being that one. The picture
  // is written before the press, which hides the panel.
  Button* ok = widget->namePanel->GetComponentInChildren<Button>();
  ASSERT_NE(ok, nullptr);
  WritePng(engine, "widget-name-panel");
  EXPECT_TRUE(ok->Press());
  EXPECT_EQ(profile->GetPlayerName(), "Kim");
  EXPECT_EQ(player->aiName, "Kim");
  EXPECT_FALSE(PanelShown());
}

TEST_F(NewInGameNameTest, WithoutAPlayerPawnTheNameIsStillStored) {
  // With the link cleared, the handler has to skip the pawn and still save. The panel is not
  // opened first, so confirming does not depend on it being shown.
  logic->player.Reset();
  Field().SetText("Alex");
  widget->OnNewNameButton();
  EXPECT_EQ(profile->GetPlayerName(), "Alex");
}

}  // namespace
// The tutorial's hint follows the tutorial manager's states: shown while the choice is open,
// faded out once the answer phase starts and at the stage's end.
TEST_F(HudFixture, TheTutorialHintShowsWhileTheChoiceIsOpenAndFadesAfter) {
  auto& tutorial = Active().CreateGameObject("LogicManager").AddComponent<TutoriaManager>();
  TutorialHint& hint = TutorialHint::CreateStandard(Active(), CanvasTransform(), tutorial);
  ASSERT_TRUE(tutorial.tutorialAnim);
  Run(0.5);
  EXPECT_FLOAT_EQ(hint.group->Alpha(), 0.0f) << "hidden before the stage is assembled";
  // The shown state comes back between the two hidden ones, so each fade-out starts from alpha 1
  // and neither passes just because the hint was already hidden.
  for (const auto& [state, shown] : {std::pair{TutoriaManager::kStageCreatedState, 1.0f},
                                     std::pair{TutoriaManager::kAnswerPhaseState, 0.0f},
                                     std::pair{TutoriaManager::kStageCreatedState, 1.0f},
                                     std::pair{TutoriaManager::kStageWonState, 0.0f}}) {
    tutorial.SetTutorialAnimationState(state);
    Run(0.5);
    EXPECT_FLOAT_EQ(hint.group->Alpha(), shown) << "state " << state;
  }
  EXPECT_FALSE(hint.group->BlocksRaycasts()) << "taps go through to the answers";
  // The hint also tells a new player the crowd is computer players, shown and faded with it.
  Transform* crowd = hint.transform().Find("CrowdText");
  ASSERT_NE(crowd, nullptr);
  ASSERT_NE(crowd->gameObject().GetComponent<Text>(), nullptr);
  EXPECT_EQ(crowd->gameObject().GetComponent<Text>()->GetText(),
            "You race against computer players");
}

}  // namespace qr::test
