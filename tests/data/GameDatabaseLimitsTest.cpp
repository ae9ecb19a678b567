// Tables the content check would reject, made in code: the catalogue still neither overflows
// nor hands the match a stage it cannot finish.
#include <limits>

#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "engine/platform/Log.h"

namespace qr::test {
namespace {

using Mode = Enums::ModesTypes;

// Collects the error lines logged during its lifetime. The installed sink holds a pointer to this
// object, so copying is disabled, and two captures alive at once would replace each other's sink.
class LogCapture {
 public:
  LogCapture() {
    // Each line is copied into a string, so the collected text does not depend on the logger's
    // buffer.
    SetLogSink([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Error) errors.emplace_back(line);
    });
  }
  // The sink has to be cleared here; otherwise the next logged error would be written into a
  // destroyed object.
  ~LogCapture() { SetLogSink({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  std::vector<std::string> errors;
};

// A case with a null error expects a silent start. Otherwise the text is matched as a prefix of
// the one logged line.
struct ShortQueueCase {
  const char* name;
  Mode mode;
  std::function<void(ContentCatalogue&)> edit;
  int bonusIndex;
  int rounds;  // what the stage plays
  const char* error;
};

TEST(GameDatabaseLimitsTest, AStageWithFewerQueuedRoundsThanItPlaysEndsAfterThem) {
  // In the case that starts near the end, the saved bonus index 6 in a table of 7 rounds leaves 7
  // - 6 = 1 round for a level of 5.
  const ShortQueueCase cases[] = {
      {"one league round for stages of four", Mode::LeaguesMode,
       [](ContentCatalogue& c) {
         c.leagues1[1] = MakeTable("newbie", 1, {4, 4, 4});
       },
       0, 1,
       "data: LeaguesMode stage 1 has 4 rounds but only 1 are queued; the stage ends after them"},
      {"one bonus round for levels of five", Mode::BonusMode,
       [](ContentCatalogue& c) {
         c.bonusModeStruct = MakeTable("bonus", 1, {5, 5, 5}, 2, 1, 1);
       },
       0, 1, "data: BonusMode stage 1 has 5 rounds but only 1 are queued"},
      {"a bonus level that starts near the end of the table", Mode::BonusMode,
       [](ContentCatalogue& c) { c.bonusModeStruct = MakeTable("bonus", 7, {5}, 2, 1, 1); }, 6, 1,
       "data: BonusMode stage 1 has 5 rounds but only 1 are queued"},
      {"a tutorial shorter than its level", Mode::TutorialMode,
       [](ContentCatalogue& c) { c.tutorialModeStruct = MakeTable("tutorial", 2, {3}, 2, 1, 1); },
       0, 2, "data: TutorialMode stage 1 has 3 rounds but only 2 are queued"},
      {"a full league stage is left as it is", Mode::LeaguesMode, [](ContentCatalogue&) {}, 0, 4,
       nullptr},
  };
  for (const ShortQueueCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ContentCatalogue catalogue = MakeCatalogue();
    c.edit(catalogue);
    // The progress must be on disk before the world is built, since the start index is meant to
    // come from the save. Cases with index 0 write nothing and begin like a first launch.
    if (c.bonusIndex > 0) {
      SaveData progress;
      progress.bonusIndex = c.bonusIndex;
      ASSERT_TRUE(SaveFileStore(dir.Path()).Write(SaveFileStore::File::Progress, progress));
    }
    DataWorld world(std::move(catalogue), dir.Path());
    // The capture begins after construction, so only errors from starting the mode are counted.
    LogCapture log;
    world.Db().SetCurrentModeType(c.mode);
    EXPECT_EQ(world.Db().roundsAmount, c.rounds);
    if (c.error == nullptr) {
      EXPECT_TRUE(log.errors.empty());
    } else {
      // Stops here on a wrong count, because the next line reads the first element.
      ASSERT_EQ(log.errors.size(), 1u);
      EXPECT_TRUE(log.errors[0].starts_with(c.error)) << log.errors[0];
    }
  }
}

// Two stages of the largest int would overflow as soon as they were added. Each count is expected
// to stop at that maximum instead of wrapping to a negative number.
TEST(GameDatabaseLimitsTest, CountsOfHugeStagesAndLaddersStayWithinTheIntRange) {
  constexpr int kMax = std::numeric_limits<int>::max();
  TempDir dir;
  ContentCatalogue catalogue = MakeCatalogue();
  // Starts at 1, so league 0 keeps its ordinary stages.
  for (size_t l = 1; l < catalogue.leagues1.size(); ++l) {
    catalogue.leagues1[l].stagesAmountWithRounds = SharedList<int>{kMax, kMax};
  }
  SaveData progress;
  progress.finishedGameAmount = kMax;  // the load keeps it within its bound; the sums do the rest
  ASSERT_TRUE(SaveFileStore(dir.Path()).Write(SaveFileStore::File::Progress, progress));
  // Drops the log output while the world is built from these extreme tables, and the sink is
  // cleared again right afterwards.
  SetLogSink([](LogLevel, std::string_view) {});
  DataWorld world(std::move(catalogue), dir.Path());
  SetLogSink({});
  GameDatabase& db = world.Db();
  EXPECT_EQ(db.newbieLeague.TotalRounds(), kMax);
  EXPECT_EQ(db.GetMaxRoundCount(), kMax);
  EXPECT_EQ(db.GetMaxRoundCountByLeague(), kMax);
  // The argument is already the maximum, so adding any earlier rounds to it must leave it there.
  EXPECT_EQ(db.GetCurrentLeagueRoundsCount(kMax), kMax);
  for (Mode mode : {Mode::LeaguesMode, Mode::BonusMode, Mode::SurvivalMode}) {
    db.SetCurrentModeType(mode);
    EXPECT_EQ(db.GetMissionID(1), kMax) << EnumName(mode);
  }
}

}  // namespace
}  // namespace qr::test
