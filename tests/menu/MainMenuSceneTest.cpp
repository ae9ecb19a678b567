// The built main menu scene, driven by taps as a player would.
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../hud/AnalyticsLines.h"
#include "MenuTestWorld.h"
#include "access/AccessSettings.h"
#include "app/menuscenes/MainMenuSceneBuilder.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "hud/ProgressSlotPanel.h"
#include "hud/RVButton.h"
#include "menu/MainUI.h"
#include "menu/MainUIAnimations.h"
#include "menu/MainUIMotion.h"
#include "menu/MainUIProgressBar.h"
#include "menu/StoreItemSlot.h"
#include "menu/StoreManager.h"
#include "menu/UIModeArrow.h"
#include "services/MenuSounds.h"

namespace qr {
namespace {

using test::MenuTestWorld;

// Prepares the profile and registers the scene but leaves loading to Open, so a test can first
// change the league, a service or the catalogue.
struct MainMenuSceneTest : ::testing::Test {
  MenuTestWorld world;

  void SetUp() override {
    world.engine().AddService(std::make_unique<Screen>(720, 1280));
    world.CreateCatalogueAndProfile();
    GameManager& profile = *GameManager::Instance();
    // A first launch would go straight into the tutorial, and a player without a chosen name would
    // be asked for one. Both flags are set so that the menu itself is what opens.
    profile.UpdatePlayerIsFirstLoad(false);
    profile.UpdateIsPlayerNameAlreadyChanged(true);
    // A known balance for the reset tests: a kept profile still shows 300 coins, a cleared one 0.
    profile.AddPlayerCoins(300);
    const auto content = world.content();
    // The catalogue pointer is captured by value because the builder runs at load time, after
    // SetUp and its locals are gone.
    world.engine().Scenes().Register("MainMenu", [content](Scene& scene) {
      BuildMainMenuScene(scene, MainMenuBuildContext{content, {}, false});
    });
  }
  // The three frames let the components start and update before a test looks at them. A failed
  // ASSERT here returns from Open only, and the calling test carries on.
  void Open() {
    ASSERT_TRUE(world.engine().Scenes().LoadSceneNow("MainMenu"));
    world.Frames(3);
  }
  // The object at `path`, its first name a root of the scene ("Canvas/SettingsButton").
  GameObject* Find(const std::string& path) {
    // In "Canvas/SettingsButton" the slash is at 6: "Canvas" picks the root and "SettingsButton"
    // is looked up below it. Without a slash the first name is the whole path and the root itself
    // is the result.
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (GameObject* root : world.engine().Scenes().ActiveScene().RootObjects()) {
      if (root->Name() != first) continue;
      if (slash == std::string::npos) return root;
      // A root of the right name that lacks the rest does not end the search, since a later root
      // may share its name.
      if (Transform* found = root->transform().Find(path.substr(slash + 1)))
        return &found->gameObject();
    }
    return nullptr;
  }
  // A tap on the middle of the object at `path`.
  void Tap(const std::string& path) {
    GameObject* object = Find(path);
    ASSERT_NE(object, nullptr) << path;
    // Worked out once, so the release lands where the press did even if the object moves in
    // between.
    const glm::vec2 at = object->GetComponent<RectTransform>()->ScreenRect().Center();
    EventSystem::Of(world.engine()).HandlePointer(at, PointerPhase::Began);
    // Press and release fall into different frames, as they would with a finger. The frame after
    // the release lets its effects show before the test reads them.
    world.Frames(1);
    EventSystem::Of(world.engine()).HandlePointer(at, PointerPhase::Ended);
    world.Frames(1);
  }
};

TEST_F(MainMenuSceneTest, TheSettingsResetAsksFirstAndCancellingKeepsTheProfile) {
  Open();
  Tap("Canvas/SettingsButton");
  GameObject* settings = Find("Canvas/Settings/SettingsPanel");
  GameObject* confirm = Find("Canvas/ResetPanel");
  ASSERT_NE(settings, nullptr);
  ASSERT_NE(confirm, nullptr);
  ASSERT_TRUE(settings->ActiveSelf());
  Tap("Canvas/Settings/SettingsPanel/SettingsCard/ResetButton");
  EXPECT_TRUE(confirm->ActiveSelf());
  EXPECT_FALSE(settings->ActiveSelf());
  // Asking must not touch the profile yet: the coins from SetUp are still there, and they are
  // checked again after cancelling.
  EXPECT_EQ(GameManager::Instance()->GetCoins(), 300);
  Tap("Canvas/ResetPanel/Card/CancelButton");
  EXPECT_FALSE(confirm->ActiveSelf());
  EXPECT_EQ(GameManager::Instance()->GetCoins(), 300);
}

TEST_F(MainMenuSceneTest, AccessSettingsChangeAtOnceAreSavedAndAConfirmedResetClearsThem) {
  Open();
  Tap("Canvas/SettingsButton");
  const std::string card = "Canvas/Settings/SettingsPanel/SettingsCard/";
  Tap(card + "TextSizeRow/TextSize150");
  Tap(card + "CalmMotionRow/CalmMotionSwitch");
  Tap(card + "RelaxedRaceRow/RelaxedRaceSwitch");
  Tap(card + "ReadAloudRow/ReadAloudSwitch");
  Tap(card + "AnswerMarkersRow/AnswerMarkersSwitch");
  AccessSettings* access = world.engine().GetService<AccessSettings>();
  ASSERT_NE(access, nullptr);
  // One tap on each row gives these values. The answer markers are the one option that starts on,
  // so their tap switches them off.
  const AccessOptions changed{.textSize = 150,
                              .calmMotion = true,
                              .relaxedRace = true,
                              .readAloud = true,
                              .answerMarkers = false};
  EXPECT_EQ(access->Current(), changed);
  // Saved as each was pressed, and the text size applies to every text at once.
  EXPECT_EQ(AccessSettings(world.dataDir()).Current(), changed);
  // The setting is a percentage and the font library holds a factor, so 150 becomes 1.5.
  EXPECT_FLOAT_EQ(FontLibrary::Of(world.engine()).TextScale(), 1.5f);
  // The switch shows its state: knob to the right while on.
  auto* knob = Find(card + "CalmMotionRow/CalmMotionSwitch/Knob")->GetComponent<RectTransform>();
  EXPECT_GT(knob->AnchoredPosition().x, 0.0f);
  // A second tap has to undo the first. The same knob is read again, and its x goes from positive
  // to negative.
  Tap(card + "CalmMotionRow/CalmMotionSwitch");
  EXPECT_FALSE(access->Current().calmMotion);
  EXPECT_LT(knob->AnchoredPosition().x, 0.0f);

  // The panel's reset, once confirmed, clears the access settings with the profile.
  Tap(card + "ResetButton");
  Tap("Canvas/ResetPanel/Card/ResetButton");
  world.Frames(3);
  EXPECT_EQ(GameManager::Instance()->GetCoins(), 0);
  // Read through the pointer taken before the reset, so the reset has to clear the running service
  // and not just the saved data.
  EXPECT_EQ(access->Current(), AccessOptions{});
  // A new object reads the folder afresh, which shows that the cleared values were saved as well.
  EXPECT_EQ(AccessSettings(world.dataDir()).Current(), AccessOptions{});
  EXPECT_FLOAT_EQ(FontLibrary::Of(world.engine()).TextScale(), 1.0f);
}

TEST_F(MainMenuSceneTest, ALeagueChangeLeavesTheNewLeaguesStageRowStanding) {
  // The profile and the database are both told the league, and before Open, because the menu
  // builds its stage row from them as it starts.
  GameManager::Instance()->UpdatePlayerLeagueType(2);
  GameDatabase::Instance()->InitializeLeagueFromSave(0, 2);
  Open();
  MainUI* menu = world.engine().FindObjectOfType<MainUI>();
  ASSERT_NE(menu, nullptr);
  world.Frames(180);  // the row has built and lit itself
  // Held by reference, so the checks after the sequence see the row as it is then and not a copy
  // from before.
  const std::vector<Ref<ProgressSlotPanel>>& slots = menu->mainUIProgressBar->progressSlots;
  ASSERT_FALSE(slots.empty());
  const size_t count = slots.size();
  menu->ActivateChangeLeagueSequence();
  world.Frames(240);
  // The count alone would not be enough: a Ref whose object was destroyed can still sit in the
  // vector, which is why each one is tested as well.
  ASSERT_EQ(slots.size(), count);
  for (const Ref<ProgressSlotPanel>& slot : slots)
    EXPECT_TRUE(slot) << "a stage slot was removed";
}

TEST_F(MainMenuSceneTest, EachWalkPreviewsAsTheMatchPlaysItAndThePodiumIdlesWhenClosed) {
  Open();
  MainUI* menu = world.engine().FindObjectOfType<MainUI>();
  ASSERT_NE(menu, nullptr);
  StoreManager& store = *menu->storeManager;
  Animator& figure = *store.charactersAnimators[static_cast<size_t>(
      GameManager::Instance()->GetCurrentModelIndex())];
  std::set<std::string> seen;
  // Collects each state the figure enters. As it is a set, a state entered again and again counts
  // once, and order plays no part in the comparison.
  const int token = figure.StateChanged().Add(
      [&seen](const std::string&, const std::string& state) { seen.insert(state); });
  // The walking style and the flourish each walk of the store plays in a match.
  const std::vector<std::set<std::string>> walks = {{"Run"},
                                                    {"Fly"},
                                                    {"HurricaneKick"},
                                                    {"Run", "DiveRoll"},
                                                    {"Run", "FlyingKick"},
                                                    {"Run", "FrontFlip"},
                                                    {"Run", "FrontTwistFlip"},
                                                    {"Run", "HitToHead"},
                                                    {"Run", "HitToTheLegs"},
                                                    {"Run", "DiveRoll"},
                                                    {"Run", "RunningForwardFlip"},
                                                    {"Run", "StartToRoll"}};
  menu->OnNewStoreButton();
  world.Frames(30);
  // The position in the table is also the item index handed to the store: walk 4, for example, has
  // to show Run and FlyingKick.
  for (size_t walk = 0; walk < walks.size(); ++walk) {
    SCOPED_TRACE(walk);
    store.OnSelectButton(
        StoreItemStruct{Enums::StoreItemTypes::Animation, 0, static_cast<int>(walk), "walk"});
    menu->OnAnimationsStoreButton();
    // Drops the states left over from the previous walk and the idle between them, so only this
    // preview is compared.
    seen.clear();
    // Long enough for a walk with a flourish to show both, as the comparison below needs the full
    // set.
    world.Frames(200);
    std::set<std::string> played = seen;
    // The figure may pass through these two on its way, and the table lists only a walk's own
    // states. They are taken out of a copy, so the listener's set is left alone.
    played.erase("Idle");
    played.erase("FlourishRun");
    EXPECT_EQ(played, walks[walk]);
    // Leaving for the colours has to end the preview, so the figure returns to Idle before the
    // next walk is tried.
    menu->OnColorsStoreButton();
    world.Frames(60);
    EXPECT_TRUE(figure.IsInState("Idle")) << figure.CurrentStateName();
  }
  // Goes back to the walks so that the store is closed while a preview is running, not from an
  // idle figure.
  menu->OnAnimationsStoreButton();
  world.Frames(60);
  menu->OnReturnFromStoreButton();
  world.Frames(120);  // a flourish under way plays to its end first
  EXPECT_TRUE(figure.IsInState("Idle")) << "the podium figure idles with the store closed";
  // Walk 2 is the HurricaneKick of the table. Chosen with the store closed, it must not start a
  // preview.
  store.OnSelectButton(StoreItemStruct{Enums::StoreItemTypes::Animation, 0, 2, "walk"});
  world.Frames(60);
  EXPECT_TRUE(figure.IsInState("Idle")) << figure.CurrentStateName();
  // The listener holds a reference to seen, a local that is gone when the test ends, while the
  // figure lives on until the fixture's world is destroyed.
  figure.StateChanged().Remove(token);
}

TEST_F(MainMenuSceneTest, TheStoresFreeVideoButtonsAreLiveAgainOnASecondVisit) {
  // The shipped store sells some items for a video; the test catalogue's second colour does.
  auto content = std::make_shared<ContentCatalogue>(*world.content());
  // The change goes into a copy, so the catalogue held by the world keeps its own button types.
  content->store.colors.at(1).buttonType = Enums::StoreButtonTypes::RV;
  // Registered again under the same name, so that Open builds the menu from the changed copy and
  // not from the catalogue used in SetUp.
  world.engine().Scenes().Register("MainMenu", [content](Scene& scene) {
    BuildMainMenuScene(scene, MainMenuBuildContext{content, {}, false});
  });
  Open();
  MainUI* menu = world.engine().FindObjectOfType<MainUI>();
  ASSERT_NE(menu, nullptr);
  // Gathered once, so both visits look at the same buttons. A slot counts when it is sold for a
  // video and has its video button wired.
  std::vector<Button*> free;
  for (auto* slots : {&menu->storeManager->modelSlots, &menu->storeManager->colorSlots,
                      &menu->storeManager->animationSlots})
    for (const Ref<StoreItemSlot>& slot : *slots)
      if (slot->buttonType == Enums::StoreButtonTypes::RV && slot->buyItemRVButton)
        free.push_back(slot->buyItemRVButton->gameObject().GetComponent<Button>());
  // With an empty list the loops below would pass without checking anything.
  ASSERT_FALSE(free.empty()) << "the store sells something for a video";
  // The second round is the one that matters: closing the store in between must not leave the
  // buttons disabled.
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    menu->OnNewStoreButton();
    world.Frames(30);
    for (Button* button : free)
      EXPECT_TRUE(button->Interactable());
    menu->OnReturnFromStoreButton();
    world.Frames(30);
  }
}

// Records the sounds the menu asks for.
struct RecordedSounds : MenuSounds {
  std::vector<Enums::SoundType> played;
  void PlaySound(Enums::SoundType sound) override { played.push_back(sound); }
};

TEST_F(MainMenuSceneTest, TheSettingsButtonClicksLikeEveryOtherButton) {
  // AddService hands the object back as a MenuSounds, and the cast holds because the object made
  // here is a RecordedSounds. It is added before Open so that the menu finds it from the start.
  auto& sounds = static_cast<RecordedSounds&>(
      world.engine().AddService<MenuSounds>(std::make_unique<RecordedSounds>()));
  Open();
  // Sounds played while the menu opened do not count, only those of the tap.
  sounds.played.clear();
  Tap("Canvas/SettingsButton");
  // Exactly one, so a silent button fails and so does one that clicks twice.
  EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), Enums::SoundType::GeneralButton),
            1);
}

