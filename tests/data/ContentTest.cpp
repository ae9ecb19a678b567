/*
 * Covers two paths over the same content folder: loading its tables and pictures into a catalogue,
 * and the check that reports faults in it as lines of text with a status. The loader tests read
 * the shared fixture in place. The check tests work on a private copy, damage it through Edit or
 * by touching files, then run Check and search the report. A fault of error level makes the status
 * 1, while a report with only warnings leaves it 0.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "DataTestSupport.h"
#include "data/ContentCheck.h"
#include "data/ContentLoader.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace qr::test {
namespace {

ContentLocation Fixture() {
  return ContentLocation::FromFolder(FixtureContentDir());
}

TEST(ContentLoaderTest, TheFixtureLoadsIntoParallelListsWithOneMaterialPairPerRound) {
  ContentLoader::Loaded loaded = ContentLoader::Load(Fixture());
  // Each finding becomes a failure of its own, so a broken fixture explains itself before the
  // value checks below fail.
  for (const auto& f : loaded.findings)
    ADD_FAILURE() << f.Format();
  const LeagueStruct& t = loaded.catalogue.leagues1[1];
  ASSERT_EQ(t.PictureCount(), 6);
  // The lists are parallel: entry i of each one describes round i. They must therefore all be as
  // long as the picture count, and a field that a round leaves out still needs an entry to keep
  // later rounds aligned.
  for (size_t n : {t.questionsTypes.size(), t.roundsQuestions.size(), t.roundsAnswers.size(),
                   t.roundsResults.size(), t.revealTypes.size(), t.revealStartTimes.size(),
                   t.zoomOutMaterials.size(), t.answer1.size(), t.answer2.size(), t.answer3.size(),
                   t.answer4.size(), t.roundsFacts.size()}) {
    EXPECT_EQ(n, 6u);
  }
  EXPECT_EQ(t.answer1[0], "Whale");
  EXPECT_EQ(t.roundsFacts[0], "Something true about Whale.");
  EXPECT_EQ(t.answer3[0], "Dolphin");
  EXPECT_EQ(t.answer4[0], "");  // a three-answer table
  EXPECT_EQ(t.questionsTypes[5], Enums::QuestionTypes::Trivia);
  EXPECT_EQ(t.revealTypes[4], Enums::RevealTypes::Painted);
  EXPECT_FLOAT_EQ(t.revealStartTimes[4], 1.5f);
  EXPECT_EQ(t.stagesAmountWithRounds.Items(), (std::vector<int>{3, 3}));
  ASSERT_NE(t.badgeSprite, nullptr);
  EXPECT_EQ(t.themesSprites.size(), 1u);

  // The close-up and the full picture show one texture; every round has its own materials.
  const Material& closeUp = *t.zoomInMaterials[0];
  const Material& full = *t.zoomOutMaterials[0];
  // Both materials must refer to the same texture object; the close-up differs only by its scale
  // and offset.
  EXPECT_EQ(closeUp.GetTexture(Material::kMainTexture), full.GetTexture(Material::kMainTexture));
  // The close-up is a centred window a quarter as wide and high as the picture: 0.375 before it,
  // 0.25 inside and 0.375 after it add up to 1.
  EXPECT_EQ(closeUp.GetTextureScale(Material::kMainTexture), glm::vec2(0.25f, 0.25f));
  EXPECT_EQ(closeUp.GetTextureOffset(Material::kMainTexture), glm::vec2(0.375f, 0.375f));
  EXPECT_EQ(full.GetTextureScale(Material::kMainTexture), glm::vec2(1.0f, 1.0f));
  // Compares the pointers, so two rounds must not hold the same material object even if their
  // settings were equal.
  EXPECT_NE(t.zoomInMaterials[0], t.zoomInMaterials[1]);
  // The same picture file in two tables is one texture.
  EXPECT_EQ(loaded.catalogue.tutorialModeStruct.zoomOutMaterials[0]->GetTexture("_MainTex"),
            full.GetTexture(Material::kMainTexture));
}

TEST(ContentLoaderTest, MissingOptionalTablesStandInForTheirVariants) {
  ContentLoader::Loaded loaded = ContentLoader::Load(Fixture());
  const ContentCatalogue& c = loaded.catalogue;
  // League 2 has no second-variant table of its own in the fixture and league 1 has no third, so
  // both are expected to share the lists of the first variant at the same index. League 1 does
  // have a second variant, recognisable by its two answers.
  EXPECT_TRUE(c.leagues2[2].zoomInMaterials.SharesWith(c.leagues1[2].zoomInMaterials));
  EXPECT_TRUE(c.leagues3[1].zoomInMaterials.SharesWith(c.leagues1[1].zoomInMaterials));
  EXPECT_FALSE(c.leagues2[1].zoomInMaterials.SharesWith(c.leagues1[1].zoomInMaterials));
  EXPECT_EQ(c.leagues2[1].answersAmount, 2);
  EXPECT_TRUE(c.tutorialModeWithTriviaStruct.zoomInMaterials.SharesWith(
      c.tutorialModeStruct.zoomInMaterials));
  // The table at index 0 has no rounds, and the fixture still loads without a finding.
  EXPECT_EQ(c.leagues1[0].PictureCount(), 0);
  EXPECT_EQ(c.store.colors.size(), 9u);
  EXPECT_EQ(c.store.models.size(), 14u);
  EXPECT_EQ(c.store.storeIndexesNotToBeIncludedInRewards, (std::vector<int>{34}));
  EXPECT_EQ(c.store.colors[1].color[1], 200);
  EXPECT_EQ(c.names.boyNames, (std::vector<std::string>{"Leo", "Max"}));
}

TEST(ContentLoaderTest, PicturePixelsAreReadWhenFirstNeeded) {
  ContentLoader::Loaded loaded = ContentLoader::Load(Fixture());
  const Material& full = *loaded.catalogue.leagues1[1].zoomOutMaterials[0];
  // The texture is fetched before the load and kept, so the later size check also proves that the
  // pixels arrive in this object and not in a replacement that existing holders would miss.
  const auto texture = full.GetTexture(Material::kMainTexture);
  // Before the load the texture reports a width of 1; the real picture is 8 wide. Code that needs
  // the true size has to call EnsureLoaded first.
  EXPECT_EQ(texture->Width(), 1);
  EXPECT_TRUE(loaded.catalogue.pictures->EnsureLoaded(full));
  EXPECT_EQ(texture->Width(), 8);
  EXPECT_EQ(texture->Pixels()[0], 200);  // p0 is red
}

// ---- The content check, one damaged copy of the fixture per kind of fault.

class ContentCheckTest : public ::testing::Test {
 protected:
  TempDir dir;
  // Runs once before each test and again by hand for each fault case. The copy does not overwrite
  // files that already exist, so the folder has to be emptied before a second call.
  void SetUp() override {
    std::filesystem::copy(FixtureContentDir(), dir.Path(),
                          std::filesystem::copy_options::recursive);
  }
  // Replaces the value at a JSON pointer such as "/rounds/1/answers" and writes the whole table
  // back. A member that does not exist yet is created, which is how the misspelt field gets into
  // its file.
  void Edit(const std::string& file, const std::string& pointer, const nlohmann::json& value) {
    const auto path = dir.Path() / "tables" / file;
    // The input stream is a temporary that closes at the end of this statement, before the same
    // path is opened for writing and truncated.
    nlohmann::json json = nlohmann::json::parse(std::ifstream(path));
    json[nlohmann::json::json_pointer(pointer)] = value;
    std::ofstream(path) << json.dump(2);
  }
  // Returns the status and hands the report back through the parameter, so that a test can match
  // the text and also print it when an expectation fails.
  int Check(std::string& output) {
    std::ostringstream out;
    const int status = RunContentCheck(dir.Path(), out);
    output = "\n" + out.str();  // every finding then starts after a newline
    return status;
  }
};

// A status of 0 still allows warnings, so the report is searched for both words.
TEST_F(ContentCheckTest, TheFixtureIsClean) {
  std::string output;
  EXPECT_EQ(Check(output), 0) << output;
  EXPECT_EQ(output.find("error:"), std::string::npos) << output;
  EXPECT_EQ(output.find("warning:"), std::string::npos) << output;
}

// One edit and the report it must cause. The expected text is only the beginning of a line, which
// leaves the rest of the wording free to change.
struct FaultCase {
  const char* name;
  const char* file;
  const char* pointer;
  nlohmann::json value;
  const char* expected;  // the start of the line naming file, table and field
  int status;
};

// Every case starts from an undamaged copy, so a finding can only come from that case's own edit
// and faults do not pile up.
TEST_F(ContentCheckTest, EachKindOfFaultIsReportedWithItsFileTableFieldAndIndex) {
  std::ofstream(dir.Path() / "pictures/broken.png") << "not a picture";
  // A braced value becomes a JSON array, even with one element: {"Beach"} is a list of one theme.
  // Round counts are judged against the table: stages of 3 and 4 need 7 rounds where 6 exist, an
  // error, while bonus levels of 2 and 1 leave a round unplayed, a warning with status 0. The
  // close-up moved to 0.9 with its width of 0.25 would reach 1.15, past the picture's edge.
  const FaultCase cases[] = {
      {"answer lists of unequal length",
       "newbieLeague.json",
       "/rounds/1/answers",
       {"Lion", "Tiger"},
       "newbieLeague.json: newbieLeague: rounds[1].answers: error: 2 answers",
       1},
      {"wrong answer equal to the correct one", "compotentLeague.json", "/rounds/2/answers/2",
       "Apple", "compotentLeague.json: compotentLeague: rounds[2].answers[2]: error: wrong answer",
       1},
      {"missing picture", "newbieLeague2.json", "/rounds/0/picture", "nothere.png",
       "newbieLeague2.json: newbieLeague2: rounds[0].picture: error: ", 1},
      {"unreadable picture", "bonusMode.json", "/rounds/3/picture", "broken.png",
       "bonusMode.json: bonusModeStruct: rounds[3].picture: error: ", 1},
      {"picture outside the picture folder", "bonusMode.json", "/rounds/2/picture", "../x.png",
       "bonusMode.json: bonusModeStruct: rounds[2].picture: error: ", 1},
      {"theme out of range", "newbieLeague.json", "/themeTypesByStagesCount/1", 12,
       "newbieLeague.json: newbieLeague: themeTypesByStagesCount[1]: error: 12 is out of range", 1},
      {"reveal out of range", "newbieLeague.json", "/rounds/4/revealType", "Diagonal",
       "newbieLeague.json: newbieLeague: rounds[4].revealType: error: ", 1},
      {"answer count outside 2..4", "survivalWorldPlaces.json", "/answersAmount", 5,
       "survivalWorldPlaces.json: survivalWorldPlacesStruct: answersAmount: error: 5 answers", 1},
      {"playable table without a picture", "tutorialMode.json", "/rounds", nlohmann::json::array(),
       "tutorialMode.json: tutorialModeStruct: rounds: error: ", 1},
      {"close-up outside the picture",
       "newbieLeague.json",
       "/rounds/0/closeUp/offset",
       {0.9, 0.0},
       "newbieLeague.json: newbieLeague: rounds[0].closeUp.offset: error: ",
       1},
      {"bonus levels that play fewer rounds than the table has",
       "bonusMode.json",
       "/stagesAmountWithRounds",
       {2, 1},
       "bonusMode.json: bonusModeStruct: stagesAmountWithRounds: warning: stages sum to 3",
       0},
      // What passes the check must play: every stage its rounds and its theme, counts the
      // match can build.
      {"league stages that play more rounds than the table has",
       "newbieLeague.json",
       "/stagesAmountWithRounds",
       {3, 4},
       "newbieLeague.json: newbieLeague: stagesAmountWithRounds: error: the stages play 7 rounds, "
       "the table has 6",
       1},
      {"bonus levels that play more rounds than the table has",
       "bonusMode.json",
       "/stagesAmountWithRounds",
       {2, 2, 2},
       "bonusMode.json: bonusModeStruct: stagesAmountWithRounds: error: the stages play 6",
       1},
      {"a tutorial level of more rounds than the table has", "tutorialMode.json",
       "/stagesAmountWithRounds/0", 4,
       "tutorialMode.json: tutorialModeStruct: stagesAmountWithRounds[0]: error: the stage plays 4",
       1},
      {"a survival run of more rounds than the table has", "survivalWorldPlaces.json",
       "/stagesAmountWithRounds/0", 6,
       "survivalWorldPlaces.json: survivalWorldPlacesStruct: stagesAmountWithRounds[0]: error: ",
       1},
      {"a league theme list shorter than its stages",
       "newbieLeague.json",
       "/themeTypesByStagesCount",
       {"Beach"},
       "newbieLeague.json: newbieLeague: themeTypesByStagesCount: error: 1 theme for 2 stages",
       1},
      {"a stage of a million rounds", "newbieLeague.json", "/stagesAmountWithRounds/0", 1000000,
       "newbieLeague.json: newbieLeague: stagesAmountWithRounds[0]: error: 1000000 rounds, a stage "
       "holds at most 1000",
       1},
      {"a stage of the largest int of rounds (the sum must not overflow)", "newbieLeague.json",
       "/stagesAmountWithRounds/1", 2147483647,
       "newbieLeague.json: newbieLeague: stagesAmountWithRounds[1]: error: 2147483647 rounds", 1},
      {"more stages than a league holds", "newbieLeague.json", "/stagesAmountWithRounds",
       std::vector<int>(101, 3),
       "newbieLeague.json: newbieLeague: stagesAmountWithRounds: error: 101 stages, at most 100",
       1},
      {"a crowd past the competitor limit", "survivalWorldPlaces.json", "/maxCompetitors",
       2147483647,
       "survivalWorldPlaces.json: survivalWorldPlacesStruct: maxCompetitors: error: 2147483647 "
       "competitors, at most 100000",
       1},
      // The learn card teaches every played round; the never-played League None may go without.
      {"a played picture round without its fact", "newbieLeague.json", "/rounds/2/fact", "",
       "newbieLeague.json: newbieLeague: rounds[2].fact: error: no fact", 1},
      {"a played trivia round without its fact", "newbieLeague.json", "/rounds/5/fact", "",
       "newbieLeague.json: newbieLeague: rounds[5].fact: error: no fact", 1},
      {"misspelt field",
       "names.json",
       "/girlNamez",
       {"Ann"},
       "names.json: names: girlNamez: warning: unknown field",
       0},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    // This removes the folder itself as well as its contents; the copy in SetUp creates it again.
    std::filesystem::remove_all(dir.Path());
    SetUp();
    // Written again for each case because the folder was just emptied. Only one case points a
    // table at this picture. In the others it lies there unused, and the warning cases show that
    // an unused broken picture does not raise the status.
    std::ofstream(dir.Path() / "pictures/broken.png") << "not a picture";
    Edit(c.file, c.pointer, c.value);
    std::string output;
    EXPECT_EQ(Check(output), c.status) << output;
    // The added newline ties the match to the start of a line, so the expected text cannot be
    // found in the middle of another finding.
    EXPECT_NE(output.find(std::string("\n") + c.expected), std::string::npos)
        << "expected a line starting \"" << c.expected << "\" in:\n"
        << output;
  }
}

// A league queues every round of its table and a lost stage sends the rounds it showed to the
// end, so rounds past its stages are met by a player who loses: no finding.
TEST_F(ContentCheckTest, LeagueRoundsPastTheStagesAreClean) {
  // The fixture's theme list covers two stages and now only one is left, so this also shows that
  // surplus themes are accepted.
  Edit("newbieLeague.json", "/stagesAmountWithRounds", {3});  // 3 of its 6 rounds
  std::string output;
  EXPECT_EQ(Check(output), 0) << output;
  EXPECT_EQ(output.find("warning:"), std::string::npos) << output;
}

// Both faults are made before a single run and both must be reported, so the check has to carry on
// after the first file it cannot use.
TEST_F(ContentCheckTest, AMissingOrDamagedFileIsNamed) {
  std::filesystem::remove(dir.Path() / "tables/bonusMode.json");
  // The text breaks off inside an array, so the file exists and can be read but does not parse.
  std::ofstream(dir.Path() / "tables/store.json") << "{ \"colors\": [";
  std::string output;
  EXPECT_EQ(Check(output), 1);
  EXPECT_NE(output.find("bonusMode.json: bonusModeStruct: error: missing file"), std::string::npos)
      << output;
  EXPECT_NE(output.find("store.json: store: error: not valid JSON"), std::string::npos) << output;
}

}  // namespace
}  // namespace qr::test
