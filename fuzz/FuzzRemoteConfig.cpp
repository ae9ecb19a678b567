// remote-config.json: any file gives the publisher services or an error naming the file, and
// every remote flag reads with its fallback when the value is missing or of another type.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "FuzzTarget.h"
#include "engine/core/Engine.h"
#include "services/ABTestManager.h"
#include "services/LocalPublisherServices.h"

namespace {

std::filesystem::path Folder() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() /
             ("quizrace-fuzz-remote-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qr::Engine engine(qr::EngineSettings{.seed = 1, .dataDir = Folder(), .headless = true});
  {
    std::ofstream out(Folder() / "remote-config.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  auto created = qr::LocalPublisherServices::Create(
      engine, qr::LocalPublisherSettings{.dataDir = Folder(), .remote = {{"freeBonus", "true"}}});
  if (!created) return 0;
  const qr::LocalPublisherServices& services = *created.Value();
  for (std::string_view key : qr::ABTestManager::kRemoteKeys) {
    (void)services.GetRemoteBool(key, false);
    (void)services.GetRemoteInt(key, 0);
    (void)services.GetRemoteFloat(key, 0.0f);
    (void)services.GetRemoteString(key, "");
  }
  qr::ABTestManager flags;
  flags.PullAndSetABTestValues(services);
  return 0;
}
