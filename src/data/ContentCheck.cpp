/*
 * Loads a content folder with picture verification on and pixel loading off, prints the findings
 * in the order the loader gives them, and turns the error count into the return value.
 */
#include "data/ContentCheck.h"

#include <string>

#include <fmt/format.h>

#include "data/ContentLoader.h"

namespace qr {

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
  // One error and two warnings read "1 error, 2 warnings"; zero also takes the plural.
  out << fmt::format("{}: {} error{}, {} warning{} (pictures from {})\n",
                     location.tablesDir.string(), errors, errors == 1 ? "" : "s", warnings,
                     warnings == 1 ? "" : "s", location.picturesDir.string());
  return errors == 0 ? 0 : 1;
}

}  // namespace qr
