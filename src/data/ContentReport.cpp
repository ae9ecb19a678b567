/*
 * Turns a loaded catalogue into counts of rounds, pictures, trivia, store items and names, and
 * prints them as text or JSON. RunContentStats finds the folder, loads it, reads the curated list
 * and passes both to Build, whose result one of the two printers writes out. Build walks the
 * tables in the order TablesOf lists them, and a repeat is a picture met earlier on that walk.
 * Distinct counts come from sets of texture names and question texts, so equal names count once
 * however many materials carry them.
 */
#include "data/ContentReport.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <set>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "data/ContentLoader.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace qr {

namespace {

// `table` points into the catalogue given to TablesOf, so an entry is valid only while that
// catalogue lives.
struct NamedTable {
  std::string name;
  const LeagueStruct* table;
  bool played;
  int variant;  // 1..3 for league tables, 0 for the others
  bool onDefaultPath;
};

std::vector<NamedTable> TablesOf(const ContentCatalogue& c) {
  // Indexed by league like the catalogue's arrays, and in the same order as the stems in
  // ContentLoader.cpp; a change to one list needs the same change in the other.
  static constexpr std::array<std::string_view, ContentCatalogue::kLeagueCount> kStems = {
      "noneLeague",   "newbieLeague", "compotentLeague",  "skilledLeague",
      "expertLeague", "masterLeague", "grandMasterLeague"};
  std::vector<NamedTable> tables;
  const std::array<const std::array<LeagueStruct, ContentCatalogue::kLeagueCount>*, 3> variants = {
      &c.leagues1, &c.leagues2, &c.leagues3};
  // The tutorial comes first on the default-flags path, as a new player meets it.
  tables.push_back({"tutorialModeStruct", &c.tutorialModeStruct, true, 0, true});
  // Counts as played but lies off the default-flags path, so it adds nothing to the repeats of
  // that path.
  tables.push_back(
      {"tutorialModeWithTriviaStruct", &c.tutorialModeWithTriviaStruct, true, 0, false});
  for (size_t v = 0; v < variants.size(); ++v) {
    for (size_t l = 0; l < kStems.size(); ++l) {
      std::string name(kStems[l]);
      // `v` starts at 0, so v = 1 gives "newbieLeague2", the stem of the variant 2 file.
      if (v > 0) name += std::to_string(v + 1);
      const LeagueStruct& table = (*variants[v])[l];
      bool played = l > 0;
      // A variant that stands in for a missing file shares the variant 1 lists.
      if (v > 0 && table.zoomInMaterials.SharesWith(c.leagues1[l].zoomInMaterials)) {
        name += " (= " + std::string(kStems[l]) + ")";
        played = false;
      }
      tables.push_back({name, &table, played, static_cast<int>(v) + 1, played && v == 0});
    }
  }
  tables.push_back({"survivalWorldPlacesStruct", &c.survivalWorldPlacesStruct, true, 0, true});
  tables.push_back({"bonusModeStruct", &c.bonusModeStruct, true, 0, true});
  return tables;
}

// Gives the name of the main texture, or an empty string when the material or its texture is null;
// callers take the empty string to mean no picture.
std::string PictureName(const PictureMaterial& material) {
  const auto texture = material ? material->GetTexture(Material::kMainTexture) : nullptr;
  return texture ? texture->Name() : std::string();
}

// A round past the end of questionsTypes counts as a picture question, so a table may leave that
// list short or empty.
bool IsTrivia(const LeagueStruct& t, int i) {
  return i < t.questionsTypes.Count() &&
         t.questionsTypes[static_cast<size_t>(i)] == Enums::QuestionTypes::Trivia;
}

// Counts rounds that ask a picture already asked earlier in `seen`.
int CountRepeats(const LeagueStruct& t, std::set<std::string>& seen) {
  int repeats = 0;
  for (int i = 0; i < t.zoomOutMaterials.Count(); ++i) {
    if (IsTrivia(t, i)) continue;
    const std::string name = PictureName(t.zoomOutMaterials[static_cast<size_t>(i)]);
    if (name.empty()) continue;
    // `seen` is kept by the caller from table to table, and each further showing counts. With "b"
    // already in it, a table asking a, b, a gives 2 repeats: b, then the second a.
    if (!seen.insert(name).second) ++repeats;
  }
  return repeats;
}

std::string OptionalText(const std::optional<int>& value) {
  return value ? std::to_string(*value) : std::string("unknown (no pictures.json)");
}

}  // namespace