TEST_F(MainMenuSceneTest, AFinishedLeagueSwapsTheOldTrophyForTheNewOneWithAPopIn) {
  GameManager& profile = *GameManager::Instance();
  // Being in league 2 with the finished flag set means that league 1 was just completed. The menu
  // then has to start with league 1's trophy and end with league 2's.
  profile.UpdatePlayerLeagueType(2);
  profile.UpdateIsJustFinishedLeague(true);
  GameDatabase::Instance()->InitializeLeagueFromSave(0, 2);
  Open();
  MainUI& menu = *world.engine().FindObjectOfType<MainUI>();
  GameObject* oldTrophy = Find("Canvas/LeaguePanel/LeagueCard/RibbonCircle/OldTrophy");
  GameObject* newTrophy = Find("Canvas/LeaguePanel/LeagueCard/RibbonCircle/NewTrophy");
  GameObject* ribbon = Find("Canvas/LeaguePanel/LeagueCard/Ribbon");
  ASSERT_TRUE(oldTrophy && newTrophy && ribbon);
  EXPECT_TRUE(menu.animations->anim->GetBool(MainUIAnimations::kTrophyChanging));
  EXPECT_TRUE(oldTrophy->ActiveInHierarchy()) << "the league just finished shows first";
  // The sprites are indexed by league number: 1 is the finished league here, and the last check of
  // the test expects 2.
  EXPECT_EQ(menu.replacedFullLeagueImage->GetSprite().texture,
            menu.leagueFullTrophySprites[1].texture);
  // The new trophy is there from the start but scaled to nothing until its pop.
  EXPECT_FLOAT_EQ(newTrophy->transform().LocalScale().x, 0.0f);
  // The ribbon is measured on every frame, because a swell that grows and shrinks again could be
  // missed by a single look at the end.
  float widest = 1.0f;
  for (int frame = 0; frame < 60; ++frame) {
    world.Frames(1);
    widest = std::max(widest, ribbon->transform().LocalScale().x);
  }
  EXPECT_GT(widest, 1.15f) << "the ribbon swells";
  world.Frames(130);  // 3.25 s in: the change has ended and the new trophy pops in
  EXPECT_FALSE(menu.animations->anim->GetBool(MainUIAnimations::kTrophyChanging));
  // Follows the pop frame by frame: the peak has to pass 1, and after the loop the scale has to be
  // back at 1.
  float largest = 0.0f;
  for (int frame = 0; frame < 60; ++frame) {
    world.Frames(1);
    largest = std::max(largest, newTrophy->transform().LocalScale().x);
  }
  EXPECT_GT(largest, 1.0f) << "the new trophy overshoots as it pops in";
  EXPECT_FALSE(oldTrophy->ActiveInHierarchy());
  EXPECT_FLOAT_EQ(newTrophy->transform().LocalScale().x, 1.0f);
  EXPECT_EQ(menu.fullLeagueImage->GetSprite().texture, menu.leagueFullTrophySprites[2].texture);
}

