/*
 * Checks the player profile against real save files in a temporary folder: how it loads, repairs,
 * changes and stores progress and cosmetics, and how gifts and item ids resolve to what the player
 * owns. Each test builds a world over its own folder, and building it loads the profile, so files
 * with prepared contents must be written first. Changes made outside a frame are expected on disk
 * at once, while those made during a frame are held until its end. Many checks therefore compare
 * two views: the getters for the state in memory and a fresh read of the file for what was stored.
 */
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/SaveDataCodec.h"
#include "data/UnlocksManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

namespace qr::test {
namespace {

using File = SaveFileStore::File;

// Must return void because ASSERT_TRUE expands to a plain return. A failed write leaves only this
// helper; the calling test is marked as failed but carries on.
void WriteRecord(const std::filesystem::path& dir, File file, const SaveData& data) {
  ASSERT_TRUE(SaveFileStore(dir).Write(file, data));
}

// Opens a new store on each call, so the values come from the file and not from the profile's
// memory. A failed read is recorded as a test failure and yields a default SaveData, which lets
// the caller's later comparisons still run.
SaveData ReadRecord(const std::filesystem::path& dir, File file) {
  Result<SaveData> data = SaveFileStore(dir).Read(file);
  EXPECT_TRUE(data) << (data ? "" : data.GetError().message);
  return data ? data.Value() : SaveData{};
}

TEST(GameManagerTest, AFirstLaunchCreatesBothFilesWithTheFirstStartValues) {
  TempDir dir;
  DataWorld world(MakeCatalogue(), dir.Path());
  GameManager& gm = world.Gm();
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "VexoPlayerProp.dat"));
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "VexoPlayerCosmeticsProp.dat"));
  EXPECT_EQ(gm.GetCoins(), 0);
  EXPECT_EQ(gm.GetCurrentLeauge(), 1);
  EXPECT_EQ(gm.GetCompletedStage(), 0);
  EXPECT_TRUE(gm.GetIsFirstLoad());
  EXPECT_EQ(gm.GetOwnedColors(), Flags({0}, 9));
  EXPECT_EQ(gm.GetOwnedModels(), Flags({0, 1}, 14));
  EXPECT_EQ(gm.GetOwnedWalkAnims(), Flags({0, 1, 3, 5, 7, 9, 11}, 12));
  EXPECT_EQ(gm.GetPlayerName(), "You");
  EXPECT_TRUE(gm.GetisSoundActive());
  EXPECT_EQ(world.QueueNames(), Names("newbie", 0, 20));
  // The current stage is the one after the last completed: 0 completed gives stage 1 here, and 1
  // completed gives stage 2 in the loading test below.
  EXPECT_EQ(world.Db().CurrentLeagueStage(), 1);
  // The fresh cosmetics file holds 8 colour flags; the profile reads 9 and writes 9 next time.
  EXPECT_EQ(ReadRecord(dir.Path(), File::Cosmetics).characterOwnedColors->size(), 8u);
  // Changing one setting rewrites the whole cosmetics record, which is how the colour flags grow
  // to 9 on disk. The progress file keeps its first-load flag through this.
  gm.UpdateIsSoundActive(false);
  EXPECT_EQ(ReadRecord(dir.Path(), File::Cosmetics).characterOwnedColors, Flags({0}, 9));
  EXPECT_EQ(ReadRecord(dir.Path(), File::Progress).isFirstLoad, true);
}

