/*
 * Sets up and removes the surroundings a menu test runs in: a headless engine over its own
 * temporary folder, local publisher services, the fixture content and an empty active scene. The
 * constructor creates no catalogue or profile object, so a test either calls
 * CreateCatalogueAndProfile or lets a scene of its own create them. Simulated time moves only
 * through Frames.
 */
#include "MenuTestWorld.h"

#include <random>

#include "data/ContentLoader.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace qr::test {

MenuTestWorld::MenuTestWorld(AdOutcome ads, double remoteReadyDelay,
                             std::vector<std::pair<std::string, std::string>> remote) {
  std::random_device device;
  _dataDir = std::filesystem::temp_directory_path() /
             ("qr-menu-test-" + std::to_string(device()) + std::to_string(device()));
  std::filesystem::create_directories(_dataDir);
  _engine =
      std::make_unique<Engine>(EngineSettings{.seed = 1, .dataDir = _dataDir, .headless = true});
  LocalPublisherSettings settings;
  settings.ads = ads;
  settings.dataDir = _dataDir;
  settings.remote = std::move(remote);
  settings.remoteReadyDelay = remoteReadyDelay;
  auto created = LocalPublisherServices::Create(*_engine, settings);
  // Taken before the move below empties the pointer; the engine owns the services from then on, so
  // this is valid only while the engine lives.
  _services = created.Value().get();
  _engine->AddService<PublisherServices>(std::move(created.Value()));
  ContentLoader::Loaded loaded = ContentLoader::Load(
      ContentLocation::FromFolder(std::filesystem::path(QR_SOURCE_DIR) / "tests/fixtures/content"));
  _content = std::make_shared<const ContentCatalogue>(std::move(loaded.catalogue));
  _engine->Scenes().Register("Empty", [](Scene&) {});
  (void)_engine->Scenes().LoadSceneNow("Empty");
}

MenuTestWorld::~MenuTestWorld() {
  // The engine goes before its data folder is deleted.
  _engine.reset();
  // With an error code, a failed deletion does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(_dataDir, ec);
}

void MenuTestWorld::CreateCatalogueAndProfile() {
  Scene& scene = _engine->Scenes().ActiveScene();
  scene.CreateGameObject("GameDatabase").AddComponent<GameDatabase>(*_content);
  scene.CreateGameObject("GameManager")
      .AddComponent<GameManager>(GameManager::Setup{.store = _content->store});
}

void MenuTestWorld::Frames(int count) {
  for (int i = 0; i < count; ++i)
    _engine->RunFrame(1.0 / 60.0);
}

}  // namespace qr::test