// Calm motion: the same league change without a swell, a shrink or a pop, the survival arrow
// points without nudging, the sparkles hold still and the sky has no drifting clouds; switched
// off in the open menu, the sparkles spin and the clouds come back.
TEST_F(MainMenuSceneTest, WithCalmMotionTheMenuSwapsTheTrophiesWithoutSwellingOrPopping) {
  AccessSettings& access = AccessSettings::Install(world.engine(), world.dataDir());
  // Switched on before Open, so the menu is calm from its first frame and the trophy change never
  // starts in its moving form.
  access.SetCalmMotion(true);
  GameManager& profile = *GameManager::Instance();
  profile.UpdatePlayerLeagueType(2);
  profile.UpdateIsJustFinishedLeague(true);
  GameDatabase::Instance()->InitializeLeagueFromSave(0, 2);
  Open();
  GameObject* newTrophy = Find("Canvas/LeaguePanel/LeagueCard/RibbonCircle/NewTrophy");
  GameObject* ribbon = Find("Canvas/LeaguePanel/LeagueCard/Ribbon");
  auto* arrow = Find("Canvas/LeaguePanel/SurvivalArrow")->GetComponent<RectTransform>();
  GameObject* sparkles = Find("Canvas/LeaguePanel/LeagueCard/RibbonCircle/Sparkles");
  RenderSettings* sky = RenderSettings::Find(world.engine());
  ASSERT_TRUE(newTrophy && ribbon && arrow && sparkles && sky && sky->Skybox());
  // Taken once the menu has started. The arrow is compared with this on each frame and the
  // sparkles after the loop.
  const float arrowAt = arrow->AnchoredPosition().x;
  const glm::quat sparklesAt = sparkles->transform().LocalRotation();
  float widest = 0.0f;
  float largest = 0.0f;
  // The test with motion on sees the pop within 3 + 60 + 130 + 60 = 253 frames of loading, so 300
  // frames cover the entire change.
  for (int frame = 0; frame < 300; ++frame) {
    world.Frames(1);
    widest = std::max(widest, ribbon->transform().LocalScale().x);
    largest = std::max(largest, newTrophy->transform().LocalScale().x);
    EXPECT_FLOAT_EQ(arrow->AnchoredPosition().x, arrowAt);
  }
  // Both maxima started at 0, so a result of 1 means that the resting size was reached and never
  // exceeded.
  EXPECT_FLOAT_EQ(widest, 1.0f);
  EXPECT_FLOAT_EQ(largest, 1.0f);
  EXPECT_FLOAT_EQ(newTrophy->transform().LocalScale().x, 1.0f);
  EXPECT_EQ(sparkles->transform().LocalRotation(), sparklesAt);
  // Calm motion puts its own value of 0 on the sky. Switching it off removes the property again
  // instead of writing another number, and HasProperty tells these two cases apart.
  EXPECT_TRUE(sky->Skybox()->HasProperty("_CloudAmount"));
  EXPECT_FLOAT_EQ(sky->Skybox()->GetFloat("_CloudAmount"), 0.0f);

  access.SetCalmMotion(false);
  world.Frames(10);
  EXPECT_FALSE(sky->Skybox()->HasProperty("_CloudAmount")) << "the theme's own clouds";
  // For unit quaternions the dot product is the cosine of half the angle between them, and abs is
  // needed because q and -q are the same rotation. Below 0.9999 means a turn of more than about
  // 1.6 degrees.
  EXPECT_LT(std::abs(glm::dot(sparkles->transform().LocalRotation(), sparklesAt)), 0.9999f);
}

