#include "data/ContentCheck.h"

#include <algorithm>
#include <set>
#include <string>

#include <fmt/format.h>

#include "data/ContentLoader.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace qr {

namespace {

struct NamedTable {
  std::string name;
  const LeagueStruct* table;
};

std::vector<NamedTable> TablesOf(const ContentCatalogue& c) {
  static constexpr std::array<std::string_view, ContentCatalogue::kLeagueCount> kStems = {
      "noneLeague",   "newbieLeague", "compotentLeague",  "skilledLeague",
      "expertLeague", "masterLeague", "grandMasterLeague"};
  std::vector<NamedTable> tables;
  const std::array<const std::array<LeagueStruct, ContentCatalogue::kLeagueCount>*, 3> variants = {
      &c.leagues1, &c.leagues2, &c.leagues3};
  for (size_t v = 0; v < variants.size(); ++v) {
    for (size_t l = 1; l < kStems.size(); ++l) {
      std::string name(kStems[l]);
      if (v > 0) name += std::to_string(v + 1);
      const LeagueStruct& table = (*variants[v])[l];
      // A variant that stands in for a missing file shares the variant 1 lists.
      if (v > 0 && table.zoomInMaterials.SharesWith(c.leagues1[l].zoomInMaterials)) {
        name += " (= " + std::string(kStems[l]) + ")";
      }
      tables.push_back({name, &table});
    }
  }
  tables.push_back({"tutorialModeStruct", &c.tutorialModeStruct});
  tables.push_back({"tutorialModeWithTriviaStruct", &c.tutorialModeWithTriviaStruct});
  tables.push_back({"survivalWorldPlacesStruct", &c.survivalWorldPlacesStruct});
  tables.push_back({"bonusModeStruct", &c.bonusModeStruct});
  return tables;
}

}  // namespace

int RunContentCheck(const std::optional<std::filesystem::path>& dir, std::ostream& out) {
  const ContentLocation location = ContentLocation::Resolve(dir);
  const ContentLoader::Loaded loaded =
      ContentLoader::Load(location, {.loadPixels = false, .verifyPictures = true});
  int errors = 0;
  int warnings = 0;
  for (const ContentFinding& finding : loaded.findings) {
    out << finding.Format() << "\n";
    (finding.severity == ContentFinding::Severity::Error ? errors : warnings) += 1;
  }
  out << fmt::format("{}: {} error{}, {} warning{} (pictures from {})\n",
                     location.tablesDir.string(), errors, errors == 1 ? "" : "s", warnings,
                     warnings == 1 ? "" : "s", location.picturesDir.string());
  return errors == 0 ? 0 : 1;
}

int RunContentStats(const std::optional<std::filesystem::path>& dir, std::ostream& out) {
  const ContentLocation location = ContentLocation::Resolve(dir);
  const ContentLoader::Loaded loaded = ContentLoader::Load(location);
  std::error_code ec;
  if (!std::filesystem::is_directory(location.tablesDir, ec)) {
    out << location.tablesDir.string() << ": no tables folder here\n";
    return 1;
  }
  out << fmt::format("{:<40} {:>8} {:>6} {:>6} {:>7} {:>6} {:>8}\n", "table", "pictures", "stages",
                     "rounds", "answers", "trivia", "revealed");
  std::set<std::string> pictureFiles;
  int pictures = 0;
  for (const NamedTable& named : TablesOf(loaded.catalogue)) {
    const LeagueStruct& t = *named.table;
    const auto trivia =
        std::count(t.questionsTypes.begin(), t.questionsTypes.end(), Enums::QuestionTypes::Trivia);
    const auto revealed = std::count_if(t.revealTypes.begin(), t.revealTypes.end(),
                                        [](auto r) { return r != Enums::RevealTypes::None; });
    out << fmt::format("{:<40} {:>8} {:>6} {:>6} {:>7} {:>6} {:>8}\n", named.name, t.PictureCount(),
                       t.StageCount(), t.TotalRounds(), t.answersAmount, trivia, revealed);
    if (named.name.find(" (= ") != std::string::npos) continue;
    pictures += t.PictureCount();
    for (const PictureMaterial& material : t.zoomOutMaterials) {
      const auto texture = material ? material->GetTexture(Material::kMainTexture) : nullptr;
      if (texture) pictureFiles.insert(texture->Name());
    }
  }
  out << fmt::format("{} rounds with pictures in all tables, {} distinct picture files\n", pictures,
                     pictureFiles.size());
  const auto& store = loaded.catalogue.store;
  out << fmt::format("store: {} colours, {} walk animations, {} models\n", store.colors.size(),
                     store.animations.size(), store.models.size());
  const auto& names = loaded.catalogue.names;
  out << fmt::format("names: {} prefixes, {} boy, {} girl, {} unisex, {} postfixes\n",
                     names.prefixNames.size(), names.boyNames.size(), names.girlNames.size(),
                     names.unisexNames.size(), names.postfixNames.size());
  return 0;
}

}  // namespace qr