// Coins stay within 0 to 99999 and stars stop at 999. Taking 300 from 200 gives 0 rather than
// -100, and 99990 + 50 stops at 99999 rather than reaching 100040.
TEST(GameManagerTest, CurrenciesAreKeptWithinTheirRanges) {
  TempDir dir;
  DataWorld world(MakeCatalogue(), dir.Path());
  GameManager& gm = world.Gm();
  gm.AddPlayerCoins(200);
  gm.RemovePlayerCoins(300);
  EXPECT_EQ(gm.GetCoins(), 0);
  gm.AddPlayerCoins(99990);
  gm.AddPlayerCoins(50);
  EXPECT_EQ(gm.GetCoins(), 99999);
  // Adding the largest 32-bit int to 99999 would overflow if the sum were formed in an int and
  // clamped afterwards, so the limit has to hold without relying on that sum.
  gm.AddPlayerCoins(2147483647);
  EXPECT_EQ(gm.GetCoins(), 99999);
  gm.AddPlayerStars(1500);
  EXPECT_EQ(gm.GetStars(), 999);
  EXPECT_EQ(ReadRecord(dir.Path(), File::Progress).coins, 99999);
}

// Amounts are clamped to the nearest limit, but indexes fall back to their first valid value:
// league 0 becomes 1, and bonus index 4, one past the last picture at 3, becomes 0 instead of 3.
TEST(GameManagerTest, LoadingClampsCurrenciesAndRepairsIndexes) {
  TempDir dir;
  SaveData progress;
  progress.coins = 250000;
  progress.stars = -4;
  progress.leagueIndex = 0;
  progress.bonusIndex = 4;  // the bonus table has 4 pictures
  progress.stageIndexCompleted = 1;
  WriteRecord(dir.Path(), File::Progress, progress);
  DataWorld world(MakeCatalogue(), dir.Path());
  EXPECT_EQ(world.Gm().GetCoins(), 99999);
  EXPECT_EQ(world.Gm().GetStars(), 0);
  EXPECT_EQ(world.Gm().GetCurrentLeauge(), 1);
  EXPECT_EQ(world.Gm().GetCurrentBonusIndex(), 0);
  EXPECT_EQ(world.Db().CurrentLeagueStage(), 2);
}

TEST(GameManagerTest, ALeagueBeyondTheLadderReadsAsTheFirstAndIsWrittenBack) {
  TempDir dir;
  SaveData progress;
  progress.leagueIndex = 9;
  WriteRecord(dir.Path(), File::Progress, progress);
  DataWorld world(MakeCatalogue(), dir.Path());
  EXPECT_EQ(world.Db().CurrentLeagueType(), Enums::LeagueTypes::NewbieLeague);
  // No update is called before this read, so loading alone must have stored the repaired index.
  EXPECT_EQ(ReadRecord(dir.Path(), File::Progress).leagueIndex, 1);
}

// Longer arrays are cut and shorter ones padded with false: 20 colours become 9, and 3 walks
// become 12 with flags 0 and 2 kept. An absent array becomes all false, not the first-start set,
// so models 0 and 1 are not owned here.
TEST(GameManagerTest, StoredArraysAreFittedToTheProfileLengths) {
  TempDir dir;
  SaveData cosmetics;
  cosmetics.characterOwnedColors = std::vector<bool>(20, true);
  cosmetics.characterOwnedWalkAnims = Flags({0, 2}, 3);
  cosmetics.characterOwnedModels = std::nullopt;
  cosmetics.characterOwnedCollections = std::nullopt;
  cosmetics.playerName = "Zed";
  WriteRecord(dir.Path(), File::Cosmetics, cosmetics);
  DataWorld world(MakeCatalogue(), dir.Path());
  EXPECT_EQ(world.Gm().GetOwnedColors(), std::vector<bool>(9, true));
  EXPECT_EQ(world.Gm().GetOwnedWalkAnims(), Flags({0, 2}, 12));
  EXPECT_EQ(world.Gm().GetOwnedModels(), std::vector<bool>(14, false));
  EXPECT_EQ(world.Gm().GetOwnedCollections(), std::vector<bool>(5, false));
  EXPECT_EQ(world.Gm().GetPlayerName(), "Zed");
}

