#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "access/AccessOptions.h"
#include "access/AccessSettingsView.h"
#include "engine/core/EngineService.h"
#include "engine/core/Result.h"

namespace qr {

class Engine;

// The player's access settings, kept in "settings.json" in the data folder beside the save files
// (whose byte layout has no room for them): one JSON object, for example
//   {"textSize": 125, "calmMotion": true, "relaxedRace": false, "readAloud": false,
//    "answerMarkers": true}
//
// Reading never fails: no file gives the defaults; an empty or damaged file, a refused value or
// an unknown name gives a warning naming the file and what is wrong, and the defaults for what
// did not read. Such a file is moved aside (".unreadable") at the next change rather than
// written over, so nothing the player had is lost. Every change is written at once, atomically
// (a temporary file renamed over the old one), then announced.
class AccessSettings : public EngineService, public AccessSettingsView {
 public:
  static constexpr std::string_view kFileName = "settings.json";
  // A settings file is well under a kilobyte; anything far larger is not ours.
  static constexpr uintmax_t kMaxFileBytes = 64 * 1024;

  explicit AccessSettings(std::filesystem::path dataDir);

  // Adds the settings of `dataDir` (empty: the engine's data folder) to `engine` unless it has
  // them, has every profile reset bring them back to the defaults, and has the interface's texts
  // follow the text size (FontLibrary::TextScale). Returns the installed one.
  static AccessSettings& Install(Engine& engine, const std::filesystem::path& dataDir = {});
  // Writes the defaults to `dataDir`'s file (a profile reset from the command line) and returns
  // the path written; the error names the file.
  [[nodiscard]] static Result<std::filesystem::path> ResetFile(
      const std::filesystem::path& dataDir);

  [[nodiscard]] const AccessOptions& Current() const override { return _options; }
  [[nodiscard]] Signal<const AccessOptions&>& Changed() override { return _changed; }
  [[nodiscard]] const std::filesystem::path& File() const { return _file; }
  // The file was there but did not read whole at start (and has not been replaced since).
  [[nodiscard]] bool HadFaults() const { return _hadFaults; }

  // Refused (the settings unchanged) unless `percent` is one of AccessOptions::kTextSizes.
  [[nodiscard]] Status SetTextSize(int percent);
  void SetCalmMotion(bool on);
  void SetRelaxedRace(bool on);
  void SetReadAloud(bool on);
  void SetAnswerMarkers(bool on);
  // Several at once, with one write and one notice; refused as SetTextSize.
  [[nodiscard]] Status Apply(const AccessOptions& options);
  // Back to the defaults (a profile reset); written even when nothing changed.
  void Reset();

  // The reading of a file's text: the values and, when something did not read, what was wrong
  // (several faults joined by "; ").
  struct Parsed {
    AccessOptions options;
    std::string faults;
  };
  [[nodiscard]] static Parsed Parse(std::string_view text);

 private:
  void Load();
  // Saves `next` when it differs (or when `always`), then announces it.
  void Store(const AccessOptions& next, bool always);
  [[nodiscard]] Status Write();

  std::filesystem::path _dataDir;
  std::filesystem::path _file;
  AccessOptions _options;
  Signal<const AccessOptions&> _changed;
  bool _hadFaults = false;
};

}  // namespace qr
