/*
 * Runs the game's profile code from the command line, to print a profile as JSON or to reset it.
 * Both commands build a ProfileWorld, which loads the content and creates the GameDatabase and
 * GameManager in a headless engine, and then work on its GameManager. Show opens the files
 * read-only; reset opens them for writing and afterwards checks each file. The exit status comes
 * from the state the GameManager keeps for each save file.
 */
#include "data/ProfileCommands.h"

#include <nlohmann/json.hpp>

#include "data/ContentLoader.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"

namespace qr {

namespace {

// A headless engine with the two data singletons, as the game holds them after start-up.
class ProfileWorld {
 public:
  ProfileWorld(const std::filesystem::path& dataDir,
               const std::optional<std::filesystem::path>& contentDir, bool readOnly)
      : _engine(EngineSettings{.seed = 1, .dataDir = dataDir, .headless = true}) {
    // Content faults only give a warning, because the profile can still be read with a partly
    // loaded catalogue.
    ContentLoader::Loaded content = ContentLoader::Load(ContentLocation::Resolve(contentDir));
    if (HasErrors(content.findings)) {
      LogWarn(
          "data: the content has faults (see `quizrace content check`); the profile is "
          "read with what could be loaded");
    }
    // The scene's set-up function is empty: the scene is there only to hold the two objects added
    // below.
    _engine.Scenes().Register("Profile", [](Scene&) {});
    (void)_engine.Scenes().LoadSceneNow("Profile");
    Scene& scene = _engine.Scenes().ActiveScene();
    scene.CreateGameObject("GameDatabase").AddComponent<GameDatabase>(content.catalogue);
    GameManager::Setup setup{
        .store = content.catalogue.store, .dataDir = dataDir, .readOnlyFiles = readOnly};
    _profile = &scene.CreateGameObject("GameManager").AddComponent<GameManager>(std::move(setup));
  }

  [[nodiscard]] GameManager& Profile() { return *_profile; }

 private:
  // The engine's scene holds the GameManager that _profile points to, so a reference from
  // Profile() must not outlive this world.
  Engine _engine;
  GameManager* _profile = nullptr;
};

template <class T>
nlohmann::ordered_json Array(const std::vector<T>& values) {
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const T& value : values)
    array.push_back(static_cast<T>(value));
  return array;
}

// Iterating a std::vector<bool> does not give references to real bools; the bool loop variable
// turns each element into a plain value for the JSON.
nlohmann::ordered_json Flags(const std::vector<bool>& values) {
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (bool value : values)
    array.push_back(value);
  return array;
}

}  // namespace

nlohmann::ordered_json ProfileToJson(const GameManager& p) {
  const glm::u8vec4 color = p.GetCurrentColor();
  // An ordered_json keeps its keys in the order they are added, so the order of the assignments
  // below is the order of the output.
  nlohmann::ordered_json json;
  json["coins"] = p.GetCoins();
  json["stars"] = p.GetStars();
  json["completedStageIndex"] = p.GetCompletedStage();
  json["leagueIndex"] = p.LeagueIndex();
  json["bonusIndex"] = p.GetCurrentBonusIndex();
  json["characterCurrentColorIndex"] = p.GetCurrentColorIndex();
  // The four colour bytes become an array of numbers from 0 to 255; opaque white is [255, 255,
  // 255, 255].
  json["characterCurrentColor"] = {color.r, color.g, color.b, color.a};
  json["characterOwnedColors"] = Flags(p.GetOwnedColors());
  json["characterCurrentWalkAnimIndex"] = p.GetCurrentWalkAnimIndex();
  json["characterOwnedWalkAnims"] = Flags(p.GetOwnedWalkAnims());
  json["characterCurrentModelIndex"] = p.GetCurrentModelIndex();
  json["characterOwnedModels"] = Flags(p.GetOwnedModels());
  json["currentLeagueSavedIndexes"] = Array(p.GetCurrentLeagueIndexes());
  json["characterOwnedCollections"] = Flags(p.GetOwnedCollections());
  json["isFirstLoad"] = p.GetIsFirstLoad();
  json["isNameAlreadyChanged"] = p.GetIsNameAlreadyChanged();
  json["playerName"] = p.GetPlayerName();
  json["isSound"] = p.GetisSoundActive();
  json["freeModelPercentage"] = p.GetFreeModelPercentage();
  json["lastMissionID"] = p.GetLastMissionID();
  json["finishedGameAmount"] = p.GetFinishedGameAmount();
  json["isJustFinishedLeague"] = p.GetIsJustFinishedLeague();
  json["isStoreNotificationButton"] = p.GetIsStoreNotificationButton();
  json["isCollectionNotificationButton"] = p.GetIsCollectionNotificationButton();
  json["isSurvivalNotificationButton"] = p.GetIsSurvivalNotificationButton();
  return json;
}

int RunProfileShow(const std::filesystem::path& dataDir, std::ostream& out,
                   const std::optional<std::filesystem::path>& contentDir) {
  ProfileWorld world(dataDir, contentDir, /*readOnly=*/true);
  out << ProfileToJson(world.Profile()).dump(2) << "\n";
  // A file that did not read is shown as the first-start values it would be replaced with; the
  // log has said why, and the exit status says it too.
  const GameManager& profile = world.Profile();
  return profile.StartedAfresh(SaveFileStore::File::Progress) ||
                 profile.StartedAfresh(SaveFileStore::File::Cosmetics)
             ? 1
             : 0;
}

int RunProfileReset(const std::filesystem::path& dataDir, std::ostream& out,
                    const std::optional<std::filesystem::path>& contentDir) {
  ProfileWorld world(dataDir, contentDir, /*readOnly=*/false);
  GameManager& profile = world.Profile();
  // Set before the reset, so that a main menu load asked for through this hook does nothing; this
  // world registers no scene but "Profile".
  profile.mainMenuLoader = [] {};
  // No frame is running here, so GameManager::Write flushes at once instead of waiting for the
  // frame's end, and the loop below can already see the outcome.
  profile.ResetSavedData();
  int status = 0;
  // The files are judged separately: a failure of one sets the status to 1, and the other is still
  // checked and reported.
  for (auto file : {SaveFileStore::File::Progress, SaveFileStore::File::Cosmetics}) {
    const auto path = profile.Files().PathOf(file);
    // A file that could not be deleted or written still holds the old profile (or nothing).
    if (const std::string& error = profile.SaveError(file); !error.empty()) {
      // The text is the one left by NoteSaveFailure or HoldSaving; a successful write clears it in
      // NoteWritten.
      out << "could not reset " << path.string() << ": " << error << "\n";
      status = 1;
    } else if (Result<SaveData> read = profile.Files().Read(file); !read) {
      // Even without a recorded error the file is read back from disk, so "reset" is printed only
      // for a file that reads.
      out << "could not reset " << path.string() << ": " << read.GetError().message << "\n";
      status = 1;
    } else {
      out << "reset " << path.string() << "\n";
    }
  }
  return status;
}

}  // namespace qr