// League 3 means leagues 1 and 2 were passed, which restores collection items 0 and 1. That repair
// saves the cosmetics during loading, so the stored name and sound setting must be read before it;
// otherwise the defaults would overwrite "Zed" and the muted sound.
TEST(GameManagerTest, CollectionsOfPassedLeaguesAreRestoredAndSavedWithTheStoredName) {
  TempDir dir;
  SaveData progress;
  progress.leagueIndex = 3;
  WriteRecord(dir.Path(), File::Progress, progress);
  SaveData cosmetics;
  cosmetics.playerName = "Zed";
  cosmetics.isSound = false;
  WriteRecord(dir.Path(), File::Cosmetics, cosmetics);
  DataWorld world(MakeCatalogue(), dir.Path());
  EXPECT_EQ(world.Gm().GetOwnedCollections(), Flags({0, 1}, 5));
  const SaveData saved = ReadRecord(dir.Path(), File::Cosmetics);
  EXPECT_EQ(saved.characterOwnedCollections, Flags({0, 1}, 5));
  EXPECT_EQ(saved.playerName, "Zed");
  EXPECT_FALSE(saved.isSound);
}

TEST(GameManagerTest, AnUnreadableFileIsKeptAsideAndTheProfileStartsAfresh) {
  TempDir dir;
  SaveData progress;
  progress.coins = 777;
  WriteRecord(dir.Path(), File::Progress, progress);
  { std::ofstream(dir.Path() / "VexoPlayerCosmeticsProp.dat") << "not a save file"; }
  std::vector<std::string> warnings;
  // The sink outlives this statement and holds a reference to the local vector, so it is reset
  // below before the vector goes out of scope.
  SetLogSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warn) warnings.emplace_back(line);
  });
  {
    // The inner scope destroys the world before the folder is examined, so the checks below see
    // its final state. The intact progress file still supplies 777 coins: one unreadable file does
    // not reset the other.
    DataWorld world(MakeCatalogue(), dir.Path());
    EXPECT_EQ(world.Gm().GetCoins(), 777);
    EXPECT_EQ(world.Gm().GetPlayerName(), "You");
    EXPECT_EQ(world.Gm().GetOwnedModels(), Flags({0, 1}, 14));
  }
  SetLogSink({});
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("VexoPlayerCosmeticsProp.dat.unreadable-")) {
      ++kept;
      std::ifstream in(entry.path());
      std::string text;
      std::getline(in, text);
      EXPECT_EQ(text, "not a save file");
    }
    EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
  }
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(ReadRecord(dir.Path(), File::Cosmetics).playerName, "You");
  // Fatal on purpose, since calling front() on an empty vector is undefined.
  ASSERT_FALSE(warnings.empty());
  EXPECT_NE(warnings.front().find("VexoPlayerCosmeticsProp.dat"), std::string::npos);
}

TEST(GameManagerTest, AFailedWriteLeavesThePreviousFileWhole) {
  TempDir dir;
  DataWorld world(MakeCatalogue(), dir.Path());
  world.Gm().AddPlayerCoins(40);
  // The temporary file cannot be created: a folder stands in its place.
  const auto blocker = dir.Path() / ("VexoPlayerProp.dat.tmp-" + std::to_string(::getpid()));
  std::filesystem::create_directory(blocker);
  SetLogSink([](LogLevel, std::string_view) {});
  // Memory moves on to 100 although the write fails, and the file stays at 40. Once the folder is
  // gone, adding 1 stores the full 101: a write carries the whole current state, so the missed 60
  // is not lost.
  world.Gm().AddPlayerCoins(60);
  SetLogSink({});
  EXPECT_EQ(world.Gm().GetCoins(), 100);
  EXPECT_EQ(ReadRecord(dir.Path(), File::Progress).coins, 40);
  std::filesystem::remove(blocker);
  world.Gm().AddPlayerCoins(1);
  EXPECT_EQ(ReadRecord(dir.Path(), File::Progress).coins, 101);
}

// Runs `step` once from its Update: work done inside a frame.
class FrameStep : public Component {
 public:
  std::function<void()> step;
  // Marks itself done even when no step is set, so the step has to be assigned before the first
  // frame; one assigned later would never run.
  void Update() override {
    if (!_done && step) step();
    _done = true;
  }