std::optional<std::vector<std::string>> ContentReport::ReadCurated(
    const std::filesystem::path& tablesDir) {
  // For "content/tables" this opens "content/pictures.json". It relies on a path without a
  // trailing slash, since parent_path() of "content/tables/" is "content/tables".
  std::ifstream in(tablesDir.parent_path() / "pictures.json");
  if (!in) return std::nullopt;
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  // A file that is not valid JSON parses to a discarded value, which is no object, so it ends here
  // too.
  if (!doc.is_object() || !doc.contains("curated") || !doc["curated"].is_array()) {
    return std::nullopt;
  }
  std::vector<std::string> names;
  for (const auto& entry : doc["curated"]) {
    // Entries that are not strings are passed over without a message.
    if (entry.is_string()) names.push_back(entry.get<std::string>());
  }
  return names;
}

ContentReport ContentReport::Build(const ContentCatalogue& catalogue,
                                   std::optional<std::vector<std::string>> curated) {
  ContentReport report;
  std::set<std::string> allFiles;
  std::set<std::string> playedFiles;
  std::set<std::string> asked;
  std::set<std::string> triviaPlayed;
  std::set<std::string> triviaAll;
  std::set<std::string> triviaInStages;                       // asked by a stage of a fresh table
  std::map<std::string, std::set<std::string>> tablesAsking;  // picture -> played tables
  std::set<std::string> defaultPath;
  // One set per variant, so a picture shared by variants 1 and 2 is no repeat; only leagues of the
  // same variant are compared.
  std::array<std::set<std::string>, 3> ladders;
  // PrintText reads indexes 0 to 2 without a check, so the three entries must exist even when no
  // table adds to them.
  report.ladderRepeats.assign(3, 0);

  for (const NamedTable& named : TablesOf(catalogue)) {
    const LeagueStruct& t = *named.table;
    TableRow row{
        named.name,
        t.PictureCount(),
        t.StageCount(),
        t.TotalRounds(),
        t.answersAmount,
        static_cast<int>(std::count(t.questionsTypes.begin(), t.questionsTypes.end(),
                                    Enums::QuestionTypes::Trivia)),
        static_cast<int>(std::count_if(t.revealTypes.begin(), t.revealTypes.end(),
                                       [](auto r) { return r != Enums::RevealTypes::None; })),
        named.played};
    report.tables.push_back(row);
    // A stand-in variant is the variant 1 table again: counting it would double everything.
    if (named.name.find(" (= ") != std::string::npos) continue;

    // The length of zoomOutMaterials decides how many rounds are looked at; the question lists may
    // be shorter and are checked by index.
    for (int i = 0; i < t.zoomOutMaterials.Count(); ++i) {
      const std::string name = PictureName(t.zoomOutMaterials[static_cast<size_t>(i)]);
      if (!name.empty()) allFiles.insert(name);
      if (IsTrivia(t, i) && i < t.roundsQuestions.Count()) {
        const std::string& question = t.roundsQuestions[static_cast<size_t>(i)];
        triviaAll.insert(question);
        if (named.played) triviaPlayed.insert(question);
        // Rounds from index TotalRounds() on belong to no stage. With 40 rounds in stages, the
        // question at index 39 is added and the one at index 40 is not.
        if (named.played && i < t.TotalRounds()) triviaInStages.insert(question);
      }
      // Pictures of unplayed tables have been added to allFiles by now, so a curated picture that
      // only noneLeague names counts as used.
      if (!named.played || name.empty()) continue;
      playedFiles.insert(name);
      if (!IsTrivia(t, i)) {
        asked.insert(name);
        // Holds table names, so a picture asked twice in one table still counts as one table.
        tablesAsking[name].insert(named.name);
      }
    }
    if (!named.played) continue;
    report.roundsWithPictures += t.PictureCount();
    // The call also fills `defaultPath`, whose size later becomes defaultPathPictures; leaving it
    // out would lose both figures.
    if (named.onDefaultPath) report.defaultPathRepeats += CountRepeats(t, defaultPath);
    if (named.variant > 0) {
      // Variants 1 to 3 map to slots 0 to 2. Tables with variant 0, such as survival, belong to no
      // ladder.
      const auto v = static_cast<size_t>(named.variant - 1);
      report.ladderRepeats[v] += CountRepeats(t, ladders[v]);
    }
  }

  const LeagueStruct& bonus = catalogue.bonusModeStruct;
  // Each result raises exactly one of the two counters: "left;right" is a find-the-difference
  // pair, and text without a semicolon is an ordinary question.
  for (const std::string& result : bonus.roundsResults) {
    (result.find(';') != std::string::npos ? report.findTheDifferencePairs
                                           : report.bonusQuestions) += 1;
  }

  report.pictureFiles = static_cast<int>(allFiles.size());
  report.pictureFilesInPlay = static_cast<int>(playedFiles.size());
  report.askedPicturesInPlay = static_cast<int>(asked.size());
  report.defaultPathPictures = static_cast<int>(defaultPath.size());
  report.triviaInPlay = static_cast<int>(triviaPlayed.size());
  report.triviaWritten = static_cast<int>(triviaAll.size());
  // Compared by question text over all played tables, so a question past the stages of one league
  // is left out if a stage of another league holds it.
  report.triviaPastStages = static_cast<int>(
      std::count_if(triviaPlayed.begin(), triviaPlayed.end(),
                    [&](const std::string& q) { return !triviaInStages.contains(q); }));
  report.repeatsAcrossTables = static_cast<int>(std::count_if(
      tablesAsking.begin(), tablesAsking.end(), [](const auto& e) { return e.second.size() > 1; }));
  if (curated) {
    // The set drops duplicates, so a name listed twice is curated once.
    const std::set<std::string> unique(curated->begin(), curated->end());
    report.curatedCount = static_cast<int>(unique.size());
    // Names must match the texture names exactly. Only the tables' zoomOutMaterials fill allFiles,
    // so a picture used by the store alone counts as unused.
    report.curatedUnused = static_cast<int>(std::count_if(
        unique.begin(), unique.end(), [&](const std::string& n) { return !allFiles.contains(n); }));
  }
  report.storeColours = static_cast<int>(catalogue.store.colors.size());
  report.storeAnimations = static_cast<int>(catalogue.store.animations.size());
  report.storeModels = static_cast<int>(catalogue.store.models.size());
  const NameLists& names = catalogue.names;
  // Both printers pick these by position, so the order of the five counts must not change.
  report.nameCounts = {
      static_cast<int>(names.prefixNames.size()), static_cast<int>(names.boyNames.size()),
      static_cast<int>(names.girlNames.size()), static_cast<int>(names.unisexNames.size()),
      static_cast<int>(names.postfixNames.size())};
  return report;
}

