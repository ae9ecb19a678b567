/*
 * Loads the game scene settings and registers one scene factory for each theme. RegisterGameScenes
 * reads the stage file and a theme file for each SceneThemeTypes value, and touches the engine
 * only after all of them have loaded, so an error leaves nothing half registered. When a scene is
 * built, its factory first calls EnsureKeptManagers, which creates the managers only if no
 * GameDatabase exists yet, and then passes the settings to GameSceneBuilder. The factories share
 * one StandaloneContent, so the content is read at most once, and not at all when the managers are
 * already there.
 */
#include "app/scenes/GameScenes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/scenes/GameSceneBuilder.h"
#include "app/scenes/StageLayoutTemplates.h"
#include "data/ContentLoader.h"
#include "data/ContentLocation.h"
#include "data/Enums.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"
#include "services/ABTestManager.h"
#include "services/FirebaseEventsManager.h"
#include "services/PublisherServices.h"

namespace qr {

namespace {

// The content a game scene reads when it is started on its own (from the command line), with
// no loading scene before it to create the kept managers; read on first use.
struct StandaloneContent {
  std::shared_ptr<const ContentCatalogue> catalogue;

  // Loads on the first call and keeps the result; the returned reference is good while `catalogue`
  // holds it.
  const ContentCatalogue& Get() {
    if (!catalogue) {
      ContentLoader::Loaded loaded = ContentLoader::Load(ContentLocation::Default());
      // Errors in the content are logged as warnings and do not stop the scene, which starts with
      // whatever was read.
      for (const ContentFinding& finding : loaded.findings) {
        if (finding.severity == ContentFinding::Severity::Error) {
          LogWarn("content: {}", finding.Format());
        }
      }
      catalogue = std::make_shared<const ContentCatalogue>(std::move(loaded.catalogue));
    }
    return *catalogue;
  }
};

Enums::ModesTypes ModeOfTheme(Enums::SceneThemeTypes theme) {
  switch (theme) {
    case Enums::SceneThemeTypes::Tutorial:
      return Enums::ModesTypes::TutorialMode;
    case Enums::SceneThemeTypes::Bonus:
      return Enums::ModesTypes::BonusMode;
    default:
      return Enums::ModesTypes::LeaguesMode;
  }
}

// The kept managers as the loading scene and the main menu leave them, made only when the game
// scene is the first scene of the run. Returns the picture library the content was read with.
std::shared_ptr<PictureLibrary> EnsureKeptManagers(Scene& scene, StandaloneContent& content,
                                                   Enums::SceneThemeTypes theme) {
  if (const GameDatabase* database = GameDatabase::Instance()) {
    if (database->Pictures()) return database->Pictures();
    // This path never triggers a load: it uses the catalogue if an earlier standalone start read
    // one, and otherwise returns null.
    return content.catalogue ? content.catalogue->pictures : nullptr;
  }
  Engine& engine = scene.GetEngine();
  const ContentCatalogue& catalogue = content.Get();
  GameObject& kept = scene.CreateGameObject("KeptManagers");
  engine.Scenes().DontDestroyOnLoad(kept);
  // The flags must be pulled before GameDatabase is added, since it receives their values in its
  // constructor arguments. Without PublisherServices they stay as the component set them.
  ABTestManager& flags = kept.AddComponent<ABTestManager>();
  if (const auto* services = engine.GetService<PublisherServices>()) {
    flags.PullAndSetABTestValues(*services);
  }
  auto& database = kept.AddComponent<GameDatabase>(
      catalogue, GameDatabase::RemoteFlags{.freeBonus = flags.freeBonus,
                                           .triviaOnTwo = flags.triviaOnTwo,
                                           .triviaOnThree = flags.triviaOnThree,
                                           .tutorialWithTrivia = flags.tutorialWithTrivia,
                                           .sidesReveal = flags.sidesReveal});
  auto& profile = kept.AddComponent<GameManager>(GameManager::Setup{.store = catalogue.store});
  // The instance is looked up at each level-up, because the events manager is added only after
  // this line.
  profile.levelUpReporter = [](int level) {
    if (FirebaseEventsManager* events = FirebaseEventsManager::Instance()) events->LevelUp(level);
  };
  (void)kept.AddComponent<FirebaseEventsManager>();
  database.SetCurrentModeType(ModeOfTheme(theme));
  return catalogue.pictures;
}

}  // namespace

std::filesystem::path DefaultScenesFolder() {
  return ContentLocation::Default().tablesDir.parent_path() / "scenes";
}

Status RegisterGameScenes(Engine& engine) {
  return RegisterGameScenes(engine, DefaultScenesFolder());
}

Status RegisterGameScenes(Engine& engine, const std::filesystem::path& scenesDir) {
  auto stage = LoadStageSettings(scenesDir / "game-stage.json");
  if (!stage) return stage.GetError();
  std::vector<ThemeSettings> themes;
  for (int i = 0; i < EnumCount<Enums::SceneThemeTypes>(); ++i) {
    const auto theme = static_cast<Enums::SceneThemeTypes>(i);
    const std::string name = "GameScene" + std::string(EnumName(theme));
    const std::filesystem::path file = scenesDir / (name + ".json");
    auto settings = LoadThemeSettings(file);
    if (!settings) return settings.GetError();
    // A file must name its own scene and theme, so a theme copied to another file name unedited is
    // refused.
    if (settings->scene != name || settings->theme != theme) {
      return Error{"scenes: " + file.string() + ": scene, theme: must name " + name};
    }
    themes.push_back(std::move(settings).Value());
  }
  StageLayoutTemplates::Register(engine.Templates(), stage.Value());
  // Shared by the builders' copies (std::function copies its target).
  auto content = std::make_shared<StandaloneContent>();
  for (ThemeSettings& theme : themes) {
    // Copied first, because `theme` is moved into the lambda in the same call that needs the name.
    const std::string name = theme.scene;
    engine.Scenes().Register(name, [content, stageSettings = stage.Value(),
                                    theme = std::move(theme)](Scene& scene) {
      // The managers must exist before Build runs, so this call stays first.
      std::shared_ptr<PictureLibrary> pictures = EnsureKeptManagers(scene, *content, theme.theme);
      GameSceneBuilder::Build(scene, stageSettings, theme, std::move(pictures));
    });
  }
  return Done{};
}

}  // namespace qr