 private:
  bool _done = false;
};

TEST(GameManagerTest, UpdatesOfAFrameReachTheDiskTogetherAtItsEnd) {
  TempDir dir;
  DataWorld world(MakeCatalogue(), dir.Path());
  GameManager& gm = world.Gm();
  Engine& engine = world.GetEngine();
  engine.Scenes().ActiveScene().CreateGameObject("Step").AddComponent<FrameStep>().step = [&] {
    gm.AddPlayerCoins(30);
    gm.AddPlayerCoins(12);
    gm.UpdatePlayerName("Ada");
  };
  // Starts at -1, a value the file cannot hold, so reading 0 afterwards proves that the hook ran
  // and that nothing had been written by the render phase.
  int coinsOnDiskWhileDrawing = -1;
  engine.AddFrameHook(FramePhase::Render, [&](Engine&) {
    coinsOnDiskWhileDrawing = ReadRecord(dir.Path(), File::Progress).coins;
  });
  engine.RunFrame(1.0 / 60.0);
  EXPECT_EQ(coinsOnDiskWhileDrawing, 0);
  EXPECT_EQ(ReadRecord(dir.Path(), File::Progress).coins, 42);
  EXPECT_EQ(ReadRecord(dir.Path(), File::Cosmetics).playerName, "Ada");
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos);
}

// The profile is destroyed while its change is still waiting for the end of the frame, so
// destruction must not drop the pending write. The result is read from disk because the reference
// may no longer be valid after the frame.
TEST(GameManagerTest, AProfileDestroyedInTheFrameOfAnUpdateStillWritesIt) {
  TempDir dir;
  DataWorld world(MakeCatalogue(), dir.Path());
  GameManager& gm = world.Gm();
  Engine& engine = world.GetEngine();
  engine.Scenes().ActiveScene().CreateGameObject("Step").AddComponent<FrameStep>().step = [&] {
    gm.AddPlayerStars(7);
    engine.Destroy(gm.gameObject());
  };
  engine.RunFrame(1.0 / 60.0);
  EXPECT_EQ(ReadRecord(dir.Path(), File::Progress).stars, 7);
}

TEST(GameManagerTest, ResettingRecreatesBothFilesAndGoesToTheMainMenu) {
  TempDir dir;
  DataWorld world(MakeCatalogue(), dir.Path());
  GameManager& gm = world.Gm();
  gm.AddPlayerCoins(500);
  gm.UpdatePlayerModelList(5);
  gm.UpdatePlayerName("Zed");
  world.Db().SetCurrentLeagueStage(3);
  gm.losePrematureHighestRound = 12;
  int menus = 0;
  // Replacing the loader lets the test count the calls instead of loading a menu scene; a reset
  // must go there exactly once.
  gm.mainMenuLoader = [&] { ++menus; };
  gm.ResetSavedData();
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(gm.GetCoins(), 0);
  EXPECT_EQ(gm.GetPlayerName(), "You");
  EXPECT_EQ(gm.GetOwnedModels(), Flags({0, 1}, 14));
  EXPECT_EQ(gm.losePrematureHighestRound, 0);
  EXPECT_EQ(world.Db().CurrentLeagueStage(), 1);
  EXPECT_EQ(ReadRecord(dir.Path(), File::Progress).coins, 0);
  EXPECT_EQ(ReadRecord(dir.Path(), File::Cosmetics).playerName, "You");
}

