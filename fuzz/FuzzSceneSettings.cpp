// The scene settings (content/scenes/*.json): any file reads as settings or as an error that
// names the field, never a crash. Every scene settings reader (stage, theme, menus) sees every
// input.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "FuzzTarget.h"
#include "app/menuscenes/MenuSceneSettings.h"
#include "app/scenes/GameSceneSettings.h"

namespace {

std::filesystem::path InputFile() {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("quizrace-fuzz-scene-" + std::to_string(::getpid()) + ".json");
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(InputFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  (void)qr::LoadStageSettings(InputFile());
  (void)qr::LoadThemeSettings(InputFile());
  (void)qr::MenuSceneSettings::Load(InputFile());
  return 0;
}
