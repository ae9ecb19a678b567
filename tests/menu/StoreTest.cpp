/*
 * Checks buying, locking and selecting in the store, the walk preview, the collection slots, the
 * settings panel and the opening of web pages. The store tests share a fixture that wires a store,
 * a menu and a list of slots by hand; slots take their first state during the first frame, so a
 * test calls Make, runs a frame and only then presses anything. Results are read back from the
 * profile, the slots and, for videos, the analytics file. The other tests build just the objects
 * they need.
 */
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "../hud/AnalyticsLines.h"
#include "MenuTestWorld.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/RVButton.h"
#include "menu/CollectionItemSlot.h"
#include "menu/MainUI.h"
#include "menu/SettingsManager.h"
#include "menu/StoreItemSlot.h"
#include "menu/StoreManager.h"
#include "menu/SystemBrowser.h"
#include "services/FirebaseEventsManager.h"
#include "services/MenuSounds.h"

namespace qr {
namespace {

using test::MenuTestWorld;

// One slot as a test wants it before the first frame. The button is only a starting value, since
// set-up may change it, and tournament is the stage number that has to be reached for a locked
// slot to open.
struct SlotSetup {
  Enums::StoreItemTypes type;
  int index;
  int price;
  Enums::StoreButtonTypes button;
  int tournament;
};

// The raw pointers lead to objects in the world's scene. They are null until Make has run, and
// each new call to Make replaces them together with the world.
struct StoreFixture : ::testing::Test {
  std::unique_ptr<MenuTestWorld> world;
  StoreManager* store = nullptr;
  MainUI* menu = nullptr;
  GameObject* holder = nullptr;
  Animator* preview = nullptr;

