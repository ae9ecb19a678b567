/*
 * Checks JSON values one by one and records a finding for a bad one, so the caller can carry on
 * and gather further faults in the same pass. Member finds a field, and the typed readers then
 * convert it, returning null or an empty optional after an error. The findings, picture library
 * and verification results are held by reference, so they must outlive the reader. Readers given
 * the same results map share its picture checks.
 */
#include "data/ContentJsonReader.h"

#include <cmath>
#include <limits>

namespace qr {

ContentJsonReader::ContentJsonReader(std::string file, std::string table,
                                     std::vector<ContentFinding>& findings,
                                     PictureLibrary& pictures, bool verifyPictures,
                                     std::map<std::string, Status, std::less<>>& verified)
    : _file(std::move(file)),
      _table(std::move(table)),
      _findings(findings),
      _pictures(pictures),
      _verifyPictures(verifyPictures),
      _verified(verified) {}

void ContentJsonReader::Error(const std::string& field, const std::string& message) {
  _findings.push_back({ContentFinding::Severity::Error, _file, _table, field, message});
}

void ContentJsonReader::Warn(const std::string& field, const std::string& message) {
  _findings.push_back({ContentFinding::Severity::Warning, _file, _table, field, message});
}

void ContentJsonReader::WarnUnknownKeys(const nlohmann::json& object, const std::string& path,
                                        std::initializer_list<std::string_view> known) {
  if (!object.is_object()) return;
  for (const auto& [key, value] : object.items()) {
    bool isKnown = false;
    for (std::string_view name : known)
      isKnown = isKnown || key == name;
    // Key "anser" under path "rounds[3]" is reported as "rounds[3].anser"; at the top level the
    // empty path adds no leading dot.
    if (!isKnown) Warn(path.empty() ? key : path + "." + key, "unknown field, ignored");
  }
}

// The result points into `object` and is valid only as long as that document is. A key holding
// null counts as present, which lets Picture accept null for an optional picture. A value that is
// not an object is treated as lacking the member.
const nlohmann::json* ContentJsonReader::Member(const nlohmann::json& object,
                                                const std::string& key, const std::string& path,
                                                bool required) {
  const std::string field = path.empty() ? key : path + "." + key;
  if (!object.is_object() || !object.contains(key)) {
    if (required) Error(field, "missing");
    return nullptr;
  }
  return &object.at(key);
}

std::optional<int> ContentJsonReader::Int(const nlohmann::json& value, const std::string& path) {
  // The test is on the JSON type, so 3.0 is refused although its value is whole.
  if (!value.is_number_integer()) {
    Error(path, "expected a whole number");
    return std::nullopt;
  }
  // Read wide first so the range is tested before narrowing: 3000000000 becomes an error instead
  // of a wrong int.
  const auto number = value.get<long long>();
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
    Error(path, std::to_string(number) + " is too large");
    return std::nullopt;
  }
  return static_cast<int>(number);
}

std::optional<float> ContentJsonReader::Number(const nlohmann::json& value,
                                               const std::string& path) {
  if (!value.is_number()) {
    Error(path, "expected a number");
    return std::nullopt;
  }
  const auto number = value.get<double>();
  // The limit is inclusive, so 1e9 passes, and it keeps the cast to float well within range.
  if (!std::isfinite(number) || std::abs(number) > 1e9) {
    Error(path, "expected a finite number");
    return std::nullopt;
  }
  return static_cast<float>(number);
}

std::optional<std::string> ContentJsonReader::Text(const nlohmann::json& value,
                                                   const std::string& path) {
  if (!value.is_string()) {
    Error(path, "expected a text");
    return std::nullopt;
  }
  return value.get<std::string>();
}

const nlohmann::json* ContentJsonReader::Array(const nlohmann::json& value,
                                               const std::string& path) {
  if (!value.is_array()) {
    Error(path, "expected a list");
    return nullptr;
  }
  return &value;
}

PictureSprite ContentJsonReader::Picture(const nlohmann::json& value, const std::string& path,
                                         bool optional) {
  // Null is silent only for an optional picture; for a required one it fails the string test below
  // and is reported.
  if (value.is_null() && optional) return nullptr;
  if (!value.is_string()) {
    Error(path, "expected a picture file name");
    return nullptr;
  }
  const auto name = value.get<std::string>();
  if (_verifyPictures) {
    // Each name is verified once and its Status kept, failures included. A bad picture named in
    // five places costs one check but still gives five findings, each with its own path.
    auto found = _verified.find(name);
    if (found == _verified.end()) found = _verified.emplace(name, _pictures.Verify(name)).first;
    if (!found->second) {
      Error(path, found->second.GetError().message);
      return nullptr;
    }
  }
  // Needed after a successful verification too, since that yields only a Status and the texture
  // comes from here.
  Result<PictureSprite> texture = _pictures.Get(name);
  if (!texture) {
    Error(path, texture.GetError().message);
    return nullptr;
  }
  return texture.Value();
}

}  // namespace qr
