// Renders the main menu, the store on each tab and the trophy shelf to PNG files, without a
// display (SDL's offscreen driver): menu_screenshots OUT_DIR DATA_DIR.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include <epoxy/gl.h>

#include "app/CommandLineOptions.h"
#include "app/GameServices.h"
#include "app/menuscenes/MenuScenes.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/window/Screenshot.h"
#include "engine/platform/window/Window.h"
#include "engine/render/InterfaceOverlay.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "menu/MainUI.h"

int main(int argc, char** argv) {
  using namespace qr;
  if (argc < 3) {
    std::cerr << "usage: menu_screenshots OUT_DIR DATA_DIR\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  CommandLineOptions options;
  options.dataDir = argv[2];
  std::filesystem::create_directories(options.dataDir);
  constexpr int kWidth = 720;
  constexpr int kHeight = 1280;

  Engine engine(EngineSettings{.seed = 1, .dataDir = options.dataDir, .headless = false});
  if (Status installed = InstallGameServices(engine, options); !installed) {
    LogError("{}", installed.GetError().message);
    return 1;
  }
  if (Status registered = MenuScenes::Register(engine, {}); !registered) {
    LogError("{}", registered.GetError().message);
    return 1;
  }
  WindowSettings settings;
  settings.hidden = true;
  settings.resizable = false;
  settings.vsync = false;
  auto window = Window::Create(settings);
  if (!window) {
    LogError("{}", window.GetError().message);
    return 1;
  }
  Renderer renderer;
  if (Status ready = renderer.Initialize(); !ready) return 1;
  RenderTarget target(kWidth, kHeight);
  engine.AddService(std::make_unique<Screen>(kWidth, kHeight));
  engine.AddService(std::make_unique<InterfaceOverlay>());
  Input::Install(engine);

  const auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      engine.RunFrame(1.0 / 60.0);
      renderer.RenderEngineFrame(engine, kWidth, kHeight, target.Framebuffer());
    }
  };
  const auto shot = [&](const std::string& name) {
    const Status written = WritePng(out / name, kWidth, kHeight,
                                    ReadFramebufferPixels(target.Framebuffer(), kWidth, kHeight));
    if (!written) LogError("{}", written.GetError().message);
  };
  const auto menu = [&](const std::function<void(MainUI&)>& act) {
    if (MainUI* ui = engine.FindObjectOfType<MainUI>()) act(*ui);
  };

  // A returning player: past the tutorial, named, with coins, three stages into the league.
  if (!engine.Scenes().LoadSceneNow("MainMenu")) return 1;
  run(2);
  if (GameManager* profile = GameManager::Instance()) {
    profile->UpdatePlayerIsFirstLoad(false);
    profile->UpdateIsPlayerNameAlreadyChanged(true);
    profile->UpdatePlayerName("Robin");
    if (profile->GetCoins() < 480) profile->AddPlayerCoins(480 - profile->GetCoins());
    profile->AddPlayerStars(profile->GetStars() < 12 ? 12 - profile->GetStars() : 0);
    profile->UpdatePlayerCompletedStageIndex(2);
    if (GameDatabase* database = GameDatabase::Instance()) database->InitializeLeagueFromSave(2, 1);
    profile->UpdateIsStoreNotificationButton(true);
    profile->UpdatePlayerCollectionList(0);
  }
  if (!engine.Scenes().LoadSceneNow("MainMenu")) return 1;
  run(150);
  shot("menu.png");
  menu([](MainUI& ui) { ui.OnNewStoreButton(); });
  run(60);
  shot("store-models.png");
  menu([](MainUI& ui) { ui.OnColorsStoreButton(); });
  run(40);
  shot("store-colors.png");
  menu([](MainUI& ui) { ui.OnAnimationsStoreButton(); });
  run(40);
  shot("store-walks.png");
  menu([](MainUI& ui) { ui.OnReturnFromStoreButton(); });
  run(40);
  menu([](MainUI& ui) { ui.OnCollectionButton(); });
  run(40);
  shot("collection.png");
  if (engine.Scenes().LoadSceneNow("LoadingScene")) {
    for (int i = 0; i < 10; ++i) {
      engine.RunFrame(1.0 / 60.0);
      renderer.RenderEngineFrame(engine, kWidth, kHeight, target.Framebuffer());
    }
    shot("loading.png");
  }
  std::cout << "screenshots in " << out.string() << "\n";
  return 0;
}
