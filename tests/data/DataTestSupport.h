#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ContentCatalogue.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"

namespace qr::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  [[nodiscard]] const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

[[nodiscard]] std::filesystem::path FixtureContentDir();

// `count` owned-item flags with those at the indices `on` set, as the profile stores them.
[[nodiscard]] std::vector<bool> Flags(std::initializer_list<int> on, int count);

// A table of `pictures` rounds named "<tag>-p<i>" (material names), answers "<tag>-a<i>-<k>".
[[nodiscard]] LeagueStruct MakeTable(const std::string& tag, int pictures, std::vector<int> stages,
                                     int answersAmount = 3, int minCompetitors = 10,
                                     int maxCompetitors = 20);

// Leagues: newbie 5 stages x 4 rounds, competent 3 x 4, the rest 2 x 3; tutorial 1 x 3; survival
// one run of 6 from 10000 competitors; bonus 2 x 2. Variant 2 and 3 tables are tagged "v2-...".
[[nodiscard]] ContentCatalogue MakeCatalogue();

// An engine with the two data singletons made in start-up order.
class DataWorld {
 public:
  DataWorld(ContentCatalogue content, const std::filesystem::path& dataDir,
            std::optional<GameDatabase::RemoteFlags> flags = std::nullopt, uint64_t seed = 1);

  [[nodiscard]] GameDatabase& Db() { return *_db; }
  [[nodiscard]] GameManager& Gm() { return *_gm; }
  [[nodiscard]] Engine& GetEngine() { return _engine; }
  // Material names of the queue, head first.
  [[nodiscard]] std::vector<std::string> QueueNames() const;

 private:
  Engine _engine;
  GameDatabase* _db = nullptr;
  GameManager* _gm = nullptr;
};

[[nodiscard]] std::vector<std::string> Names(const std::string& tag, int from, int to);

}  // namespace qr::test