TEST_F(MainMenuSceneTest, TheMenuFadesInTheStoreSlidesUpAndTheDecorationsMove) {
  GameManager::Instance()->UpdatePlayerLeagueType(2);  // survival is open: its arrow shows
  GameDatabase::Instance()->InitializeLeagueFromSave(0, 2);
  Open();
  auto* veil = Find("Canvas/FadeVeil")->GetComponent<CanvasGroup>();
  // Only the three frames of Open have passed, so the veil is still mostly opaque. After the 40
  // frames below it has to be fully clear.
  EXPECT_GT(veil->Alpha(), 0.5f);
  GameObject* sparkles = Find("Canvas/LeaguePanel/LeagueCard/RibbonCircle/Sparkles");
  const glm::quat before = sparkles->transform().LocalRotation();
  auto* arrow = Find("Canvas/LeaguePanel/SurvivalArrow")->GetComponent<RectTransform>();
  // Both start beyond any real position, so the first frame sets them. The arrow moves to and fro,
  // and only its span over many frames shows that.
  float nearest = 1e9f;
  float farthest = -1e9f;
  for (int frame = 0; frame < 40; ++frame) {
    world.Frames(1);
    nearest = std::min(nearest, arrow->AnchoredPosition().x);
    farthest = std::max(farthest, arrow->AnchoredPosition().x);
  }
  EXPECT_FLOAT_EQ(veil->Alpha(), 0.0f);
  EXPECT_LT(std::abs(glm::dot(sparkles->transform().LocalRotation(), before)), 0.9999f);
  // Half the distance is enough, as a frame need not fall on either end of the nudge.
  EXPECT_GT(farthest - nearest, 0.5f * UIModeArrow::kNudgeDistance) << "the survival arrow nudges";
  EXPECT_FLOAT_EQ(arrow->gameObject().GetComponent<CanvasGroup>()->Alpha(), 1.0f);

  MainUI& menu = *world.engine().FindObjectOfType<MainUI>();
  auto* sheet = Find("Canvas/StorePanel/StoreSheet")->GetComponent<RectTransform>();
  // The sheet is read at rest, two frames after opening and 30 frames later. The middle value has
  // to lie strictly between the others, which a sheet that jumps into place would fail.
  const float hidden = sheet->AnchoredPosition().y;
  menu.OnNewStoreButton();
  world.Frames(2);
  const float rising = sheet->AnchoredPosition().y;
  world.Frames(30);
  const float shown = sheet->AnchoredPosition().y;
  EXPECT_LT(hidden, rising);
  EXPECT_LT(rising, shown);
  EXPECT_NEAR(shown - hidden, MainUIMotion::kStoreHiddenDrop, 0.01f);
  menu.OnReturnFromStoreButton();
  world.Frames(30);
  // Closing has to bring the sheet back to where it started, or the next opening would begin from
  // another height.
  EXPECT_FLOAT_EQ(sheet->AnchoredPosition().y, hidden);
}

