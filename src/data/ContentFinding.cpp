/*
 * Formats a finding as one printable line and tells whether a list holds an error.
 */
#include "data/ContentFinding.h"

#include <algorithm>

namespace qr {

std::string ContentFinding::Format() const {
  // Empty parts vanish with their colon, as in "names.json: error: missing".
  std::string line = file + ": ";
  if (!table.empty()) line += table + ": ";
  if (!field.empty()) line += field + ": ";
  line += severity == Severity::Error ? "error: " : "warning: ";
  return line + message;
}

bool HasErrors(const std::vector<ContentFinding>& findings) {
  return std::any_of(findings.begin(), findings.end(), [](const ContentFinding& f) {
    return f.severity == ContentFinding::Severity::Error;
  });
}

}  // namespace qr
