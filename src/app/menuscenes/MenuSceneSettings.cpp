/*
 * Reads the menu scene settings from a JSON file, checking each value before copying it into a
 * fresh MenuSceneSettings. Every key is optional: an absent one leaves the struct's default, while
 * a present one of the wrong type or range ends the load with an error naming the file and field.
 * The caller therefore gets complete settings or an error, never a half-filled result. Unknown
 * keys are ignored.
 */
#include "app/menuscenes/MenuSceneSettings.h"

#include <climits>
#include <fstream>

#include <nlohmann/json.hpp>

#include "menu/SystemBrowser.h"

namespace qr {

std::filesystem::path MenuSceneSettings::DefaultFile() {
  return std::filesystem::path(QR_MENU_CONTENT_DIR) / "scenes" / "mainmenu.json";
}

Result<MenuSceneSettings> MenuSceneSettings::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return Error{file.string() + ": cannot be read"};
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& error) {  // a number beyond a double's range too
    return Error{file.string() + ": not valid JSON: " + error.what()};
  }
  // Valid JSON may also be a bare list or number, which the key lookups below could not use.
  if (!json.is_object()) return Error{file.string() + ": expected an object"};
  MenuSceneSettings settings;
  const auto address = [&](const char* field, std::string& out) -> Status {
    if (!json.contains(field)) return Done{};
    const auto& value = json[field];
    // The type test comes first because get would throw on a non-string, and nothing here catches
    // that outside the parse step.
    if (!value.is_string() || !SystemBrowser::IsAllowedAddress(value.get<std::string>())) {
      return Error{file.string() + ": " + field + ": expected an https address"};
    }
    out = value.get<std::string>();
    return Done{};
  };
  if (Status s = address("privacyPolicyUrl", settings.privacyPolicyUrl); !s) return s.GetError();
  if (Status s = address("termsOfUseUrl", settings.termsOfUseUrl); !s) return s.GetError();
  if (json.contains("loading")) {
    const auto& loading = json["loading"];
    if (!loading.is_object()) return Error{file.string() + ": loading: expected an object"};
    if (loading.contains("addDelayTime")) {
      const auto& delay = loading["addDelayTime"];
      // Both ends are allowed, so 0 and 60 pass. The range is tested as a double, before the value
      // narrows to float.
      if (!delay.is_number() || delay.get<double>() < 0.0 || delay.get<double>() > 60.0) {
        return Error{file.string() + ": loading.addDelayTime: expected seconds from 0 to 60"};
      }
      settings.addDelayTime = delay.get<float>();
    }
    if (loading.contains("tips")) {
      const auto& tips = loading["tips"];
      if (!tips.is_array())
        return Error{file.string() + ": loading.tips: expected a list of texts"};
      for (size_t i = 0; i < tips.size(); ++i) {
        if (!tips[i].is_string()) {
          return Error{file.string() + ": loading.tips[" + std::to_string(i) +
                       "]: expected a text"};
        }
        settings.tips.push_back(tips[i].get<std::string>());
      }
    }
  }
  if (json.contains("rateUsLevels")) {
    const auto& levels = json["rateUsLevels"];
    if (!levels.is_array())
      return Error{file.string() + ": rateUsLevels: expected a list of level numbers"};
    for (size_t i = 0; i < levels.size(); ++i) {
      // A value such as 3.0 is refused because it is not stored as an integer. The range is tested
      // in 64 bits before narrowing, so 2147483648 is an error instead of wrapping to a negative
      // level.
      if (!levels[i].is_number_integer() || levels[i].get<int64_t>() < 0 ||
          levels[i].get<int64_t>() > INT32_MAX) {
        return Error{file.string() + ": rateUsLevels[" + std::to_string(i) +
                     "]: expected a whole number from 0"};
      }
      settings.rateUsLevels.push_back(static_cast<int32_t>(levels[i].get<int64_t>()));
    }
  }
  return settings;
}

}  // namespace qr
