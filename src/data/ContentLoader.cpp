/*
 * Fills a ContentCatalogue from the JSON tables of one folder and gathers faults in a findings
 * list. Load makes the picture library first, because the readers that FolderLoader hands out
 * refer to it, then goes through the league tables, the single tables, the store and the names.
 * FolderLoader notes the name of each file it is asked for, so the search for unknown files has to
 * come last. Where an optional table cannot be loaded, a copy of a table read earlier takes its
 * place, which fixes the reading order.
 */
#include "data/ContentLoader.h"

#include <fstream>
#include <functional>
#include <set>

#include "data/ContentTableReader.h"

namespace qr {

namespace {

// Indexed by league number, so the order has to match the league arrays of the catalogue; entry 0
// is the league that is not played. These are also the file names on disk, without ".json".
constexpr std::array<std::string_view, ContentCatalogue::kLeagueCount> kLeagueStems = {
    "noneLeague",   "newbieLeague", "compotentLeague",  "skilledLeague",
    "expertLeague", "masterLeague", "grandMasterLeague"};

// Holds the location and the result by reference, so both must outlive it. One instance serves the
// whole load, because _seenFiles and _verified build up from table to table.
class FolderLoader {
 public:
  FolderLoader(const ContentLocation& location, ContentLoader::Options options,
               ContentLoader::Loaded& out)
      : _location(location), _options(options), _out(out) {}

  // Reads `<stem>.json`; nullopt when absent (an error when `required`) or unparsable.
  std::optional<nlohmann::json> ReadJson(const std::string& stem, const std::string& table,
                                         bool required) {
    const std::string file = stem + ".json";
    // Noted before the file is looked for or parsed, so a broken file is reported as broken and
    // not as unknown too.
    _seenFiles.insert(file);
    const std::filesystem::path path = _location.tablesDir / file;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
      if (required) Add(file, table, "missing file");
      return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      Add(file, table, "cannot open for reading");
      return std::nullopt;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
      Add(file, table, "not valid JSON");
      return std::nullopt;
    }
    return json;
  }

  // Dereferences catalogue.pictures, so Load must have set it before the first reader is made.
  ContentJsonReader Reader(const std::string& stem, const std::string& table) {
    return ContentJsonReader(stem + ".json", table, _out.findings, *_out.catalogue.pictures,
                             _options.verifyPictures, _verified);
  }

  // Loads a table into `target`; false when the file is absent or unreadable.
  bool Table(const std::string& stem, const std::string& table, bool required,
             ContentTableReader::TableKind kind, LeagueStruct& target) {
    std::optional<nlohmann::json> json = ReadJson(stem, table, required);
    // `target` is left untouched here, so the caller can put a substitute in it.
    if (!json) return false;
    ContentJsonReader reader = Reader(stem, table);
    target = ContentTableReader::ReadTable(*json, reader, kind);
    // True means that the file parsed; faults inside the table go to the findings through the
    // reader.
    return true;
  }

  void WarnUnknownFiles() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(_location.tablesDir, ec)) {
      const std::string name = entry.path().filename().string();
      // The extension is compared by case, so "extra.JSON" gets no warning.
      if (entry.path().extension() == ".json" && !_seenFiles.contains(name)) {
        _out.findings.push_back(
            {ContentFinding::Severity::Warning, name, "", "", "unknown table file, ignored"});
      }
    }
  }

  void Add(const std::string& file, const std::string& table, const std::string& message) {
    _out.findings.push_back({ContentFinding::Severity::Error, file, table, "", message});
  }

 private:
  const ContentLocation& _location;
  ContentLoader::Options _options;
  ContentLoader::Loaded& _out;
  std::set<std::string> _seenFiles;
  std::map<std::string, Status, std::less<>> _verified;
};

}  // namespace

ContentLoader::Loaded ContentLoader::Load(const ContentLocation& location, Options options) {
  Loaded out;
  ContentCatalogue& c = out.catalogue;
  c.pictures = std::make_shared<PictureLibrary>(location.picturesDir, options.loadPixels);
  FolderLoader folder(location, options, out);
  std::error_code ec;
  if (!std::filesystem::is_directory(location.tablesDir, ec)) {
    folder.Add(location.tablesDir.string(), "", "no tables folder here");
    return out;
  }

  std::array<std::array<LeagueStruct, ContentCatalogue::kLeagueCount>*, 3> variants = {
      &c.leagues1, &c.leagues2, &c.leagues3};
  // Variant 1 has to be read first, since the later passes copy leagues1 where their own file did
  // not load.
  for (int variant = 1; variant <= 3; ++variant) {
    for (int league = 0; league < ContentCatalogue::kLeagueCount; ++league) {
      std::string stem(kLeagueStems[static_cast<size_t>(league)]);
      // Variant 1 has no suffix: league 1 is read from "newbieLeague", "newbieLeague2" and
      // "newbieLeague3".
      if (variant > 1) stem += std::to_string(variant);
      const bool played = league > 0;
      LeagueStruct& slot =
          (*variants[static_cast<size_t>(variant - 1)])[static_cast<size_t>(league)];
      // Only leagues 1 to 6 of variant 1 must exist. A missing variant 2 file gives no finding,
      // but one that does not parse gives an error and is then replaced by variant 1.
      const bool loaded = folder.Table(stem, stem, played && variant == 1,
                                       {.isLeague = true, .playable = played}, slot);
      // A variant nobody wrote plays as variant 1 of the same league.
      if (!loaded && variant > 1) slot = c.leagues1[static_cast<size_t>(league)];
    }
  }
  // The tutorial is one level and survival one run: the game plays their first stage only.
  constexpr ContentTableReader::TableKind kFirstStageOnly{.firstStageOnly = true};
  folder.Table("tutorialMode", "tutorialModeStruct", true, kFirstStageOnly, c.tutorialModeStruct);
  if (!folder.Table("tutorialModeWithTrivia", "tutorialModeWithTriviaStruct", false,
                    kFirstStageOnly, c.tutorialModeWithTriviaStruct)) {
    // Needs tutorialModeStruct to be read already, as it is by the call above.
    c.tutorialModeWithTriviaStruct = c.tutorialModeStruct;
  }
  folder.Table("survivalWorldPlaces", "survivalWorldPlacesStruct", true, kFirstStageOnly,
               c.survivalWorldPlacesStruct);
  folder.Table("bonusMode", "bonusModeStruct", true, {}, c.bonusModeStruct);
  if (auto json = folder.ReadJson("store", "store", true)) {
    ContentJsonReader reader = folder.Reader("store", "store");
    c.store = ContentTableReader::ReadStore(*json, reader);
  }
  if (auto json = folder.ReadJson("names", "names", true)) {
    ContentJsonReader reader = folder.Reader("names", "names");
    c.names = ContentTableReader::ReadNames(*json, reader);
  }
  folder.WarnUnknownFiles();
  return out;
}

}  // namespace qr