TEST_F(MainMenuSceneTest, TheSurvivalArrowWaitsUntilSurvivalOpens) {
  Open();  // the first league: survival is still locked
  world.Frames(30);
  // The same alpha is 1 in the test above, where the player is in league 2.
  EXPECT_FLOAT_EQ(Find("Canvas/LeaguePanel/SurvivalArrow")->GetComponent<CanvasGroup>()->Alpha(),
                  0.0f);
}

TEST_F(MainMenuSceneTest, ALockedModelSlidesIntoViewAndBackWhenTheStoreCloses) {
  Open();
  MainUI& menu = *world.engine().FindObjectOfType<MainUI>();
  // The loop keeps the last match. An index above 1 puts the model at least two spacings from the
  // first one, so the slide can be caught on its way.
  StoreItemSlot* locked = nullptr;
  for (const Ref<StoreItemSlot>& slot : menu.storeManager->modelSlots)
    if (slot->IsLocked() && slot->storeItem.itemIndex > 1) locked = slot.Get();
  ASSERT_NE(locked, nullptr);
  // Without coins the press cannot buy the model, so the player's own model stays current and the
  // row has a place to return to.
  GameManager::Instance()->RemovePlayerCoins(GameManager::Instance()->GetCoins());  // only a look
  menu.OnNewStoreButton();
  world.Frames(30);
  // The models stand side by side along x and the holder moves the other way: index 3 is shown at
  // minus three spacings.
  const float target = -MainUI::kCharacterSpacing * static_cast<float>(locked->storeItem.itemIndex);
  locked->OnSelectButtonPressed();
  world.Frames(5);
  const float sliding = menu.charactersHolder->transform().LocalPosition().x;
  // The holder travels towards negative x, so a greater value means that it has not arrived yet.
  EXPECT_GT(sliding, target) << "on its way, not there at once";
  world.Frames(40);
  EXPECT_FLOAT_EQ(menu.charactersHolder->transform().LocalPosition().x, target);
  menu.OnReturnFromStoreButton();
  world.Frames(40);
  EXPECT_FLOAT_EQ(menu.charactersHolder->transform().LocalPosition().x,
                  -MainUI::kCharacterSpacing *
                      static_cast<float>(GameManager::Instance()->GetCurrentModelIndex()));
}

