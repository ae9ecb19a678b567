// Save files that decode but hold values the game cannot use: the load repairs them before the
// game reads them, says so once per file, and the league position it hands on can be played.
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "engine/platform/Log.h"

namespace qr::test {
namespace {

using File = SaveFileStore::File;
// The largest stored value: adding one to it, as going from completed stages to the current stage
// does, would overflow.
constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();

// One row of the table: how to spoil a default profile, what the game must read after loading it,
// and the repair text for each file. The test puts the file's path and a fixed phrase in front of
// each text and compares the whole line.
struct OddSaveCase {
  const char* name;
  std::function<void(SaveData& progress, SaveData& cosmetics)> edit;
  // Runs on the loaded world before the shared stage checks, so whatever it changes there is still
  // in force for them.
  std::function<void(GameManager&, GameDatabase&)> expect;
  // Start of the one warning expected per file: "" when that file needs no repair.
  const char* progressWarning;
  const char* cosmeticsWarning;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const OddSaveCase& c, std::ostream* os) {
  *os << c.name;
}

// The test catalogue: newbie league of 5 stages x 4 rounds (20 pictures), bonus 4 pictures.
const OddSaveCase kOddSaves[] = {
    {"a completed stage past the league",
     [](SaveData& p, SaveData&) { p.stageIndexCompleted = 99; },
     [](GameManager& gm, GameDatabase& db) {
       // The highest useful value is one below the 5 stages of the league: 4 completed leaves
       // stage 5 to play, while 5 would leave none.
       EXPECT_EQ(gm.GetCompletedStage(), 4);
       EXPECT_EQ(db.CurrentLeagueStage(), 5) << "the league's last stage";
     },
     "stageIndexCompleted 99 -> 4", ""},
    {"a completed stage near the int limit",
     [](SaveData& p, SaveData&) { p.stageIndexCompleted = kMaxInt; },
     [](GameManager&, GameDatabase& db) { EXPECT_EQ(db.CurrentLeagueStage(), 5); },
     "stageIndexCompleted 2147483647 -> 4", ""},
    {"a negative completed stage and league",
     [](SaveData& p, SaveData&) {
       p.stageIndexCompleted = -5;
       p.leagueIndex = -3;
     },
     [](GameManager& gm, GameDatabase& db) {
       // Leagues count from 1 but completed stages from 0, so the two negative values are repaired
       // to different lower limits.
       EXPECT_EQ(gm.GetCurrentLeauge(), 1);
       EXPECT_EQ(db.CurrentLeagueStage(), 1);
     },
     "leagueIndex -3 -> 1, stageIndexCompleted -5 -> 0", ""},
    {"saved round indexes the table does not have",
     [](SaveData& p, SaveData&) {
       p.stageIndexCompleted = 2;
       // The valid indexes are 0 to 19, so none of these four survives and the queue has to be
       // rebuilt.
       p.currentLeagueSavedIndexes = std::vector<int32_t>{500, 501, -1, 502};
     },
     [](GameManager& gm, GameDatabase& db) {
       // The stages still to play, in table order: stage 3 on.
       std::vector<int> expected;
       // Two completed stages of 4 rounds have used the indexes 0 to 7, so the rebuilt list begins
       // at 2 x 4 = 8.
       for (int i = 8; i < 20; ++i)
         expected.push_back(i);
       EXPECT_EQ(gm.GetCurrentLeagueIndexes(), expected);
       // Three stages remain, of 4 rounds each.
       EXPECT_EQ(db.QueueLength(), 12);
     },
     "currentLeagueSavedIndexes: 4 of 4 entries not in the table or repeated, dropped; too few "
     "left, the league's rounds from stage 3 on in table order",
     ""},
    {"a few saved indexes lost among good ones",
     [](SaveData& p, SaveData&) {
       p.stageIndexCompleted = 3;
       // 99 is outside the table and the second 13 repeats the first. Dropping both leaves 8
       // entries, exactly what stages 4 and 5 need, so no rebuild follows.
       p.currentLeagueSavedIndexes = std::vector<int32_t>{12, 13, 99, 14, 15, 13, 16, 17, 18, 19};
     },
     [](GameManager& gm, GameDatabase& db) {
       EXPECT_EQ(gm.GetCurrentLeagueIndexes(), (std::vector<int>{12, 13, 14, 15, 16, 17, 18, 19}));
       EXPECT_EQ(db.QueueLength(), 8) << "enough for stages 4 and 5: the order is kept";
     },
     "currentLeagueSavedIndexes: 2 of 10 entries not in the table or repeated, dropped", ""},
    {"counters near the int limit",
     [](SaveData& p, SaveData&) {
       p.finishedGameAmount = kMaxInt;
       p.lastMissionID = -7;
       p.freeModelPercentage = kMaxInt;
     },
     [](GameManager& gm, GameDatabase& db) {
       // The limits differ by field: this counter is cut to a ceiling, while the percentage below
       // falls back to 0 although it was too large.
       EXPECT_EQ(gm.GetFinishedGameAmount(), 1000000);
       EXPECT_EQ(gm.GetLastMissionID(), 0);
       EXPECT_EQ(gm.GetFreeModelPercentage(), 0);
       // One step up from the repaired 0 gives 25, which shows that counting goes on normally
       // after the repair.
       gm.UpdatePlayerFreeModelPercentage();
       EXPECT_EQ(gm.GetFreeModelPercentage(), 25);
       db.SetCurrentModeType(Enums::ModesTypes::LeaguesMode);
       EXPECT_GT(db.GetMissionID(1), 0) << "no overflow into negative mission numbers";
     },
     "freeModelPercentage 2147483647 -> 0, lastMissionID -7 -> 0, finishedGameAmount 2147483647 "
     "-> 1000000",
     ""},
    {"a bonus index outside the bonus table", [](SaveData& p, SaveData&) { p.bonusIndex = -1; },
     [](GameManager& gm, GameDatabase&) { EXPECT_EQ(gm.GetCurrentBonusIndex(), 0); },
     "bonusIndex -1 -> 0", ""},
    {"cosmetics indexes outside their lists",
     [](SaveData&, SaveData& c) {
       c.characterCurrentColorIndex = 1000;
       // 12 is refused here, while the last case keeps 13 as a model index: each index is held
       // against the length of its own list.
       c.characterCurrentWalkAnimIndex = 12;
       c.characterCurrentModelIndex = -1;
     },
     [](GameManager& gm, GameDatabase&) {
       EXPECT_EQ(gm.GetCurrentColorIndex(), 0);
       EXPECT_EQ(gm.GetCurrentWalkAnimIndex(), 0);
       EXPECT_EQ(gm.GetCurrentModelIndex(), 0);
     },
     "",
     "characterCurrentColorIndex 1000 -> 0, characterCurrentWalkAnimIndex 12 -> 0, "
     "characterCurrentModelIndex -1 -> 0"},
    {"values the game keeps as they are",
     [](SaveData& p, SaveData& c) {
       p.leagueIndex = 0;  // reads as the first league, as the first builds wrote it
       p.stageIndexCompleted = 4;
       // Four completed stages leave one to play, and these four distinct valid entries are just
       // enough for it. They are out of order on purpose, since a repair that sorted them would
       // change the player's sequence.
       p.currentLeagueSavedIndexes = std::vector<int32_t>{19, 16, 17, 18};
       c.characterCurrentModelIndex = 13;
     },
     [](GameManager& gm, GameDatabase& db) {
       EXPECT_EQ(gm.GetCurrentLeagueIndexes(), (std::vector<int>{19, 16, 17, 18}));
       EXPECT_EQ(db.CurrentLeagueStage(), 5);
       EXPECT_EQ(gm.GetCurrentModelIndex(), 13);
     },
     "", ""},
};

class OddSaveFile : public testing::TestWithParam<OddSaveCase> {};

// The odd values are written straight through SaveFileStore, then a DataWorld loads them while the
// log is captured. The warnings are compared first, then the case's own expectations, and last the
// checks shared by the cases: the stage has its rounds and can be left.
TEST_P(OddSaveFile, IsRepairedWithOneWarningPerFileAndItsStageCanBePlayed) {
  const OddSaveCase& c = GetParam();
  TempDir dir;
  SaveData progress;
  SaveData cosmetics;
  cosmetics.playerName = "Zed";
  c.edit(progress, cosmetics);
  ASSERT_TRUE(SaveFileStore(dir.Path()).Write(File::Progress, progress));
  ASSERT_TRUE(SaveFileStore(dir.Path()).Write(File::Cosmetics, cosmetics));
  std::vector<std::string> warnings;
  std::vector<std::string> errors;
  // Set before the world is made, because the files are loaded and repaired while it is
  // constructed.
  SetLogSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warn) warnings.emplace_back(line);
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  DataWorld world(MakeCatalogue(), dir.Path());
  // The sink refers to local vectors, so it is taken out as soon as loading is over.
  SetLogSink({});
  std::vector<std::string> expected;
  // The order of the pairs is also the order in which the warnings must come, progress before
  // cosmetics.
  for (auto [file, text] : {std::pair{"VexoPlayerProp.dat", c.progressWarning},
                            std::pair{"VexoPlayerCosmeticsProp.dat", c.cosmeticsWarning}}) {
    // An empty text adds no expected line, so a case with two empty texts demands a start without
    // warnings.
    if (*text != '\0') {
      expected.push_back((dir.Path() / file).string() + ": values out of range, repaired: " + text);
    }
  }
  std::vector<std::string> repairs;
  for (const std::string& w : warnings) {
    // Cuts at the first ": " only, so the later one between the path and the message stays in the
    // compared text.
    repairs.push_back(w.substr(w.find(": ") + 2));  // after the "data: " prefix
  }
  EXPECT_EQ(repairs, expected);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty vector.
  EXPECT_TRUE(errors.empty()) << errors.front();
  c.expect(world.Gm(), world.Db());

