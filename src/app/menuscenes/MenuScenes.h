#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/core/Result.h"

namespace qr {

class Engine;

struct MenuSceneOptions {
  // Show the menu's debug inputs (--debug).
  bool debug = false;
  // The content folder; unset: the shipped tables and the build's pictures.
  std::optional<std::filesystem::path> contentDir;
  // The menu scene settings; unset: content/scenes/mainmenu.json.
  std::optional<std::filesystem::path> settingsFile;
};

// Registers the loading scene ("LoadingScene", build position 0) and "MainMenu" (build position
// 1) and puts them at the front of the build list, keeping the scenes already listed after them.
// The content is read once, when the main menu is first built. The error names the settings
// file and field at fault; nothing is registered then.
class MenuScenes {
 public:
  static constexpr std::string_view kLoadingScene = "LoadingScene";
  static constexpr std::string_view kMainMenu = "MainMenu";

  [[nodiscard]] static Status Register(Engine& engine, const MenuSceneOptions& options);
};

}  // namespace qr