  void Make(AdOutcome ads, std::vector<SlotSetup> setups) {
    // On a second call the new world is built first and the assignment then destroys the old one.
    // The catalogue and profile are created after that, so they never exist beside those of the
    // old world.
    world = std::make_unique<MenuTestWorld>(ads);
    world->CreateCatalogueAndProfile();
    Scene& scene = world->engine().Scenes().ActiveScene();
    (void)scene.CreateGameObject("FirebaseEventsManager").AddComponent<FirebaseEventsManager>();
    menu = &scene.CreateGameObject("MainUI").AddComponent<MainUI>();
    holder = &scene.CreateGameObject("Holder");
    menu->charactersHolder = Ref(*holder);
    store = &scene.CreateGameObject("Store").AddComponent<StoreManager>();
    // Store and menu refer to each other: a selection in the store reaches the character row
    // through the menu, and a change of tab in the menu reaches the store's preview.
    store->mainUI = Ref(*menu);
    menu->storeManager = Ref(*store);
    // Red tells the nine colors apart: it is ten times the index, from 0 to 80, so color 1 is (10,
    // 20, 30, 255).
    for (int i = 0; i < 9; ++i)
      store->colorsToBuy.emplace_back(10 * i, 20, 30, 255);
    preview = &scene.CreateGameObject("Preview").AddComponent<Animator>();
    preview->AddInteger("IsWalkingState");
    store->charactersAnimators.emplace_back(*preview);
    for (const SlotSetup& setup : setups) {
      GameObject& object = scene.CreateGameObject("Slot");
      auto& slot = object.AddComponent<StoreItemSlot>();
      // Here the price comes before the index, the other way round from SlotSetup. Both are plain
      // integers, so swapping them would still compile.
      slot.storeItem = StoreItemStruct{setup.type, setup.price, setup.index,
                                       "Item" + std::to_string(setup.index)};
      slot.buttonType = setup.button;
      slot.tournamentRequiredNumber = setup.tournament;
      slot.coinsButtonCanvasGroup = Ref(scene.CreateGameObject("C").AddComponent<CanvasGroup>());
      slot.lockedButtonCanvasGroup = Ref(scene.CreateGameObject("L").AddComponent<CanvasGroup>());
      GameObject& rv = scene.CreateGameObject("RV");
      slot.rvButtonCanvasGroup = Ref(rv.AddComponent<CanvasGroup>());
      rv.AddComponent<Button>();
      slot.buyItemRVButton = Ref(rv.AddComponent<RVButton>());
      slot.mainImage = Ref(object.AddComponent<Image>());
      // A type that is neither Model nor Color ends up in the walk list.
      auto& list = setup.type == Enums::StoreItemTypes::Model   ? store->modelSlots
                   : setup.type == Enums::StoreItemTypes::Color ? store->colorSlots
                                                                : store->animationSlots;
      list.emplace_back(slot);
    }
  }
  StoreItemSlot& Slot(std::vector<Ref<StoreItemSlot>>& list, size_t i) { return *list[i]; }
  // Needs Make to have run, because the profile is created there.
  GameManager& Profile() { return *GameManager::Instance(); }
};

TEST_F(StoreFixture, SetUpLocksUntilTheTournamentNumberAndFreeItemsStartUnlocked) {
  using B = Enums::StoreButtonTypes;
  const auto color = Enums::StoreItemTypes::Color;
  Make(AdOutcome::Watch, {{color, 0, 0, B::Unlocked, 0},
                          {color, 1, 100, B::Locked, 1},  // the global stage number is 1
                          {color, 2, 100, B::Locked, 2},
                          {color, 3, 0, B::Locked, 9}});  // free: unlocked without owning it
  world->Frames(1);
  // The slots' required numbers are measured against this 1: the slot asking for 1 turns from
  // locked to purchasable, and the one asking for 2 stays locked.
  ASSERT_EQ(GameDatabase::Instance()->GetUntilCurrentLeagueStageCount(), 1);
  EXPECT_EQ(Slot(store->colorSlots, 1).buttonType, B::Coins);
  EXPECT_EQ(Slot(store->colorSlots, 1).coinsButtonCanvasGroup->Alpha(), 1.0f);
  EXPECT_EQ(Slot(store->colorSlots, 2).buttonType, B::Locked);
  EXPECT_EQ(Slot(store->colorSlots, 2).lockedButtonCanvasGroup->Alpha(), 1.0f);
  // A locked slot also tints its picture, so the color is no longer plain white.
  EXPECT_NE(Slot(store->colorSlots, 2).mainImage->Color(), glm::vec4(1.0f));
  EXPECT_FALSE(Slot(store->colorSlots, 3).IsLocked());
  EXPECT_EQ(Slot(store->colorSlots, 3).buttonType, B::Unlocked);
  EXPECT_TRUE(Slot(store->colorSlots, 0).IsSelected());
  // Tapping a Locked slot does nothing.
  Profile().AddPlayerCoins(1000);
  // With 1000 coins against a price of 100, only the lock can be what stops this purchase; the
  // unchanged balance shows that nothing was charged.
  Slot(store->colorSlots, 2).OnSelectButtonPressed();
  EXPECT_TRUE(Slot(store->colorSlots, 2).IsLocked());
  EXPECT_EQ(Profile().GetCoins(), 1000);
}

TEST_F(StoreFixture, BuyingWithCoinsNeedsEnoughCoinsAndExactlyEnoughLeavesNone) {
  using B = Enums::StoreButtonTypes;
  Make(AdOutcome::Watch, {{Enums::StoreItemTypes::Color, 0, 0, B::Unlocked, 0},
                          {Enums::StoreItemTypes::Color, 1, 150, B::Coins, 0}});
  world->Frames(1);
  StoreItemSlot& slot = Slot(store->colorSlots, 1);
  // One coin short of the price of 150. The press must be refused as a whole: no coins taken,
  // nothing owned.
  Profile().AddPlayerCoins(149);
  slot.OnSelectButtonPressed();
  EXPECT_TRUE(slot.IsLocked());
  EXPECT_EQ(Profile().GetCoins(), 149);
  EXPECT_FALSE(Profile().GetOwnedColors()[1]);

  // Brings the balance to exactly 150, which must be enough and leave 0.
  Profile().AddPlayerCoins(1);
  slot.OnSelectButtonPressed();
  EXPECT_FALSE(slot.IsLocked());
  EXPECT_EQ(Profile().GetCoins(), 0);
  EXPECT_TRUE(Profile().GetOwnedColors()[1]);
  // Buying also selects: the new color becomes the current one and slot 0 loses its mark without a
  // press of its own.
  EXPECT_EQ(Profile().GetCurrentColorIndex(), 1);
  EXPECT_TRUE(slot.IsSelected());
  EXPECT_FALSE(Slot(store->colorSlots, 0).IsSelected());
  EXPECT_EQ(Profile().GetCurrentColor(), glm::u8vec4(10, 20, 30, 255));
}

TEST_F(StoreFixture, AVideoSlotIsBoughtOnlyByAWatchedVideo) {
  using B = Enums::StoreButtonTypes;
  // Each round calls Make again and so starts from a new profile; what happens in the skipped
  // round cannot leak into the watched one.
  for (const AdOutcome ads : {AdOutcome::Skip, AdOutcome::Watch}) {
    // The first two models are owned from the start.
    Make(ads, {{Enums::StoreItemTypes::Model, 0, 0, B::Unlocked, 0},
               {Enums::StoreItemTypes::Model, 1, 100, B::Coins, 0},
               {Enums::StoreItemTypes::Model, 2, 100, B::Coins, 0},
               {Enums::StoreItemTypes::Model, 3, 1, B::RV, 0}});
    world->Frames(1);
    StoreItemSlot& slot = Slot(store->modelSlots, 3);
    slot.OnBuyButtonPressed();
    // Gives the simulated video a few frames to report its outcome before the slot is checked.
    world->Frames(3);
    const bool watched = ads == AdOutcome::Watch;
    EXPECT_EQ(slot.IsLocked(), !watched);
    EXPECT_EQ(Profile().GetOwnedModels()[3], watched);
    // The profile never had a coin, so ownership in the watched round can only come from the
    // video, not from paying the slot's price of 1.
    EXPECT_EQ(Profile().GetCoins(), 0);
    // The click is logged in both rounds. The watched line and the shop line must follow only when
    // the video was seen to its end, and in that order.
    std::vector<std::string> expected = {
        R"(rvClicked(location="buyItem", adReady=true, lastMissionID=0))"};
    if (watched) {
      expected.emplace_back(R"(rvWatched(location="buyItem", lastMissionID=0))");
      expected.emplace_back(R"(shopAction(lastMissionID=0, shopType="skin", itemType="Item3"))");
    }
    EXPECT_EQ(test::AnalyticsLines(world->services().AnalyticsFile(),
                                   {"rvImpression", "rvClicked", "rvWatched", "shopAction"}),
              expected);
    if (watched) {
      // Selecting a model moves the character row to it at once.
      EXPECT_EQ(Profile().GetCurrentModelIndex(), 3);
      EXPECT_FLOAT_EQ(holder->transform().LocalPosition().x, -30.0f);
    }
  }
}

TEST_F(StoreFixture, ASelectedWalkIsPreviewedInItsMatchStyleOnlyOnTheWalkTab) {
  using B = Enums::StoreButtonTypes;
  Make(AdOutcome::Watch, {{Enums::StoreItemTypes::Animation, 0, 0, B::Unlocked, 0},
                          {Enums::StoreItemTypes::Animation, 1, 0, B::Unlocked, 0}});
  // Make adds only the first walking parameter; this test adds the second one before the first
  // frame.
  preview->AddInteger("IsEndWalkingState");
  world->Frames(1);
  // The walk is chosen while the menu is not on the walk tab: the profile takes it at once, but
  // the preview has to stay at 0.
  Slot(store->animationSlots, 1).OnSelectButtonPressed();
  EXPECT_EQ(Profile().GetCurrentWalkAnimIndex(), 1);
  EXPECT_EQ(preview->GetInteger("IsWalkingState"), 0) << "the podium figure idles";
  menu->SetCurrentStorePanelType(Enums::StorePanelTypes::Animations);
  EXPECT_EQ(preview->GetInteger("IsWalkingState"),
            static_cast<int>(Enums::CharacterWalkAnimationTypes::Fly))
      << "walk 1 flies, as in a match";
  // Leaving the walk tab puts the figure back to idle, although the chosen walk stays in the
  // profile.
  menu->SetCurrentStorePanelType(Enums::StorePanelTypes::Colors);
  EXPECT_EQ(preview->GetInteger("IsWalkingState"), 0);
}

TEST(CollectionSlot, OwnedSlotsShowTheirTrophyEnlargedAndOthersTheSilhouette) {
  MenuTestWorld world;
  Scene& scene = world.engine().Scenes().ActiveScene();
  auto& menu = scene.CreateGameObject("MainUI").AddComponent<MainUI>();
  GameObject& showoff = scene.CreateGameObject("Showoff");
  showoff.SetActive(false);
  menu.collectionShowoffPanel = Ref(showoff);
  auto& shown = scene.CreateGameObject("Shown").AddComponent<Image>();
  menu.collectionShowoffImage = Ref(shown);
  auto& slot = scene.CreateGameObject("Slot").AddComponent<CollectionItemSlot>();
  auto& front = scene.CreateGameObject("Front").AddComponent<Image>();
  auto& back = scene.CreateGameObject("Back").AddComponent<Image>();
  front.SetSprite(Sprite::FromTexture(Texture::Solid("front", 2, 2, 255, 200, 0)));
  back.SetSprite(Sprite::FromTexture(Texture::Solid("back", 2, 2, 40, 40, 40)));
  slot.frontImage = Ref(front);
  slot.backImage = Ref(back);
  slot.OnCollectionButtonClick();  // no menu yet: nothing
  EXPECT_FALSE(showoff.ActiveSelf());
  // From here the slot knows which menu to open, so the same click that did nothing before now
  // shows the panel.
  slot.InitializeCollectionItemSlot(menu);
  slot.OnCollectionButtonClick();
  EXPECT_EQ(shown.GetSprite().texture, back.GetSprite().texture);
  // The panel is still open from the click before. The next click has to swap the picture on it
  // from the back image to the front one.
  slot.SetIsPlayerOwned();
  slot.OnCollectionButtonClick();
  EXPECT_TRUE(showoff.ActiveSelf());
  EXPECT_EQ(shown.GetSprite().texture, front.GetSprite().texture);
}

// Records what the settings panel asks of the sound manager.
class RecordingSounds : public MenuSounds {
 public:
  void PlaySound(Enums::SoundType sound) override {
    // A click is counted only while sound is on, so the count also tells in which order the switch
    // and the click arrived.
    if (sound == Enums::SoundType::GeneralButton && on) ++clicksHeard;
  }
  void OnSoundButton(bool isSoundOn) override { on = isSoundOn; }
  bool on = true;
  int clicksHeard = 0;
};

TEST(Settings, SoundOffAtStartDimsTheIconAndTurningItOnPlaysTheClick) {
  MenuTestWorld world;
  auto& sounds = world.engine().AddService<MenuSounds>(std::make_unique<RecordingSounds>());
  // The cast is valid because the line above registered exactly this type; the engine owns it.
  auto& recorder = static_cast<RecordingSounds&>(sounds);
  world.CreateCatalogueAndProfile();
  // Set before the settings object exists, so that its start already finds sound switched off.
  GameManager::Instance()->UpdateIsSoundActive(false);
  Scene& scene = world.engine().Scenes().ActiveScene();
  auto& settings = scene.CreateGameObject("Settings").AddComponent<SettingsManager>();
  auto& icon = scene.CreateGameObject("Icon").AddComponent<Image>();
  settings.image = Ref(icon);
  GameObject& policy = scene.CreateGameObject("Policy");
  GameObject& terms = scene.CreateGameObject("Terms");
  GameObject& privacy = scene.CreateGameObject("Privacy");
  settings.privacyPolicy = Ref(policy);
  settings.termOfUse = Ref(terms);
  settings.privacySettings = Ref(privacy);
  world.Frames(1);
  EXPECT_FALSE(settings.isSoundOn);
  // Sound off is drawn by lowering the icon's alpha to 150 of 255, about 0.59; switching it on
  // restores full white.
  EXPECT_NEAR(icon.Color().a, 150.0f / 255.0f, 1e-6);
  EXPECT_EQ(recorder.clicksHeard, 0);
  // The local services never offer privacy settings: the two links show.
  EXPECT_TRUE(policy.ActiveSelf());
  EXPECT_TRUE(terms.ActiveSelf());
  EXPECT_FALSE(privacy.ActiveSelf());

  settings.OnSoundButtonPressed();
  EXPECT_TRUE(settings.isSoundOn);
  EXPECT_TRUE(GameManager::Instance()->GetisSoundActive());
  EXPECT_EQ(icon.Color(), glm::vec4(1.0f));
  // One counted click proves that sound was switched on before the click was played; in the other
  // order the recorder would have ignored it and still show 0.
  EXPECT_EQ(recorder.clicksHeard, 1);
}

TEST(Settings, OnlyHttpsAddressesWithoutSpacesAreOpened) {
  const std::pair<const char*, bool> cases[] = {
      {"https://quizrace.example.org/privacy-policy", true},
      {"http://quizrace.example.org/privacy-policy", false},
      {"https://", false},
      {"https://a.example/ --new-window", false},
      {"file:///etc/passwd", false},
      {"https://a.example/\n", false},
      {"-https://a.example/", false}};
  for (const auto& [url, allowed] : cases) {
    EXPECT_EQ(SystemBrowser::IsAllowedAddress(url), allowed) << url;
    EXPECT_EQ(static_cast<bool>(SystemBrowser::OpenWebPage(url, true)), allowed) << url;
  }
}

TEST(Settings, AnOpenedPageLeavesNoFinishedOpenerBehind) {
  // A stand-in opener that exits at once, found first on the search path.
  const auto bin = std::filesystem::temp_directory_path() / "qr-fake-opener";
  std::filesystem::create_directories(bin);
  // Carries the name of the usual desktop opener, so a search along the path for that name finds
  // this script first.
  const auto opener = bin / "xdg-open";
  std::ofstream(opener) << "#!/bin/sh\nexit 0\n";
  // The script needs the execute permission, which a newly written file does not have.
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  // The variable may be unset, and a string must not be built from a null pointer. The old value
  // is kept because the change below affects the whole process and has to be undone.
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ASSERT_EQ(setenv("PATH", (bin.string() + ":" + path).c_str(), 1), 0);
  ASSERT_TRUE(SystemBrowser::OpenWebPage("https://quizrace.example.org/privacy-policy", false));
  ASSERT_TRUE(SystemBrowser::OpenWebPage("https://quizrace.example.org/terms-of-use", false));
  (void)setenv("PATH", path.c_str(), 1);
  // Both have long exited; none is left waiting to be collected.
  int status = 0;
  pid_t left = 0;
  // Waits in steps of 20 ms for at most 50 tries, so about one second, and stops early once the
  // process has no children.
  for (int tries = 0; tries < 50; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    left = waitpid(-1, &status, WNOHANG);
    if (left < 0) break;
  }
  EXPECT_LT(left, 0) << "a finished opener is still a zombie";
  EXPECT_EQ(errno, ECHILD);
  std::filesystem::remove_all(bin);
}

}  // namespace
}  // namespace qr
