#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/ContentFinding.h"
#include "data/Enums.h"
#include "data/PictureLibrary.h"

namespace qr {

// Reads the fields of one content file and records a finding for every value that is missing,
// of the wrong type or out of range, named by file, table and field path. Shared by the table,
// store and name readers.
class ContentJsonReader {
 public:
  ContentJsonReader(std::string file, std::string table, std::vector<ContentFinding>& findings,
                    PictureLibrary& pictures, bool verifyPictures,
                    std::map<std::string, Status, std::less<>>& verified);

  void Error(const std::string& field, const std::string& message);
  void Warn(const std::string& field, const std::string& message);
  [[nodiscard]] const std::string& File() const { return _file; }
  [[nodiscard]] const std::string& Table() const { return _table; }

  // Warns about every key of `object` not in `known` (catches misspelt field names).
  void WarnUnknownKeys(const nlohmann::json& object, const std::string& path,
                       std::initializer_list<std::string_view> known);

  // The member, or null (with an error when `required`) when absent.
  const nlohmann::json* Member(const nlohmann::json& object, const std::string& key,
                               const std::string& path, bool required);
  std::optional<int> Int(const nlohmann::json& value, const std::string& path);
  std::optional<float> Number(const nlohmann::json& value, const std::string& path);
  std::optional<std::string> Text(const nlohmann::json& value, const std::string& path);
  // A JSON array, or null with an error naming the path.
  const nlohmann::json* Array(const nlohmann::json& value, const std::string& path);

  // An enumeration value written as its member name or its integer value.
  template <class E>
  std::optional<E> Enum(const nlohmann::json& value, const std::string& path,
                        std::string_view what) {
    if (value.is_string()) {
      const auto name = value.get<std::string>();
      if (auto parsed = EnumFromName<E>(name)) return parsed;
      Error(path, "\"" + name + "\" is not a " + std::string(what));
      return std::nullopt;
    }
    if (value.is_number_integer()) {
      const auto number = value.get<long long>();
      if (number >= 0 && number < EnumCount<E>()) return static_cast<E>(number);
      Error(path, std::to_string(number) + " is out of range for " + std::string(what) + " (0.." +
                      std::to_string(EnumCount<E>() - 1) + ")");
      return std::nullopt;
    }
    Error(path, "expected a " + std::string(what) + " name");
    return std::nullopt;
  }

  // A picture named by `value` (a string, or null for none when `optional`); checks the name and,
  // when verifying, the file. Returns the shared texture, or null.
  PictureSprite Picture(const nlohmann::json& value, const std::string& path, bool optional);

 private:
  std::string _file;
  std::string _table;
  std::vector<ContentFinding>& _findings;
  PictureLibrary& _pictures;
  bool _verifyPictures;
  std::map<std::string, Status, std::less<>>& _verified;
};

// The field path of element `index` of the list at `path`, as findings name it: "path[index]".
inline std::string IndexedField(const std::string& path, size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

}  // namespace qr