void ContentReport::PrintText(std::ostream& out) const {
  out << fmt::format("{:<40} {:>8} {:>6} {:>6} {:>7} {:>6} {:>8}\n", "table", "pictures", "stages",
                     "rounds", "answers", "trivia", "revealed");
  for (const TableRow& row : tables) {
    out << fmt::format("{:<40} {:>8} {:>6} {:>6} {:>7} {:>6} {:>8}\n",
                       row.played || row.name.find(" (= ") != std::string::npos
                           ? row.name
                           : row.name + " (never played)",
                       row.pictures, row.stages, row.rounds, row.answers, row.trivia, row.revealed);
  }
  out << fmt::format("{} rounds in played tables, {} distinct picture files in all tables\n",
                     roundsWithPictures, pictureFiles);
  out << fmt::format("pictures in play: {} distinct files, {} of them asked about\n",
                     pictureFilesInPlay, askedPicturesInPlay);
  out << fmt::format(
      "default flags (tutorial, leagues variant 1, survival, bonus): {} distinct "
      "pictures, {} repeated\n",
      defaultPathPictures, defaultPathRepeats);
  out << fmt::format(
      "trivia: {} questions in play, {} written; {} of those in play wait past the stages of "
      "their league (a lost stage brings them forward)\n",
      triviaInPlay, triviaWritten, triviaPastStages);
  out << fmt::format("bonus: {} questions, {} find-the-difference pairs\n", bonusQuestions,
                     findTheDifferencePairs);
  out << fmt::format(
      "repeats: {} pictures asked in more than one table; within a variant's "
      "ladder: {}, {}, {}\n",
      repeatsAcrossTables, ladderRepeats[0], ladderRepeats[1], ladderRepeats[2]);
  out << fmt::format("curated pictures: {}, never used: {}\n", OptionalText(curatedCount),
                     OptionalText(curatedUnused));
  out << fmt::format("store: {} colours, {} walk animations, {} models\n", storeColours,
                     storeAnimations, storeModels);
  out << fmt::format("names: {} prefixes, {} boy, {} girl, {} unisex, {} postfixes\n",
                     nameCounts[0], nameCounts[1], nameCounts[2], nameCounts[3], nameCounts[4]);
}

