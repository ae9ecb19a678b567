#pragma once

#include <filesystem>
#include <memory>

#include "data/ContentCatalogue.h"
#include "engine/core/Engine.h"
#include "services/LocalPublisherServices.h"

namespace qr::test {

// A headless engine with simulated publisher services, the fixture content, and a temporary
// data folder removed afterwards.
class MenuTestWorld {
 public:
  explicit MenuTestWorld(AdOutcome ads = AdOutcome::Watch, double remoteReadyDelay = 0.25,
                         std::vector<std::pair<std::string, std::string>> remote = {});
  ~MenuTestWorld();

  Engine& engine() { return *_engine; }
  LocalPublisherServices& services() { return *_services; }
  const std::shared_ptr<const ContentCatalogue>& content() const { return _content; }
  const std::filesystem::path& dataDir() const { return _dataDir; }
  // Creates the kept catalogue and profile in the loaded scene (catalogue first).
  void CreateCatalogueAndProfile();
  void Frames(int count);

 private:
  std::filesystem::path _dataDir;
  std::unique_ptr<Engine> _engine;
  LocalPublisherServices* _services = nullptr;
  std::shared_ptr<const ContentCatalogue> _content;
};

}  // namespace qr::test
