#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/ContentLoader.h"
#include "data/ContentReport.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace qr::test {
namespace {

// Appends one round showing `picture`; trivia rounds carry `question`, bonus rounds `result`.
void AddRound(LeagueStruct& t, const std::string& picture, const std::string& question = "",
              const std::string& result = "") {
  auto material = std::make_shared<Material>("Picture", picture);
  material->SetTexture(Material::kMainTexture, Texture::Solid(picture, 1, 1, 255, 255, 255));
  t.questionsTypes.push_back(question.empty() ? Enums::QuestionTypes::ZoomOut
                                              : Enums::QuestionTypes::Trivia);
  t.roundsQuestions.push_back(question);
  t.roundsAnswers.push_back("");
  t.roundsResults.push_back(result);
  t.revealTypes.push_back(Enums::RevealTypes::None);
  t.revealStartTimes.push_back(0.0f);
  t.zoomInMaterials.push_back(material);
  t.zoomOutMaterials.push_back(material);
  for (auto* answers : {&t.answer1, &t.answer2, &t.answer3, &t.answer4})
    answers->push_back("a");
}

LeagueStruct Table(const std::vector<std::string>& pictures) {
  LeagueStruct t;
  t.stagesAmountWithRounds.push_back(static_cast<int>(pictures.size()));
  for (const std::string& p : pictures)
    AddRound(t, p);
  return t;
}

// A small catalogue whose repeats are known: the default path is tutorial, the leagues in
// variant 1, survival, bonus.
ContentCatalogue RepeatingCatalogue() {
  ContentCatalogue c;
  for (size_t l = 0; l < c.leagues1.size(); ++l) {
    c.leagues1[l] = Table({});
    c.leagues2[l] = Table({});
  }
  c.tutorialModeStruct = Table({"a.png"});
  c.tutorialModeWithTriviaStruct = Table({"a.png"});  // a second table asking "a"
  c.leagues1[1] = Table({"a.png", "b.png"});          // "a" again on the default path
  c.leagues1[2] = Table({"c.png", "b.png"});          // "b" again in ladder 1
  c.leagues2[1] = Table({"d.png"});
  AddRound(c.leagues2[1], "backdrop.png", "Q1?");  // past the one stage: met after a loss
  c.leagues2[2] = Table({"d.png"});                // "d" again in ladder 2
  AddRound(c.leagues2[2], "backdrop.png", "Q2?");  // backdrops are not asked: no repeat
  c.leagues2[2].stagesAmountWithRounds = {2};      // Q2 is asked by the stage
  c.leagues3 = c.leagues1;  // stand-ins: they share the variant 1 lists and are not counted
  c.leagues2[0] = Table({});
  AddRound(c.leagues2[0], "backdrop.png", "Q3?");  // written, but league None is never played
  c.survivalWorldPlacesStruct = Table({"e.png"});
  c.bonusModeStruct = Table({});
  AddRound(c.bonusModeStruct, "f.png", "", "One line.");
  AddRound(c.bonusModeStruct, "g.png", "", "Left line;Right line");
  AddRound(c.bonusModeStruct, "c.png", "", "One more.");  // "c" again on the default path
  return c;
}

TEST(ContentReportTest, CountsWhatAPlayerMeetsAndWherePicturesRepeat) {
  const ContentReport r = ContentReport::Build(
      RepeatingCatalogue(), std::vector<std::string>{"a.png", "b.png", "z.png", "z.png"});
  EXPECT_EQ(r.defaultPathPictures, 6);  // a b c e f g
  EXPECT_EQ(r.defaultPathRepeats, 3);   // a in the newbie league, b, c in the bonus
  EXPECT_EQ(r.ladderRepeats, (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(r.repeatsAcrossTables, 4);  // a, b, c and d are each asked by two tables or more
  EXPECT_EQ(r.askedPicturesInPlay, 7);  // a..g
  EXPECT_EQ(r.pictureFilesInPlay, 8);   // and the backdrop
  EXPECT_EQ(r.triviaInPlay, 2);
  EXPECT_EQ(r.triviaWritten, 3);
  EXPECT_EQ(r.triviaPastStages, 1);  // Q1
  EXPECT_EQ(r.bonusQuestions, 2);
  EXPECT_EQ(r.findTheDifferencePairs, 1);
  EXPECT_EQ(r.curatedCount, 3);
  EXPECT_EQ(r.curatedUnused, 1);  // z
}

TEST(ContentReportTest, JsonCarriesTheSameFiguresAsTheText) {
  const ContentReport r = ContentReport::Build(RepeatingCatalogue(), std::nullopt);
  std::ostringstream json;
  r.PrintJson(json);
  const nlohmann::json doc = nlohmann::json::parse(json.str());
  EXPECT_EQ(doc["defaultFlagsRepeats"], r.defaultPathRepeats);
  EXPECT_EQ(doc["triviaWritten"], r.triviaWritten);
  EXPECT_EQ(doc["ladderRepeats"], nlohmann::json(r.ladderRepeats));
  EXPECT_TRUE(doc["curatedUnused"].is_null());
  EXPECT_EQ(doc["tables"].size(), r.tables.size());

  std::ostringstream text;
  r.PrintText(text);
  EXPECT_NE(text.str().find("default flags (tutorial, leagues variant 1, survival, bonus): 6 "
                            "distinct pictures, 3 repeated"),
            std::string::npos)
      << text.str();
  EXPECT_NE(text.str().find("trivia: 2 questions in play, 3 written; 1 of those in play wait past "
                            "the stages"),
            std::string::npos)
      << text.str();
}

// The shipped tables keep the promises the content makes: no picture twice along one ladder or
// along the default-flags path, and the depth the game advertises.
TEST(ContentReportTest, ShippedContentRepeatsNoPictureAlongAPlayersPath) {
  const ContentLocation location = ContentLocation::Default();
  const ContentLoader::Loaded loaded = ContentLoader::Load(location);
  const ContentReport r =
      ContentReport::Build(loaded.catalogue, ContentReport::ReadCurated(location.tablesDir));
  EXPECT_EQ(r.defaultPathRepeats, 0);
  EXPECT_EQ(r.ladderRepeats, (std::vector<int>{0, 0, 0}));
  EXPECT_GE(r.pictureFilesInPlay, 450);
  EXPECT_GE(r.triviaWritten, 400);
  // Every written question is in a table a player reaches (variants 2 and 3 share them).
  EXPECT_GE(r.triviaInPlay, 400);
  EXPECT_EQ(r.triviaInPlay, r.triviaWritten);
  EXPECT_GE(r.bonusQuestions, 60);
  EXPECT_GE(r.findTheDifferencePairs, 30);
  ASSERT_TRUE(r.curatedUnused.has_value());
}

}  // namespace
}  // namespace qr::test
