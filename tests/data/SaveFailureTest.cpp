// Save files that cannot be read, written or opened: the profile plays on, the player is told
// once, the log says each different error once, and nothing of the player's is lost.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "../engine/serialization/NrbfAmplifiedStream.h"
#include "DataTestSupport.h"
#include "data/SaveProblemNotice.h"
#include "engine/platform/Log.h"

namespace qr::test {
namespace {

using File = SaveFileStore::File;

// Collects the warning and error lines of the log while it lives.
class LogLines {
 public:
  // The log has one sink for the whole process and this one captures the object's address, so the
  // object must stay where it is until its destructor takes the sink out.
  LogLines() {
    SetLogSink([this](LogLevel level, std::string_view line) {
      // Relies on the levels being ordered by severity, with Error above Warn.
      if (level >= LogLevel::Warn) lines.emplace_back(line);
    });
  }
  ~LogLines() { SetLogSink({}); }
  std::vector<std::string> lines;
};

// Lists the names directly inside the folder. They are sorted because directory iteration has no
// fixed order.
std::vector<std::string> Entries(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The temporary name this process uses when saving the file, for example
// "VexoPlayerProp.dat.tmp-4321" for process 4321. A folder of that name makes the save fail
// whoever runs the test.
std::string Blocker(File file) {
  return std::string(file == File::Progress ? "VexoPlayerProp.dat"
                                            : "VexoPlayerCosmeticsProp.dat") +
         ".tmp-" + std::to_string(::getpid());
}

TEST(SaveFailureTest, TheAmplifiedProgressFileStartsAFreshProfileWithItsBytesKeptAside) {
  TempDir dir;
  const std::vector<uint8_t> bytes = testing_streams::AmplifiedStreamBuilder::Build(
      40000, 120000, testing_streams::AmplifiedShared::Int32Array);
  {
    // The scope closes the stream, so the whole file is on disk before the world loads it.
    std::ofstream out(dir.Path() / "VexoPlayerProp.dat", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  // Created before the world, since the unreadable file is reported during construction.
  LogLines log;
  DataWorld world(MakeCatalogue(), dir.Path());
  EXPECT_EQ(world.Gm().GetCoins(), 0);
  EXPECT_TRUE(world.Gm().GetIsFirstLoad());
  std::string aside;
  for (const std::string& name : Entries(dir.Path())) {
    // The part after the dash is left open; the test needs just the name to find the file again.
    if (name.starts_with("VexoPlayerProp.dat.unreadable-")) aside = name;
  }
  ASSERT_FALSE(aside.empty());
  // The size must match the bytes written above, so the file was set aside whole and not cut
  // short.
  EXPECT_EQ(std::filesystem::file_size(dir.Path() / aside), bytes.size());
  ASSERT_TRUE(SaveFileStore(dir.Path()).Read(File::Progress)) << "a fresh file took its place";
  ASSERT_FALSE(log.lines.empty());
  // The count comes from the 40000 passed to the builder, so the log names the cause and not just
  // a general failure.
  EXPECT_NE(log.lines.front().find("40000 members"), std::string::npos) << log.lines.front();
}

TEST(SaveFailureTest, StaleTemporaryFilesOfOursAreRemovedAtStart) {
  TempDir dir;
  // Beyond any process id the system hands out: a dead writer's file.
  const std::vector<std::string> stale = {"VexoPlayerProp.dat.tmp-999999999",
                                          "VexoPlayerCosmeticsProp.dat.tmp-999999998",
                                          "achievements.json.tmp-999999997"};
  // A live process's file (it may be writing now), and names that are not ours.
  const std::vector<std::string> kept = {"VexoPlayerProp.dat.tmp-" + std::to_string(::getppid()),
                                         "VexoPlayerProp.dat.tmp-12ab", "VexoPlayerProp.dat.tmp-",
                                         "notes.dat.tmp-999999999", "VexoPlayerProp.dat.bak"};
  for (const auto& names : {stale, kept}) {
    for (const std::string& name : names)
      std::ofstream(dir.Path() / name) << "x";
  }
  // The clean-up is part of starting a world, so the files have to exist before this line.
  DataWorld world(MakeCatalogue(), dir.Path());
  const std::vector<std::string> left = Entries(dir.Path());
  for (const std::string& name : stale)
    EXPECT_EQ(std::count(left.begin(), left.end(), name), 0) << name;
  // Together the kept names cover the separate conditions for removal: a dead process, a suffix
  // made of digits, a suffix at all, and the name of a known file.
  for (const std::string& name : kept)
    EXPECT_EQ(std::count(left.begin(), left.end(), name), 1) << name;
}

TEST(SaveFailureTest, AFailingSaveIsToldOnceLoggedOncePerErrorAndRetriedAtTheNextSave) {
  TempDir dir;
  DataWorld world(MakeCatalogue(), dir.Path());
  std::vector<std::string> told;
  world.GetEngine()
      .AddService(std::make_unique<SaveProblemNotice>())
      .SetPresenter([&](std::string_view text) { told.emplace_back(text); });
  LogLines log;
  // Placed after start-up, so the world begins without a fault and its clean-up does not meet the
  // empty folder.
  std::filesystem::create_directory(dir.Path() / Blocker(File::Progress));
  // Each call tries to save and fails, while the coins in memory still rise to 50.
  for (int i = 0; i < 5; ++i)
    world.Gm().AddPlayerCoins(10);
  EXPECT_EQ(log.lines.size(), 1u) << "one line for five failed saves of one error";
  EXPECT_EQ(told, std::vector<std::string>{std::string(SaveProblemNotice::kNotSaved)});
  // The error stays readable for as long as the file's last save has failed.
  EXPECT_FALSE(world.Gm().SaveError(File::Progress).empty());

  // Another file failing is another error for the log, not another notice.
  std::filesystem::create_directory(dir.Path() / Blocker(File::Cosmetics));
  // Two more failing saves, now of the other file, add one log line between them.
  world.Gm().UpdateIsSoundActive(false);
  world.Gm().UpdateIsSoundActive(true);
  EXPECT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(told.size(), 1u);

  // The next save after the fault is gone writes everything the profile holds.
  std::filesystem::remove(dir.Path() / Blocker(File::Progress));
  std::filesystem::remove(dir.Path() / Blocker(File::Cosmetics));
  world.Gm().AddPlayerCoins(1);
  world.Gm().UpdateIsSoundActive(false);
  // 5 x 10 + 1 = 51: the coins earned while saving failed are written as well, not just the last
  // one.
  EXPECT_EQ(SaveFileStore(dir.Path()).Read(File::Progress).Value().coins, 51);
  EXPECT_FALSE(SaveFileStore(dir.Path()).Read(File::Cosmetics).Value().isSound);
  // A successful save clears the stored error.
  EXPECT_TRUE(world.Gm().SaveError(File::Progress).empty());
  EXPECT_EQ(log.lines.size(), 2u);
}

// A file that cannot be opened may still be good, so it is treated differently from a damaged one:
// it is not set aside, and saving to it is held for the rest of the run.
TEST(SaveFailureTest, AFileThatCannotBeOpenedIsLeftWhereItIsAndNeverWrittenOver) {
  TempDir dir;
  // A folder where the progress file should be: it exists but cannot be read as a file (works
  // for any user, unlike a file without read permission).
  std::filesystem::create_directory(dir.Path() / "VexoPlayerProp.dat");
  std::ofstream(dir.Path() / "VexoPlayerProp.dat" / "inside") << "kept";
  LogLines log;
  DataWorld world(MakeCatalogue(), dir.Path());
  EXPECT_TRUE(world.Gm().SavingHeld(File::Progress));
  EXPECT_FALSE(world.Gm().SavingHeld(File::Cosmetics));
  EXPECT_EQ(world.Gm().GetCoins(), 0) << "plays on from first-start values";
  // Taken after loading, so the later comparison shows that held saves add no lines of their own.
  const std::size_t linesAtStart = log.lines.size();
  EXPECT_EQ(linesAtStart, 1u);
  world.Gm().AddPlayerCoins(30);
  world.Gm().AddPlayerStars(3);
  EXPECT_EQ(log.lines.size(), linesAtStart) << "said once";
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "VexoPlayerProp.dat"));
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "VexoPlayerProp.dat" / "inside"));
  // An unreadable file would be renamed to such a name; here that would take the player's file
  // from its place.
  for (const std::string& name : Entries(dir.Path()))
    EXPECT_FALSE(name.starts_with("VexoPlayerProp.dat.unreadable")) << name;
  world.Gm().UpdateIsSoundActive(false);
  // The hold applies to one file, so cosmetics are still written.
  EXPECT_FALSE(SaveFileStore(dir.Path()).Read(File::Cosmetics).Value().isSound)
      << "the other file is still saved";
}

TEST(SaveFailureTest, AFileWithoutReadPermissionIsACannotOpenNotADamagedFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  TempDir dir;
  // A valid file is written first, so missing permission is the only reason left for the read to
  // fail.
  ASSERT_TRUE(SaveFileStore(dir.Path()).Write(File::Progress, SaveData{}));
  const auto path = dir.Path() / "VexoPlayerProp.dat";
  std::filesystem::permissions(path, std::filesystem::perms::none);
  // Starts as None, so the value checked below must have been set by Read.
  SaveFileStore::ReadFault fault = SaveFileStore::ReadFault::None;
  EXPECT_FALSE(SaveFileStore(dir.Path()).Read(File::Progress, &fault));
  EXPECT_EQ(fault, SaveFileStore::ReadFault::CannotOpen);
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace qr::test
