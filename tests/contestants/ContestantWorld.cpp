/*
 * Builds a complete small match in one engine so that contestant tests run against real
 * components, with only the cues replaced by a recorder. The constructor works in dependency
 * order: services and templates, an active scene, the floor, the scene's objects, then the links
 * between them and last the player's identity. Tests then add competitors by hand or through the
 * manager, and advance time in fixed frames. The public pointers refer to objects that the engine
 * or its scene holds, so they must not be used after the world is gone.
 */
#include "ContestantWorld.h"

#include "contestants/CharacterModels.h"
#include "contestants/ContestantTemplates.h"
#include "data/ContentCatalogue.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "match/Changer.h"

namespace qr::test {

ContestantWorld::ContestantWorld(uint64_t seed, int spotCount)
    : engine(EngineSettings{.seed = seed}) {
  engine.AddService(std::make_unique<Screen>(720, 1280));
  mesh = &NavMesh::Install(engine);
  physics = &Physics::Install(engine);
  input = &Input::Install(engine);
  // The service is registered under its interface type, so the cast recovers the recorder for
  // tests to read; the engine owns it.
  cues = static_cast<RecordingCues*>(
      &engine.AddService<ContestantCues>(std::make_unique<RecordingCues>()));
  // Registration must come before the player is instantiated below and before MakeCompetitor is
  // used.
  ContestantTemplates::Register(engine.Templates());
  engine.Scenes().Register("Stage", [](Scene&) {});
  (void)engine.Scenes().LoadSceneNow("Stage");
  Scene& scene = engine.Scenes().ActiveScene();

  NavMeshSource floor;
  floor.AddFloorRectangle(0, 0, 40, 40);
  (void)mesh->Build(floor);

  GameObject& data = scene.CreateGameObject("GameDatabase");
  database = &data.AddComponent<GameDatabase>(ContentCatalogue{});
  // One of the 15 is the player, so a full crowd is 14 competitors.
  database->leagueCurrentCompetitorsLeft = 15;

  GameObject& camera = scene.CreateGameObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.transform().SetPosition({20, 14, -12});
  camera.transform().LookAt({20, 0, 30});
  camera.AddComponent<Camera>();

  screen = &scene.CreateGameObject("PicturesScreen");
  screen->transform().SetPosition({20, 8, -4});

  GameObject& stageObject = scene.CreateGameObject("Stage");
  stage = &stageObject.AddComponent<Stage>();
  // The balls stand at x = 8, 20 and 32. Position in the lists and ballIndex agree, so an answer
  // index can be used directly to find its ball.
  for (int i = 0; i < 3; ++i) {
    GameObject& ballObject = scene.CreateGameObject("Ball", &stageObject.transform());
    ballObject.SetLayer(Ball::kLayer);
    // On the ground, so a pawn sent to the ball's position arrives there.
    ballObject.transform().SetPosition({8.0f + 12.0f * static_cast<float>(i), 0.0f, 34.0f});
    auto& collider = ballObject.AddComponent<SphereCollider>();
    collider.SetRadius(1.5f);
    collider.SetCenter({0.0f, 0.5f, 0.0f});
    Ball& ball = ballObject.AddComponent<Ball>();
    ball.ballIndex = i;
    balls.push_back(&ball);
    stage->ballsAnswers.emplace_back(ball);
  }
  // Ten spots make a row: spot 13 stands at x = 4 + 2 * 3 = 10, z = 8 + 2 * 1 = 10. A count of
  // zero leaves the stage without spots.
  for (int i = 0; i < spotCount; ++i) {
    GameObject& spot = scene.CreateGameObject("AISpot", &stageObject.transform());
    spot.transform().SetPosition(
        {4.0f + 2.0f * static_cast<float>(i % 10), 0.0f, 8.0f + 2.0f * static_cast<float>(i / 10)});
    spots.push_back(&spot.AddComponent<AISpot>());
  }

  GameObject& match = scene.CreateGameObject("LogicManager");
  logic = &match.AddComponent<LogicManager>();
  manager = &match.AddComponent<AIManager>();
  stageManager = &match.AddComponent<GameStageManager>();
  logic->aiManager = manager;
  logic->currentStage = stage;
  logic->gameStageManager = stageManager;
  logic->changer = match.AddComponent<Changer>();
  logic->picturesScreen = *screen;
  logic->roundsAmount = 4;
  SetCorrectAnswerEveryRound(1);

  GameObject* playerObject = engine.Templates().Instantiate(ContestantTemplates::kPlayer, scene);
  playerObject->transform().SetPosition({20, 0, 4});
  player = playerObject->GetComponent<Player>();
  logic->player = player;
  manager->player = player;
  manager->modelsList = CharacterModels::TemplateNames();
  manager->colorsList = {{1, 0.8f, 0, 1}, {0.2f, 0.6f, 1, 1}, {1, 0.3f, 0.3f, 1}};
  manager->boyNames = {"Leo", "Max"};
  manager->girlNames = {"Mia", "Zoe"};
  manager->unisexNames = {"Sam"};
  std::vector<Ref<AISpot>> spotRefs(spots.begin(), spots.end());
  manager->UpdateAISpotsList(spotRefs);
  // This comes last because it takes the controller, the manager and the first entry of
  // modelsList, which must be filled by now.
  player->SetPawnIdentity(logic, manager, player, manager->modelsList[0], nullptr, {20, 0, 4},
                          "You", screen->transform().Position(), 0.002f, false, true, {1, 1, 0, 1},
                          true);
}

void ContestantWorld::RunFrames(int count) {
  for (int i = 0; i < count; ++i)
    engine.RunFrame(kFrame);
}

AI& ContestantWorld::MakeCompetitor(int spotIndex, int modelIndex, const glm::vec4& color) {
  Scene& scene = engine.Scenes().ActiveScene();
  GameObject* object = engine.Templates().Instantiate(ContestantTemplates::kBoy, scene);
  // The indices are not checked: spotIndex must be below the spot count and modelIndex below the
  // size of modelsList.
  AISpot& spot = *spots[static_cast<size_t>(spotIndex)];
  const glm::vec3 at = spot.transform().Position();
  object->transform().SetPosition(at);
  AI& ai = *object->GetComponent<AI>();
  // Marking the spot as taken matches the spot handed to the pawn below; without it the spot would
  // still count as free.
  spot.currentAIOccupying = ai;
  ai.SetPawnIdentity(logic, manager, player, manager->modelsList[static_cast<size_t>(modelIndex)],
                     &spot, at, "Bot", screen->transform().Position(), 0.0f, false, false, color,
                     true);
  // The manager's loops work on aiList, so a competitor that is not added here takes no part in
  // rounds or counts.
  manager->aiList.emplace_back(ai);
  return ai;
}

void ContestantWorld::SetCorrectAnswerEveryRound(int answer, int rounds) {
  // Both lists get one entry for each round. Answer 1 gives wrong answers {0, 2}; the default of
  // four rounds matches the roundsAmount set in the constructor.
  logic->correctAnswers.assign(static_cast<size_t>(rounds), answer);
  std::vector<int> wrong;
  for (int i = 0; i < 3; ++i) {
    if (i != answer) wrong.push_back(i);
  }
  logic->wrongAnswers.assign(static_cast<size_t>(rounds), wrong);
}

glm::vec3 ContestantWorld::BallPosition(int index) const {
  return balls[static_cast<size_t>(index)]->transform().Position();
}

}  // namespace qr::test
