#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace qr {

// The menu scenes' settings (content/scenes/mainmenu.json): the addresses of the privacy-policy
// and terms-of-use pages, the loading screen's tips and delay, and the levels at which the
// rate-us prompt is shown.
struct MenuSceneSettings {
  std::string privacyPolicyUrl = "https://quizrace.example.org/privacy-policy";
  std::string termsOfUseUrl = "https://quizrace.example.org/terms-of-use";
  float addDelayTime = 0.5f;
  std::vector<std::string> tips;
  // Level numbers (a won round's mission number minus 2) that show the rate-us prompt.
  std::vector<int32_t> rateUsLevels;

  // The shipped file.
  [[nodiscard]] static std::filesystem::path DefaultFile();
  // The error names the file and the field at fault; the addresses must be https.
  [[nodiscard]] static Result<MenuSceneSettings> Load(const std::filesystem::path& file);
};

}  // namespace qr