TEST_F(MainMenuSceneTest, TheStoreSheetFillsTheScreensFootAndItsCloseButtonSitsTopRight) {
  Open();
  Tap("Canvas/LeaguePanel/StoreButton");
  world.Frames(40);
  const UiRect sheet =
      Find("Canvas/StorePanel/StoreSheet")->GetComponent<RectTransform>()->ScreenRect();
  // The limits come from the 720 by 1280 screen made in SetUp. The sheet may reach past an edge
  // but must not stop short of one.
  EXPECT_LE(sheet.min.x, 0.0f);
  EXPECT_GE(sheet.max.x, 720.0f);
  EXPECT_GE(sheet.max.y, 1280.0f) << "screen y points down: the sheet reaches the bottom edge";
  const UiRect close =
      Find("Canvas/StorePanel/BackFromStore")->GetComponent<RectTransform>()->ScreenRect();
  // 360 and 640 are the middle of the screen, so the whole button has to lie in the upper right
  // quarter.
  EXPECT_GT(close.min.x, 360.0f);
  EXPECT_LT(close.max.y, 640.0f);
  Tap("Canvas/StorePanel/BackFromStore");
  world.Frames(40);
  EXPECT_FLOAT_EQ(Find("Canvas/StorePanel")->GetComponent<CanvasGroup>()->Alpha(), 0.0f)
      << "the close button closes";
}