TEST(GameManagerTest, SmallCountersWrapAndSelectionsFollowOwnership) {
  TempDir dir;
  DataWorld world(MakeCatalogue(), dir.Path());
  GameManager& gm = world.Gm();
  for (int i = 0; i < 4; ++i)
    gm.UpdatePlayerFreeModelPercentage();
  EXPECT_EQ(gm.GetFreeModelPercentage(), 0);
  // With 4 pictures the index runs 1, 2, 3, 0, 1.
  for (int i = 0; i < 5; ++i)
    gm.UpdatePlayerCurrentBonusIndex();
  EXPECT_EQ(gm.GetCurrentBonusIndex(), 1);  // 4 bonus pictures
  gm.UpdatePlayerModelList(1);              // owned already: not selected
  EXPECT_EQ(gm.GetCurrentModelIndex(), 0);
  gm.UpdatePlayerModelList(6);
  EXPECT_EQ(gm.GetCurrentModelIndex(), 6);
  gm.UpdatePlayerModelList(14);  // out of range
  EXPECT_EQ(gm.GetOwnedModels(), Flags({0, 1, 6}, 14));
  // Both values lie just outside the valid range 0 to 4 and must be ignored.
  gm.UpdatePlayerCollectionList(-1);
  gm.UpdatePlayerCollectionList(5);
  EXPECT_EQ(gm.GetOwnedCollections(), std::vector<bool>(5, false));
}

// ---- Gifts and flat ids.

class GiftTest : public ::testing::Test {
 protected:
  // Declaration order matters: members are initialised top to bottom, so the folder exists before
  // the world that uses it, and the world before the reference taken from it. Destruction runs in
  // reverse, so the folder outlives the world.
  TempDir dir;
  DataWorld world{MakeCatalogue(), dir.Path()};
  GameManager& gm = world.Gm();

  // Ownership is only ever added here. Models 0 and 1 are owned from the start, so listing them as
  // unowned has no effect.
  void OwnAllModelsBut(std::initializer_list<int> unowned) {
    for (int m = 0; m < 14; ++m) {
      if (std::find(unowned.begin(), unowned.end(), m) == unowned.end())
        gm.UpdatePlayerModelList(m);
    }
  }
};

// Slots 0 and 4 offer models and fall back to coins when none is left to win. Passing true doubles
// the first slot's payment, 300 against 150.
TEST_F(GiftTest, WithEveryModelOwnedBothModelSlotsPayCoins) {
  OwnAllModelsBut({});
  const auto slots = gm.GetGiftRewards(true);
  ASSERT_EQ(slots.size(), 8u);
  for (size_t slot : {0u, 4u}) {
    EXPECT_EQ(slots[slot].rewardType, Enums::GiftRewardTypes::Coins);
    EXPECT_EQ(slots[slot].amount, 300);
    EXPECT_EQ(slots[slot].id, 0);
  }
  EXPECT_EQ(slots[1].amount, 200);
  EXPECT_EQ(slots[5].amount, 400);
  EXPECT_EQ(slots[7].amount, 100);
  EXPECT_EQ(gm.GetGiftRewards(false)[0].amount, 150);
  EXPECT_TRUE(gm.isGiftRecieved);
}

// Model ids start at 21, after 9 colours and 12 walks, so model 9 has the flat id 30. The first
// slot takes it, and the second must not offer the same model again, so it pays coins. Repeating
// the draw catches a duplicate that appears only sometimes.
TEST_F(GiftTest, WithOneModelLeftOnlyTheFirstModelSlotOffersIt) {
  OwnAllModelsBut({9});
  for (int i = 0; i < 20; ++i) {
    const auto slots = gm.GetGiftRewards(false);
    EXPECT_EQ(slots[0].rewardType, Enums::GiftRewardTypes::StoreItem);
    EXPECT_EQ(slots[0].specificRewardType, Enums::GiftMoreSpecificRewardTypes::Model);
    EXPECT_EQ(slots[0].id, 9 + 21);
    EXPECT_EQ(slots[0].amount, 1);
    EXPECT_EQ(slots[4].rewardType, Enums::GiftRewardTypes::Coins);
    EXPECT_EQ(slots[4].amount, 150);
  }
}