  // The league stage the profile resumes at has its rounds and moves on when won.
  GameDatabase& db = world.Db();
  db.SetCurrentModeType(Enums::ModesTypes::LeaguesMode);
  EXPECT_GE(db.CurrentLeagueStage(), 1);
  EXPECT_LE(db.CurrentLeagueStage(), db.maxStagesInCurrentLeague);
  // Fewer queued pictures than one stage has rounds would leave the player stuck in the middle of
  // it.
  EXPECT_GE(db.QueueLength(), db.roundsAmount);
  const int stage = db.CurrentLeagueStage();
  db.MoveToLeagueNextStage(0);
  // Winning stage 5, the newbie league's last, changes the league instead of raising the stage
  // number, so either outcome counts as moving on.
  EXPECT_TRUE(db.CurrentLeagueStage() == stage + 1 ||
              db.CurrentLeagueType() == Enums::LeagueTypes::CompetentLeague);
}

INSTANTIATE_TEST_SUITE_P(Cases, OddSaveFile, testing::ValuesIn(kOddSaves),
                         [](const testing::TestParamInfo<OddSaveCase>& info) {
                           // GoogleTest takes only letters, digits and underscores in these names,
                           // so the spaces are dropped: "a bonus index outside the bonus table"
                           // becomes "abonusindexoutsidethebonustable". Case names must still
                           // differ after that.
                           std::string name;
                           for (const char* p = info.param.name; *p != '\0'; ++p) {
                             // The cast is needed because isalnum is undefined for negative char
                             // values.
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           }
                           return name;
                         });

}  // namespace
}  // namespace qr::test