void ContentReport::PrintJson(std::ostream& out) const {
  nlohmann::ordered_json doc;
  // `rows` refers to a value inside `doc`, and ordered_json keeps its members in a vector, so
  // adding a key may move them. All rows must be pushed before the next key is added.
  auto& rows = doc["tables"] = nlohmann::ordered_json::array();
  for (const TableRow& row : tables) {
    rows.push_back({{"name", row.name},
                    {"played", row.played},
                    {"pictures", row.pictures},
                    {"stages", row.stages},
                    {"rounds", row.rounds},
                    {"answers", row.answers},
                    {"trivia", row.trivia},
                    {"revealed", row.revealed}});
  }
  doc["roundsInPlayedTables"] = roundsWithPictures;
  doc["pictureFiles"] = pictureFiles;
  doc["pictureFilesInPlay"] = pictureFilesInPlay;
  doc["askedPicturesInPlay"] = askedPicturesInPlay;
  doc["defaultFlagsPictures"] = defaultPathPictures;
  doc["defaultFlagsRepeats"] = defaultPathRepeats;
  doc["triviaInPlay"] = triviaInPlay;
  doc["triviaWritten"] = triviaWritten;
  doc["triviaPastStages"] = triviaPastStages;
  doc["bonusQuestions"] = bonusQuestions;
  doc["findTheDifferencePairs"] = findTheDifferencePairs;
  doc["repeatsAcrossTables"] = repeatsAcrossTables;
  doc["ladderRepeats"] = ladderRepeats;
  // Written as null when there is no curated list, to keep that apart from a count of 0.
  doc["curatedPictures"] = curatedCount ? nlohmann::ordered_json(*curatedCount) : nullptr;
  doc["curatedUnused"] = curatedUnused ? nlohmann::ordered_json(*curatedUnused) : nullptr;
  doc["store"] = {
      {"colours", storeColours}, {"walkAnimations", storeAnimations}, {"models", storeModels}};
  doc["names"] = {{"prefixes", nameCounts[0]},
                  {"boy", nameCounts[1]},
                  {"girl", nameCounts[2]},
                  {"unisex", nameCounts[3]},
                  {"postfixes", nameCounts[4]}};
  out << doc.dump(2) << "\n";
}

int RunContentStats(const std::optional<std::filesystem::path>& dir, bool json, std::ostream& out) {
  const ContentLocation location = ContentLocation::Resolve(dir);
  std::error_code ec;
  // Checked before loading because Load returns an empty catalogue for a missing folder, which
  // would print as a report full of zeros.
  if (!std::filesystem::is_directory(location.tablesDir, ec)) {
    out << location.tablesDir.string() << ": no tables folder here\n";
    return 1;
  }
  // The default options suffice, as the report needs picture names and no pixels. The findings are
  // not printed and do not change the return value, so a folder with faulty tables still gives 0.
  const ContentLoader::Loaded loaded = ContentLoader::Load(location);
  const ContentReport report =
      ContentReport::Build(loaded.catalogue, ContentReport::ReadCurated(location.tablesDir));
  if (json) {
    report.PrintJson(out);
  } else {
    report.PrintText(out);
  }
  return 0;
}

}  // namespace qr
