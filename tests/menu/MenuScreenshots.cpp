// Renders the main menu and every one of its panels to PNG files, without a display (SDL's
// offscreen driver): menu_screenshots OUT_DIR DATA_DIR [TEXT_SIZE], DATA_DIR a new (or empty)
// folder, TEXT_SIZE the player's text size in percent (100, 125 or 150; 100 when not given). Panels
// are opened by tapping their buttons through the event system, as a thumb would, so a control
// hidden under another one shows up as a missing screenshot step ("tap: ... not found" or nothing
// opening).
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include <epoxy/gl.h>

#include "app/CommandLineOptions.h"
#include "app/GameServices.h"
#include "app/OffscreenView.h"
#include "app/menuscenes/MenuScenes.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/window/Screenshot.h"
#include "engine/platform/window/Window.h"
#include "engine/render/InterfaceOverlay.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "hud/ThemePicturesDisplay.h"
#include "menu/MainUI.h"
#include "menu/StoreManager.h"

int main(int argc, char** argv) {
  using namespace qr;
  if (argc < 3) {
    std::cerr << "usage: menu_screenshots OUT_DIR DATA_DIR [TEXT_SIZE]\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  CommandLineOptions options;
  options.dataDir = argv[2];
  const int textSize = argc > 3 ? std::atoi(argv[3]) : 100;
  options.textSize = textSize;
  // The shots start from a new profile; an existing one is never overwritten.
  if (std::filesystem::exists(options.dataDir) && !std::filesystem::is_empty(options.dataDir)) {
    std::cerr << "menu_screenshots: DATA_DIR " << options.dataDir.string()
              << " is not empty; give a new folder\n";
    return 2;
  }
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
  auto opened = OffscreenView::Open(engine, kWidth, kHeight);
  if (!opened) {
    LogError("{}", opened.GetError().message);
    return 1;
  }
  OffscreenView& view = *opened.Value();

  const auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      engine.RunFrame(1.0 / 60.0);
      view.Render(engine);
    }
  };
  const auto shot = [&](const std::string& name) {
    const Status written = WritePng(out / name, kWidth, kHeight, view.ReadPixels());
    if (!written) LogError("{}", written.GetError().message);
  };
  const auto menu = [&](const std::function<void(MainUI&)>& act) {
    if (MainUI* ui = engine.FindObjectOfType<MainUI>()) act(*ui);
  };
  // A tap on the middle of the named object, through the event system.
  const auto tap = [&](const std::string& name) {
    GameObject* object = engine.Scenes().ActiveScene().Find(name);
    RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr) {
      std::cerr << "tap: " << name << " not found\n";
      return;
    }
    const glm::vec2 at = rect->ScreenRect().Center();
    EventSystem::Of(engine).HandlePointer(at, PointerPhase::Began);
    run(2);
    EventSystem::Of(engine).HandlePointer(at, PointerPhase::Ended);
    run(2);
  };
  const auto profile = [] { return GameManager::Instance(); };

  // ---- A new player: past the tutorial, not named yet, no coins, survival still locked.
  if (!engine.Scenes().LoadSceneNow("MainMenu")) return 1;
  run(2);
  if (GameManager* p = profile()) p->UpdatePlayerIsFirstLoad(false);
  if (!engine.Scenes().LoadSceneNow("MainMenu")) return 1;
  run(150);
  shot("new-name.png");
  menu([](MainUI& ui) { ui.OnNameChanged("Robin"); });
  run(40);
  shot("new-menu.png");

  // ---- A returning player: named, with coins, three stages into the second league.
  if (GameManager* p = profile()) {
    p->UpdateIsPlayerNameAlreadyChanged(true);
    p->UpdatePlayerName("Robin");
    if (p->GetCoins() < 480) p->AddPlayerCoins(480 - p->GetCoins());
    p->AddPlayerStars(p->GetStars() < 12 ? 12 - p->GetStars() : 0);
    p->UpdatePlayerLeagueType(2);
    p->UpdatePlayerCompletedStageIndex(2);
    if (GameDatabase* database = GameDatabase::Instance()) database->InitializeLeagueFromSave(2, 2);
    p->UpdateIsStoreNotificationButton(true);
    p->UpdateIsCollectionNotificationButton(true);
    p->UpdateIsSurvivalNotificationButton(true);
    p->UpdatePlayerCollectionList(0);
    p->UpdatePlayerColorList(2);
  }
  if (!engine.Scenes().LoadSceneNow("MainMenu")) return 1;
  run(150);
  shot("menu.png");
  tap("StoreButton");
  run(60);
  shot("store-models.png");
  tap("TabCOLORS");
  run(40);
  shot("store-colors.png");
  tap("TabWALKS");
  run(40);
  shot("store-walks.png");
  // Each walk of the store as its preview plays it, caught in its flourish where it has one.
  for (int walk = 0; walk < 12; ++walk) {
    menu([walk](MainUI& ui) {
      if (ui.storeManager)
        ui.storeManager->OnSelectButton(
            StoreItemStruct{Enums::StoreItemTypes::Animation, 0, walk, "walk"});
    });
    run(84);  // 1.4 s: the run, then the flourish starts
    shot("store-walk-" + std::string(walk < 10 ? "0" : "") + std::to_string(walk) + ".png");
  }
  tap("BackFromStore");
  run(40);
  shot("menu-after-store.png");
  // A second visit: the video buttons are live again.
  tap("StoreButton");
  run(60);
  shot("store-second-visit-models.png");
  tap("TabCOLORS");
  run(40);
  shot("store-second-visit-colors.png");
  tap("BackFromStore");
  run(40);
  tap("CollectionButton");
  run(40);
  shot("collection.png");
  tap("CollectionSlot");
  run(20);
  shot("collection-showoff.png");
  tap("Showoff");
  tap("CloseCollection");
  run(20);
  tap("SurvivalButton");
  run(30);
  shot("survival.png");
  tap("CloseSurvival");
  run(20);
  tap("SettingsButton");
  run(30);
  shot("settings.png");
  // The largest text size, chosen on the panel itself, then the menu under it at that size.
  tap("TextSize150");
  tap("CalmMotionSwitch");
  run(10);
  shot("settings-150.png");
  tap("CloseSettings");
  run(20);
  shot("menu-150.png");
  tap("SettingsButton");
  run(20);
  tap("TextSize" + std::to_string(textSize));
  tap("CalmMotionSwitch");
  tap("CloseSettings");
  run(20);
  shot("menu-after-panels.png");

  // ---- A league just finished: the previous league's full row, then the change.
  if (GameManager* p = profile()) p->UpdateIsJustFinishedLeague(true);
  if (!engine.Scenes().LoadSceneNow("MainMenu")) return 1;
  run(30);
  shot("league-finished-ribbon.png");
  run(60);
  shot("league-finished.png");  // the old trophy, before the swap
  run(110);
  shot("league-trophy-popping.png");
  run(100);
  shot("league-changed.png");

  // ---- The theme pictures announcement the win panels show, on a dark backdrop.
  engine.Scenes().Register("ThemesPreview", [](Scene& scene) {
    GameObject& canvasObject = scene.CreateGameObject("Canvas");
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.SetReferenceResolution({720.0f, 1280.0f});
    canvas.SetMatchWidthOrHeight(0.5f);
    GameObject& back = scene.CreateGameObject("Back", &canvasObject.transform());
    back.AddComponent<RectTransform>().Stretch();
    back.AddComponent<Image>().SetColor({0.10f, 0.12f, 0.30f, 1.0f});
  });
  const char* themes[] = {"themes/beach.png", "themes/desert.png", "themes/lava.png"};
  for (int count : {1, 3}) {
    if (!engine.Scenes().LoadSceneNow("ThemesPreview")) break;
    Scene& scene = engine.Scenes().ActiveScene();
    GameObject* canvas = scene.Find("Canvas");
    GameObject* made = engine.Templates().Instantiate(ThemePicturesDisplay::kTemplate, scene,
                                                      &canvas->transform());
    if (made == nullptr) break;
    if (auto* rect = made->GetComponent<RectTransform>())
      rect->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {700.0f, 240.0f});
    std::vector<std::shared_ptr<Texture>> pictures;
    for (int i = 0; i < count; ++i)
      pictures.push_back(Texture::Solid(themes[i], 4, 4, 60 + 60 * i, 160, 220 - 50 * i));
    if (auto* display = made->GetComponent<ThemePicturesDisplay>())
      display->SetThemesImagesSprites(pictures);
    run(60);
    shot("themes-" + std::to_string(count) + ".png");
  }

  if (engine.Scenes().LoadSceneNow("LoadingScene")) {
    run(10);
    shot("loading.png");
  }
  std::cout << "screenshots in " << out.string() << "\n";
  return 0;
}