// Of the unowned models 2 to 5, the list rules out flat ids 23 to 25, leaving only 26. The second
// argument excludes one more id, and -1 excludes none; passing 26 leaves nothing, which gives -1,
// or a None reward.
TEST_F(GiftTest, ExcludedIdsAreNeverOffered) {
  gm.storeIndexesNotToBeIncludedInRewards = {21 + 2, 21 + 3, 21 + 4};
  OwnAllModelsBut({2, 3, 4, 5});
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(gm.GetUnboughtSpecificStoreItemIndex(Enums::StoreItemTypes::Model, -1), 26);
    EXPECT_EQ(gm.GetUnboughtSpecificStoreItemIndex(Enums::StoreItemTypes::Model, 26), -1);
  }
  EXPECT_EQ(gm.GetModelReward(26).rewardType, Enums::GiftRewardTypes::None);
  EXPECT_EQ(gm.GetModelReward(26).id, -1);
}

// Colours take ids 0 to 8, walks 9 to 20 and models 21 to 34, each counted from 0 within its kind,
// so 23 is model 2. An id outside the requested kind, or an unknown kind, gives -1.
TEST_F(GiftTest, FlatIdsMapToTheirKindAtTheRangeEdges) {
  using T = Enums::StoreItemTypes;
  const struct {
    int flat;
    T type;
    int expected;
  } cases[] = {{0, T::Color, 0},     {8, T::Color, 8},          {9, T::Color, -1},
               {9, T::Animation, 0}, {20, T::Animation, 11},    {21, T::Animation, -1},
               {21, T::Model, 0},    {23, T::Model, 2},         {34, T::Model, 13},
               {35, T::Model, -1},   {3, static_cast<T>(7), -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(gm.GetActualItemIDByEnum(c.flat, c.type), c.expected) << c.flat;
  }
}

TEST_F(GiftTest, GrantingByFlatIdOwnsAndSelectsTheItem) {
  gm.UpdatePlayerStoreItemByItemID(8);
  EXPECT_TRUE(gm.GetOwnedColors()[8]);
  EXPECT_EQ(gm.GetCurrentColorIndex(), 8);
  // Walks 11 (id 20) and 0 (id 9) are owned at start: granting them selects nothing.
  gm.UpdatePlayerStoreItemByItemID(20);
  gm.UpdatePlayerStoreItemByItemID(9);
  EXPECT_EQ(gm.GetCurrentWalkAnimIndex(), 0);
  // Flat id 11 is walk 2, since walks start at 9. It is not owned at start, so this grant also
  // selects it.
  gm.UpdatePlayerStoreItemByItemID(11);
  EXPECT_EQ(gm.GetCurrentWalkAnimIndex(), 2);
  gm.UpdatePlayerStoreItemByItemID(34);
  EXPECT_EQ(gm.GetCurrentModelIndex(), 13);
  // Comparing whole records shows that ids just past either end, 35 and -1, change nothing in the
  // stored cosmetics.
  const auto before = ReadRecord(dir.Path(), File::Cosmetics);
  gm.UpdatePlayerStoreItemByItemID(35);
  gm.UpdatePlayerStoreItemByItemID(-1);
  EXPECT_EQ(ReadRecord(dir.Path(), File::Cosmetics), before);
  EXPECT_TRUE(ReadRecord(dir.Path(), File::Cosmetics).characterOwnedModels->at(13));
}

// Element 0 needs no item, and element 1 depends on collection item 0, one lower. Element 6 would
// need item 5, but the items end at 4, so it counts as unlocked.
TEST_F(GiftTest, AnElementUnlocksWithTheCollectionItemOfItsLeague) {
  UnlocksManager& unlocks =
      world.GetEngine().Scenes().ActiveScene().CreateGameObject("u").AddComponent<UnlocksManager>();
  EXPECT_TRUE(unlocks.GetIsObjectUnlocked(0));
  EXPECT_FALSE(unlocks.GetIsObjectUnlocked(1));
  EXPECT_TRUE(unlocks.GetIsObjectUnlocked(6));  // beyond the five items
  gm.UpdatePlayerCollectionList(0);
  EXPECT_TRUE(unlocks.GetIsObjectUnlocked(1));
}

}  // namespace
}  // namespace qr::test
