/*
 * Builds a bare match scene in code, with empty objects standing where a full scene would have
 * models. RegisterTemplates gives the engine named builders for the stage layouts of two to four
 * answers, the competitors and their model, and lays the walkable floor. Build then creates the
 * match object, its managers and the player, and links them to each other by hand. The stage
 * manager receives layouts by template name only, so the templates have to be registered before a
 * stage is instantiated from those names.
 */
#include "app/AutoplayScene.h"

#include "contestants/AI.h"
#include "contestants/AIManager.h"
#include "contestants/AISpot.h"
#include "contestants/Ball.h"
#include "contestants/Player.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "match/AchievementManager.h"
#include "match/AnswerDoorAnimations.h"
#include "match/GameAnimations.h"
#include "match/GameStageManager.h"
#include "match/LogicManager.h"
#include "match/RoundWinningManager.h"
#include "match/Stage.h"
#include "match/StageWinningManager.h"
#include "match/TutoriaManager.h"

namespace qr {

namespace {

// The floor: x from -12 to 12, z from -12 to 14; the doors stand at z 12, the spots behind the
// player's start.
constexpr float kDoorZ = 12.0f;
// Four doors span x from -7.5 to 7.5, which keeps the widest layout inside the floor.
constexpr float kDoorSpacing = 5.0f;

// Both names build the same pawn, so in this scene the choice between them makes no visible
// difference.
const char* const kCompetitorTemplates[] = {"CompetitorBoy", "CompetitorGirl"};
// The one character model every contestant wears: an empty holder.
constexpr const char* kModelTemplate = "AutoplayModel";

GameObject& MakeCompetitor(Scene& scene, Transform* parent) {
  GameObject& pawn = scene.CreateGameObject("Competitor", parent);
  (void)pawn.AddComponent<NavMeshAgent>();
  (void)pawn.AddComponent<AI>();
  return pawn;
}

// Builds one stage whose per-answer lists run in parallel: index d means the same answer among the
// doors, balls, ball animators, buttons, hazard anchors and confetti. Each pass of the loop must
// append exactly one entry to every one of these lists, or the later answers would pair up with
// the wrong objects.
GameObject& MakeLayout(Scene& scene, Transform* parent, int answers) {
  GameObject& root = scene.CreateGameObject("Stage" + std::to_string(answers), parent);
  auto& winning = root.AddComponent<RoundWinningManager>();
  Stage& stage = root.AddComponent<Stage>();
  // Centres the row on x 0: three answers start at -5 and stand at -5, 0 and 5; two stand at -2.5
  // and 2.5.
  const float left = -0.5f * kDoorSpacing * static_cast<float>(answers - 1);
  for (int d = 0; d < answers; ++d) {
    const float x = left + kDoorSpacing * static_cast<float>(d);
    GameObject& door = scene.CreateGameObject("Door" + std::to_string(d), &root.transform());
    // Along z the ball stands at 12, the door one unit behind it at 13, and the hazard anchor at
    // 14, one unit below the floor.
    door.transform().SetLocalPosition({x, 0.0f, kDoorZ + 1.0f});
    Animator& doorAnimator = door.AddComponent<Animator>();
    // The animator gets parameters only, no clips; the names come from the constants of the
    // component that is added below.
    doorAnimator.AddBool(AnswerDoorAnimations::kIsOpen);
    doorAnimator.AddBool(AnswerDoorAnimations::kIsLift);
    doorAnimator.AddBool(AnswerDoorAnimations::kIsAnswerChosen);
    stage.answerDoors.emplace_back(door.AddComponent<AnswerDoorAnimations>());

    GameObject& ballObject = scene.CreateGameObject("Ball" + std::to_string(d), &root.transform());
    ballObject.SetLayer(Ball::kLayer);
    ballObject.transform().SetLocalPosition({x, 0.0f, kDoorZ});
    Animator& ballAnimator = ballObject.AddComponent<Animator>();
    ballAnimator.AddTrigger("IsSelected");
    Ball& ball = ballObject.AddComponent<Ball>();
    // Must equal the ball's position in ballsAnswers, because the door number is also the index
    // into that list.
    ball.ballIndex = d;
    stage.ballsAnswers.emplace_back(ball);
    stage.ballButtonsAnimatorsByIndex.emplace_back(ballAnimator);

    GameObject& button =
        scene.CreateGameObject("AnswerButton" + std::to_string(d), &root.transform());
    stage.answerButtons.emplace_back(button.AddComponent<Button>());
    GameObject& anchor =
        scene.CreateGameObject("HazardAnchor" + std::to_string(d), &root.transform());
    anchor.transform().SetLocalPosition({x, -1.0f, kDoorZ + 2.0f});
    stage.surpriseDoorObjectsTransforms.emplace_back(anchor);
    GameObject& confetti =
        scene.CreateGameObject("Confetti" + std::to_string(d), &root.transform());
    confetti.SetActive(false);
    winning.winningConfetties.emplace_back(confetti);
  }
  for (int s = 0; s < AutoplayScene::kSpotCount; ++s) {
    GameObject& spot = scene.CreateGameObject("AISpot" + std::to_string(s), &root.transform());
    // Seven spots to a row, three units apart, with further rows stepping back from z -6. Spot 9
    // falls in column 2 of row 1, at x -3 and z -9.
    const int column = s % 7;
    const int row = s / 7;
    spot.transform().SetLocalPosition(
        {-9.0f + 3.0f * static_cast<float>(column), 0.0f, -6.0f - 3.0f * static_cast<float>(row)});
    stage.aiSpots.emplace_back(spot.AddComponent<AISpot>());
  }
  GameObject& playerSpot = scene.CreateGameObject("PlayerSpot", &root.transform());
  playerSpot.transform().SetLocalPosition({0.0f, 0.0f, -2.0f});
  stage.playerSpot = playerSpot;
  return root;
}

}  // namespace

// Registration and Build both take the name from here, so the two cannot drift apart.
std::string AutoplayScene::LayoutTemplateName(int answers) {
  return "AutoplayStage" + std::to_string(answers);
}

void AutoplayScene::RegisterTemplates(Engine& engine) {
  TemplateLibrary& templates = engine.Templates();
  // The two-answer layout stands for the whole set: once it is registered, a repeated call returns
  // here and leaves the floor as it is too.
  if (templates.Has(LayoutTemplateName(2))) return;
  for (int answers = 2; answers <= 4; ++answers) {
    // The count is captured by value because the builder runs after this loop has ended.
    templates.Register(LayoutTemplateName(answers),
                       [answers](Scene& scene, Transform* parent) -> GameObject& {
                         return MakeLayout(scene, parent, answers);
                       });
  }
  for (const char* name : kCompetitorTemplates) {
    // A competitor template registered earlier under the same name is kept.
    if (!templates.Has(name)) templates.Register(name, MakeCompetitor);
  }
  if (!templates.Has(kModelTemplate)) {
    templates.Register(kModelTemplate, [](Scene& scene, Transform* parent) -> GameObject& {
      return scene.CreateGameObject(kModelTemplate, parent);
    });
  }
  NavMesh* mesh = engine.GetService<NavMesh>();
  // An already installed mesh is reused, and is built from this floor either way.
  if (!mesh) mesh = &NavMesh::Install(engine);
  NavMeshSource floor;
  floor.AddFloorRectangle(-12.0f, -14.0f, 12.0f, 15.0f);
  // A failed build is only logged; the templates stay registered and the match can still be set
  // up.
  if (Status built = mesh->Build(floor); !built) {
    LogWarn("autoplay: no walkable floor ({}); the contestants stand still",
            built.GetError().message);
  }
}

void AutoplayScene::Build(Scene& scene) {
  GameObject& match = scene.CreateGameObject("Match");
  Animator& stageAnimator = match.AddComponent<Animator>();
  stageAnimator.AddTrigger(GameAnimations::kIsAnswerRevealed);
  stageAnimator.AddBool(GameAnimations::kIsTimerAppears);
  stageAnimator.AddTrigger(GameAnimations::kIsTimerCoinsBagExpendText);
  stageAnimator.AddBool(GameAnimations::kIsTriviaHint);
  AIManager& aiManager = match.AddComponent<AIManager>();
  aiManager.modelsList = {kModelTemplate};
  auto& stageWinning = match.AddComponent<StageWinningManager>();
  GameAnimations& animations = match.AddComponent<GameAnimations>();
  // Found by the controller on its own object at creation.
  (void)match.AddComponent<TutoriaManager>();
  (void)match.AddComponent<AchievementManager>();
  // Has to stay below the two components above: added earlier, it would look for them before they
  // exist.
  LogicManager& logic = match.AddComponent<LogicManager>();
  aiManager.logicManager = logic;
  animations.logicManager = logic;
  logic.gameAnimations = animations;

  GameObject& screen = scene.CreateGameObject("PicturesScreen");
  screen.transform().SetPosition({0.0f, 8.0f, 20.0f});
  logic.picturesScreen = screen;

  GameObject& playerObject = scene.CreateGameObject("Player");
  (void)playerObject.AddComponent<NavMeshAgent>();
  Player& player = playerObject.AddComponent<Player>();
  logic.player = player;
  aiManager.player = player;

  GameStageManager& stageManager = match.AddComponent<GameStageManager>();
  stageManager.logicManager = logic;
  stageManager.aiManager = aiManager;
  stageManager.stageWinningManager = stageWinning;
  stageManager.player = player;
  stageManager.picturesScreen = screen;
  stageManager.gameAnimations = animations;
  // The range must match the one in RegisterTemplates. A layout's index is its answer count minus
  // two, so three answers sit at index 1.
  for (int answers = 2; answers <= 4; ++answers) {
    stageManager.stageTemplates.push_back(LayoutTemplateName(answers));
  }
  // Closes the loop between the two managers, each of which now refers to the other.
  logic.gameStageManager = stageManager;
}

}  // namespace qr
