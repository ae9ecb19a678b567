/*
 * Supplies what the data tests run on: a temporary folder, generated tables and an engine holding
 * the database and the manager. MakeCatalogue calls MakeTable for each league and variant, and the
 * names it generates carry the table's tag and the round's index. A test can therefore compare
 * QueueNames with Names and see both the source and the order of the queued rounds. DataWorld puts
 * the pieces together and can be built twice on one folder to imitate a restart.
 */
#include "DataTestSupport.h"

#include <random>

#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"

namespace qr::test {

TempDir::TempDir() {
  std::random_device device;
  // Two random draws go into the name to keep test processes that run at the same time apart.
  _path = std::filesystem::temp_directory_path() /
          ("qr-data-test-" + std::to_string(device()) + std::to_string(device()));
  std::filesystem::create_directories(_path);
}

TempDir::~TempDir() {
  // The error-code overloads keep the destructor from throwing when the clean-up fails.
  std::error_code ec;
  // Owner permissions are added back first, since entries of a folder without write permission
  // could not be deleted.
  std::filesystem::permissions(_path, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(_path, ec);
}

std::filesystem::path FixtureContentDir() {
  return std::filesystem::path(QR_SOURCE_DIR) / "tests/fixtures/content";
}

// The number of rounds and the stage list are independent, so a caller can ask for a table that is
// too short or too long for its stages.
LeagueStruct MakeTable(const std::string& tag, int pictures, std::vector<int> stages,
                       int answersAmount, int minCompetitors, int maxCompetitors) {
  LeagueStruct table;
  table.answersAmount = answersAmount;
  table.minCompetitors = minCompetitors;
  table.maxCompetitors = maxCompetitors;
  for (size_t s = 0; s < stages.size(); ++s) {
    table.stagesAmountWithRounds.push_back(stages[s]);
    // Themes repeat after seven stages: stage index 7 gets theme 0 again.
    table.themeTypesByStagesCount.push_back(static_cast<Enums::SceneThemeTypes>(s % 7));
  }
  for (int i = 0; i < pictures; ++i) {
    const std::string name = tag + "-p" + std::to_string(i);
    table.questionsTypes.push_back(Enums::QuestionTypes::ZoomOut);
    table.roundsQuestions.push_back("");
    table.roundsAnswers.push_back("");
    table.roundsResults.push_back("");
    // Even rounds are Painted and odd ones None; the side reveal test relies on this alternation.
    table.revealTypes.push_back(i % 2 == 0 ? Enums::RevealTypes::Painted
                                           : Enums::RevealTypes::None);
    table.revealStartTimes.push_back(0.5f);
    table.zoomInMaterials.push_back(std::make_shared<Material>("Picture", name));
    table.zoomOutMaterials.push_back(std::make_shared<Material>("Picture", name + "-full"));
    // Four answers are filled in even for tables that use two or three, which keeps the lists
    // parallel. Round 13 of "newbie" gets "newbie-a13-1" to "newbie-a13-4".
    table.answer1.push_back(tag + "-a" + std::to_string(i) + "-1");
    table.answer2.push_back(tag + "-a" + std::to_string(i) + "-2");
    table.answer3.push_back(tag + "-a" + std::to_string(i) + "-3");
    table.answer4.push_back(tag + "-a" + std::to_string(i) + "-4");
  }
  return table;
}

ContentCatalogue MakeCatalogue() {
  ContentCatalogue c;
  const char* tags[] = {"none", "newbie", "competent", "skilled", "expert", "master", "grand"};
  for (int l = 0; l < ContentCatalogue::kLeagueCount; ++l) {
    std::vector<int> stages = l == 1   ? std::vector<int>{4, 4, 4, 4, 4}
                              : l == 2 ? std::vector<int>{4, 4, 4}
                                       : std::vector<int>{3, 3};
    // The rounds are summed from the stages, so each table fits its stages exactly: 20 for league
    // 1, 12 for league 2 and 6 for the later ones.
    int pictures = 0;
    for (int s : stages)
      pictures += s;
    // League 0 keeps its two stages but gets no rounds.
    if (l == 0) pictures = 0;
    const auto i = static_cast<size_t>(l);
    c.leagues1[i] = MakeTable(tags[l], pictures, stages);
    c.leagues2[i] = MakeTable(std::string("v2-") + tags[l], pictures, stages);
    c.leagues3[i] = MakeTable(std::string("v3-") + tags[l], pictures, stages);
  }
  c.tutorialModeStruct = MakeTable("tutorial", 3, {3}, 2, 1, 1);
  c.tutorialModeWithTriviaStruct = MakeTable("tutorial-trivia", 3, {3}, 2, 1, 1);
  // Equal minimum and maximum leave the drawn crowd no choice, so tests can count on 10000.
  c.survivalWorldPlacesStruct = MakeTable("survival", 6, {6}, 4, 10000, 10000);
  c.bonusModeStruct = MakeTable("bonus", 4, {2, 2}, 2, 1, 1);
  return c;
}

DataWorld::DataWorld(ContentCatalogue content, const std::filesystem::path& dataDir,
                     std::optional<GameDatabase::RemoteFlags> flags, uint64_t seed)
    : _engine(EngineSettings{.seed = seed, .dataDir = dataDir, .headless = true}) {
  // The scene is registered with an empty builder, so the two objects added below are all that
  // this constructor puts into it. The pointers kept here do not own the components.
  _engine.Scenes().Register("Main", [](Scene&) {});
  (void)_engine.Scenes().LoadSceneNow("Main");
  Scene& scene = _engine.Scenes().ActiveScene();
  _db = &scene.CreateGameObject("GameDatabase").AddComponent<GameDatabase>(content, flags);
  GameManager::Setup setup{.store = content.store, .dataDir = {}, .readOnlyFiles = false};
  _gm = &scene.CreateGameObject("GameManager").AddComponent<GameManager>(std::move(setup));
}

std::vector<std::string> DataWorld::QueueNames() const {
  std::vector<std::string> names;
  for (const auto& material : _db->updatedLeagueZoomInMaterials)
    names.push_back(material->Name());
  return names;
}

// The end is exclusive: from 10 to 13 gives p10, p11 and p12.
std::vector<std::string> Names(const std::string& tag, int from, int to) {
  std::vector<std::string> names;
  for (int i = from; i < to; ++i)
    names.push_back(tag + "-p" + std::to_string(i));
  return names;
}

// Each index must lie in 0 to count - 1, because the element access is unchecked.
std::vector<bool> Flags(std::initializer_list<int> on, int count) {
  std::vector<bool> flags(static_cast<size_t>(count), false);
  for (int i : on)
    flags[static_cast<size_t>(i)] = true;
  return flags;
}

}  // namespace qr::test
