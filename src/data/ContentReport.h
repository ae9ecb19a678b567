#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "data/ContentCatalogue.h"

namespace qr {

// What `quizrace content stats` tells an author about a content folder: one row per table, then
// the totals that show how much a player can meet and where pictures repeat.
//
// Words used below: a table is *played* unless it is a `noneLeague` table (league None is never
// played) or a variant standing in for a missing file (it shares the variant 1 lists). A round
// *asks* its picture unless it is a trivia round (there the picture is a backdrop behind the
// question, shown behind many questions). The *default-flags path* is what a player meets with
// every remote flag at its default: the tutorial, the six leagues in variant 1, survival and the
// bonus levels.
class ContentReport {
 public:
  struct TableRow {
    std::string name;
    int pictures = 0;
    int stages = 0;
    int rounds = 0;
    int answers = 0;
    int trivia = 0;
    int revealed = 0;
    bool played = true;
  };

  // `curated`: the picture files the authors curated (the "curated" list of pictures.json beside
  // the tables folder), or nullopt when the folder has none.
  [[nodiscard]] static ContentReport Build(const ContentCatalogue& catalogue,
                                           std::optional<std::vector<std::string>> curated);
  // The "curated" list of `<tables folder>/../pictures.json`; nullopt when the file is missing
  // or has no such list.
  [[nodiscard]] static std::optional<std::vector<std::string>> ReadCurated(
      const std::filesystem::path& tablesDir);

  void PrintText(std::ostream& out) const;
  // The same figures as one JSON object (the table rows under "tables").
  void PrintJson(std::ostream& out) const;

  std::vector<TableRow> tables;
  int roundsWithPictures = 0;   // rounds of played tables
  int pictureFiles = 0;         // distinct picture files named by any table
  int pictureFilesInPlay = 0;   // distinct picture files of played tables
  int askedPicturesInPlay = 0;  // distinct pictures played tables ask about
  int defaultPathPictures = 0;  // distinct pictures asked along the default-flags path
  int defaultPathRepeats = 0;   // rounds along that path asking a picture asked before
  int triviaInPlay = 0;         // distinct trivia questions of played tables
  int triviaWritten = 0;        // distinct trivia questions of all tables
  // Trivia questions in play that no stage plays from a fresh table: they sit past the stages
  // of a league table and come forward once a lost stage sends its shown rounds to the end.
  int triviaPastStages = 0;
  int bonusQuestions = 0;            // bonus rounds with one picture
  int findTheDifferencePairs = 0;    // bonus rounds with a "left;right" explanation
  int repeatsAcrossTables = 0;       // asked pictures that more than one played table asks
  std::vector<int> ladderRepeats;    // per variant 1..3: rounds asking a picture again in it
  std::optional<int> curatedCount;   // pictures curated
  std::optional<int> curatedUnused;  // curated pictures no table names
  int storeColours = 0;
  int storeAnimations = 0;
  int storeModels = 0;
  std::vector<int> nameCounts;  // prefixes, boy, girl, unisex, postfixes
};

// `quizrace content stats [DIR] [--json]`: the report of a content folder (the shipped one when
// DIR is not given). Returns 0, or 1 when the folder has no tables.
[[nodiscard]] int RunContentStats(const std::optional<std::filesystem::path>& dir, bool json,
                                  std::ostream& out);

}  // namespace qr