TEST_F(MainMenuSceneTest, AColourBoughtForAVideoWritesItsEventsParameterByParameter) {
  auto content = std::make_shared<ContentCatalogue>(*world.content());
  content->store.colors.at(1).buttonType = Enums::StoreButtonTypes::RV;
  // Kept for the last expected event, which names the item that was bought.
  const std::string name = content->store.colors.at(1).storeItem.itemName;
  world.engine().Scenes().Register("MainMenu", [content](Scene& scene) {
    BuildMainMenuScene(scene, MainMenuBuildContext{content, {}, false});
  });
  Open();
  MainUI& menu = *world.engine().FindObjectOfType<MainUI>();
  menu.OnNewStoreButton();
  world.Frames(10);
  menu.OnColorsStoreButton();
  world.Frames(10);
  // Slot 1 belongs to the colour that was switched to a video above.
  StoreItemSlot& slot = *menu.storeManager->colorSlots.at(1);
  ASSERT_TRUE(slot.IsLocked());
  // The press starts the video, and its reward has to unlock the slot within the ten frames that
  // follow.
  slot.OnBuyButtonPressed();
  world.Frames(10);
  EXPECT_FALSE(slot.IsLocked());
  // Taken from the profile, so the expected lines follow whatever mission it is at.
  const int mission = GameManager::Instance()->GetLastMissionID();
  const std::string m = std::to_string(mission);
  // The lines are compared in the order written: the store opens on skins, the switch to colours
  // is a second visit, and the purchase adds click, watch and action. Each raw string ends at its
  // first )", so that bracket is not part of the text. With mission 1 the first line reads
  // shopVisit(lastMissionID=1, shopType="skin").
  EXPECT_EQ(
      test::AnalyticsLines(world.services().AnalyticsFile(),
                           {"shopVisit", "rvImpression", "rvClicked", "rvWatched", "shopAction"}),
      (std::vector<std::string>{
          "shopVisit(lastMissionID=" + m + R"(, shopType="skin"))",
          R"(rvImpression(location="buyItem", adReady=true, lastMissionID=)" + m + ")",
          "shopVisit(lastMissionID=" + m + R"(, shopType="color"))",
          R"(rvClicked(location="buyItem", adReady=true, lastMissionID=)" + m + ")",
          R"(rvWatched(location="buyItem", lastMissionID=)" + m + ")",
          "shopAction(lastMissionID=" + m + R"(, shopType="color", itemType=")" + name + "\")"}));
}

}  // namespace
}  // namespace qr
