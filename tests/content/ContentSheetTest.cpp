/*
 * Runs the content sheet tool on a throwaway copy of the fixture content and reads back the PNG it
 * writes. The fixture makes the copy before each test and deletes it afterwards, so a test can
 * rewrite tables and add pictures without touching the source tree. One test puts a four-colour
 * picture into the first round and checks which colour lands where on the sheet. The other checks
 * the exit code, the log and the absence of an output file for an unknown table name.
 */
#include <fstream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/ContentSheet.h"
#include "engine/platform/window/Screenshot.h"
#include "engine/render/Texture.h"

namespace qr::test {
namespace {

class ContentSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random suffix keeps test processes that run at the same time out of each other's
    // directory.
    dir = std::filesystem::temp_directory_path() /
          ("quizrace-sheet-" + std::to_string(std::random_device{}()));
    std::filesystem::copy(std::filesystem::path(QR_SOURCE_DIR) / "tests/fixtures/content", dir,
                          std::filesystem::copy_options::recursive);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::filesystem::path dir;
};

constexpr uint8_t kQuadrants[4][3] = {{200, 0, 0},
                                      {0, 200, 0},  // top-left, top-right
                                      {0, 0, 200},
                                      {200, 200, 0}};  // bottom-left, bottom-right

std::array<uint8_t, 3> PixelAt(const Texture& t, int x, int y) {
  // Each pixel takes four bytes, row after row; the fourth, alpha, is left out of the result.
  const size_t o =
      (static_cast<size_t>(y) * static_cast<size_t>(t.Width()) + static_cast<size_t>(x)) * 4;
  return {t.Pixels()[o], t.Pixels()[o + 1], t.Pixels()[o + 2]};
}

// The close-up is the table's texture window with v growing upwards: offset (0.5, 0.5) and scale
// 0.5 is the top-right quarter of the picture as you look at it.
TEST_F(ContentSheetTest, CloseUpShowsTheWindowTheGameCropsBesideTheWholePicture) {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // The lower half adds 2 and the right half adds 1, so x = 40, y = 10 gives index 1, the
      // green top-right quarter.
      const auto& c = kQuadrants[(y < 32 ? 0 : 2) + (x < 32 ? 0 : 1)];
      rgba.insert(rgba.end(), {c[0], c[1], c[2], 255});
    }
  }
  ASSERT_TRUE(WritePng(dir / "pictures/quad.png", 64, 64, rgba));
  const auto tableFile = dir / "tables/newbieLeague.json";
  nlohmann::json table = nlohmann::json::parse(std::ifstream(tableFile));
  table["rounds"][0]["picture"] = "quad.png";
  table["rounds"][0]["closeUp"] = {{"scale", {0.5, 0.5}}, {"offset", {0.5, 0.5}}};
  // The temporary stream closes at the end of this statement, so the table is on disk before
  // RunContentSheet reads it.
  std::ofstream(tableFile) << table.dump();

  const auto out = dir / "sheet.png";
  std::ostringstream log;
  ASSERT_EQ(RunContentSheet(out, "newbieLeague", dir, log), 0) << log.str();
  const auto loaded = Texture::Load(out);
  ASSERT_TRUE(loaded) << loaded.GetError().message;
  const Texture& sheet = *loaded.Value();
  const int rounds = static_cast<int>(table["rounds"].size());
  const int rows = (rounds + ContentSheet::kColumns - 1) / ContentSheet::kColumns;
  EXPECT_EQ(sheet.Width() % ContentSheet::kColumns, 0);
  EXPECT_GT(sheet.Height(), rows * ContentSheet::kTile);

  const int g = ContentSheet::kGap;
  const int t = ContentSheet::kTile;
  using Rgb = std::array<uint8_t, 3>;
  const auto colour = [](int q) {
    return Rgb{kQuadrants[q][0], kQuadrants[q][1], kQuadrants[q][2]};
  };
  // In the whole picture these two sample points lie in different quarters, so one colour at both
  // shows that the crop fills the tile.
  EXPECT_EQ(PixelAt(sheet, g + t / 4, g + t / 4), colour(1));  // the close-up: top-right
  EXPECT_EQ(PixelAt(sheet, g + 3 * t / 4, g + 3 * t / 4), colour(1));
  const int full = 2 * g + t;
  EXPECT_EQ(PixelAt(sheet, full + t / 4, g + t / 4), colour(0));  // the whole picture
  EXPECT_EQ(PixelAt(sheet, full + 3 * t / 4, g + 3 * t / 4), colour(3));
}

TEST_F(ContentSheetTest, AnUnknownTableIsNamedWithTheTablesThereAre) {
  std::ostringstream log;
  EXPECT_EQ(RunContentSheet(dir / "sheet.png", "newbieLeague7", dir, log), 2);
  EXPECT_NE(log.str().find("no content table \"newbieLeague7\""), std::string::npos);
  EXPECT_NE(log.str().find("survivalWorldPlaces"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "sheet.png"));
}

}  // namespace
}  // namespace qr::test
