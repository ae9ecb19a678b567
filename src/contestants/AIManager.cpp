/*
 * Runs the computer crowd from its entry to its end pose. CreateAIs fills aiList from shuffled
 * spots and opens round 1. Between rounds, LoopListForAIsAboutToFall drops the wrong ones, and
 * RecreateMissingAIsByCompetitorsLeft refills the gaps and hands over to
 * LoopListForAIsContinueToNextRound, which starts the next choice. The round methods go through
 * ActiveAIs, so a fallen pawn may stay in aiList without taking part. The timed methods are
 * coroutines: the scene can change during a wait, so they look up pawns, spots and the stage again
 * afterwards.
 */
#include "contestants/AIManager.h"

#include <algorithm>
#include <cmath>

#include "contestants/AI.h"
#include "contestants/AISpot.h"
#include "contestants/AnswerChoice.h"
#include "contestants/Ball.h"
#include "contestants/CompetitorNameGenerator.h"
#include "contestants/ContestantCues.h"
#include "contestants/CrowdPlan.h"
#include "contestants/Player.h"
#include "data/GameDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/sequence/Wait.h"
#include "match/Changer.h"
#include "match/GameStageManager.h"
#include "match/LogicManager.h"
#include "match/PlayerAccess.h"
#include "match/Stage.h"

namespace qr {

namespace {

// Base pay for one fallen competitor, before the reveal rounds' multiplier.
constexpr int kCoinsPerFallenCompetitor = 10;

// Seconds between two competitors entering the stage.
float EntryPause(Random& random) {
  return random.Range(0.15f, 0.2f);
}

// Returns -1 when there is no database or the mode has no count; both callers turn a negative
// count into zero competitors to create.
int CompetitorCount(const LogicManager& logic) {
  const GameDatabase* database = GameDatabase::Instance();
  if (!database) return -1;
  return CrowdPlan::CompetitorCountOfMode(*database, logic.currentModeType).value_or(-1);
}

}  // namespace

// A logicManager that is already set is kept; otherwise the one on the same object is taken.
void AIManager::Awake() {
  if (!logicManager) logicManager = gameObject().GetComponent<LogicManager>();
}

// CreateAIs later shuffles this list in place, so the order given here does not last.
void AIManager::UpdateAISpotsList(const std::vector<Ref<AISpot>>& spots) {
  aiSpots.clear();
  aiSpots = spots;
}

// Builds a new list of raw pointers on each call. The pointers do not keep pawns alive, so use
// them at once and call again after a co_await.
std::vector<AI*> AIManager::ActiveAIs() const {
  std::vector<AI*> active;
  for (const Ref<AI>& entry : aiList) {
    if (entry && !entry->IsFell()) active.push_back(entry.Get());
  }
  return active;
}

void AIManager::ShowWaitingForPlayers(bool visible) const {
  if (auto* cues = GetEngine().GetService<ContestantCues>()) {
    cues->ShowIsWaitingForPlayersAnnouncement(visible);
  }
}

std::string AIManager::NameGenerator(bool isBoy) {
  const NameLists names{prefixNames, boyNames, girlNames, unisexNames, postfixNames};
  return CompetitorNameGenerator::Generate(names, isBoy, GetRandom());
}

std::string AIManager::RandomCharacterModel() {
  if (modelsList.empty()) return {};
  const GameDatabase* database = GameDatabase::Instance();
  const bool defaultLooks = database && database->GetIsShouldSpawnDefaultAIs();
  // With default looks the draw is limited to the first two models: of 5 models, index 0 or 1 can
  // come up. The min covers a list with a single model.
  const int choices = defaultLooks ? std::min<int>(2, static_cast<int>(modelsList.size()))
                                   : static_cast<int>(modelsList.size());
  return modelsList[static_cast<size_t>(GetRandom().Range(0, choices))];
}

glm::vec4 AIManager::RandomCharacterColor() {
  if (colorsList.empty()) return glm::vec4{1.0f};
  const GameDatabase* database = GameDatabase::Instance();
  if (database && database->GetIsShouldSpawnDefaultAIs()) return colorsList.front();
  return colorsList[static_cast<size_t>(GetRandom().Range(0, static_cast<int>(colorsList.size())))];
}

// A negative index also gets the first colour, so a caller may pass -1 for "none".
glm::vec4 AIManager::GetColorByColorIndex(int index) const {
  if (colorsList.empty()) return glm::vec4{1.0f};
  if (index < 0 || index >= static_cast<int>(colorsList.size())) return colorsList.front();
  return colorsList[static_cast<size_t>(index)];
}

glm::vec3 AIManager::GetRandomLocationAroundTarget(const glm::vec3& ballPosition) {
  // The offset is drawn inside a sphere, so it can also point up or down; the sampling below
  // brings the point back onto the mesh. Without a mesh or a hit, the ball's own position is used.
  const glm::vec3 around = ballPosition + GetRandom().InsideUnitSphere() * 3.0f;
  const NavMesh* mesh = GetEngine().GetService<NavMesh>();
  if (!mesh) return ballPosition;
  const auto landing = mesh->SamplePosition(around, 3.0f, NavMesh::kAllAreas);
  return landing ? landing->position : ballPosition;
}

AI* AIManager::CreateCompetitor(AISpot& spot, bool keepToTheEnd) {
  Random& random = GetRandom();
  const bool isBoy = random.Range(0, 2) == 0;
  GameObject* object = GetEngine().Templates().Instantiate(isBoy ? boyTemplate : girlTemplate,
                                                           gameObject().GetScene());
  AI* ai = object ? object->GetComponent<AI>() : nullptr;
  if (!ai) {
    // An instance without an AI is destroyed, so a failed creation leaves no idle pawn in the
    // scene and the spot stays free.
    if (object) Destroy(*object);
    return nullptr;
  }
  const glm::vec3 start = spot.transform().Position();
  object->transform().SetPosition(start);
  object->transform().SetRotation(glm::quat{1.0f, 0.0f, 0.0f, 0.0f});
  // Without a screen the pawn is turned toward the world origin, and that point is also passed on
  // as its screen position.
  const glm::vec3 screen = logicManager && logicManager->picturesScreen
                               ? logicManager->picturesScreen->transform().Position()
                               : glm::vec3{0.0f};
  Pawn::FaceTowardOnGround(*object, screen);
  // Marks the spot as taken; the refill offers new competitors just those spots where this reads
  // empty.
  spot.currentAIOccupying = ai;

  const std::string model = RandomCharacterModel();
  std::string name = NameGenerator(isBoy);
  const float drag = random.Range(0.0f, 0.0005f);
  const glm::vec4 color = RandomCharacterColor();
  ai->SetPawnIdentity(logicManager.Get(), this, player.Get(), model, &spot, start, std::move(name),
                      screen, drag, keepToTheEnd, false, color, lookAtScreenWhileOnAnswer);
  if (auto* cues = GetEngine().GetService<ContestantCues>()) {
    cues->CreateSound(Enums::SoundType::CompetitorsEnter);
  }
  return ai;
}

Sequence AIManager::CreateAIs() {
  aiList.clear();
  const int spotCount = static_cast<int>(aiSpots.size());
  const int count = logicManager ? CompetitorCount(*logicManager) : -1;
  // An unknown count must not reach CrowdPlan as -1, so it becomes zero here and the creation
  // block is skipped.
  const int aiToSpawn = count < 0 ? 0 : CrowdPlan::ToSpawnAtCreation(count, spotCount);
  if (aiToSpawn > 0) {
    Random& random = GetRandom();
    CrowdPlan::ShuffleFirst(aiSpots, aiToSpawn, random);
    // logicManager needs no check here: without it count is -1 and aiToSpawn is 0. A keeper of -1
    // matches no index, so nobody is told to keep to the end.
    const int keeper = logicManager->isOneAIKeepToTheEnd ? random.Range(0, aiToSpawn) : -1;
    // amountOfEnemies caps the crowd whatever the mode asks for: with 20 to spawn and the default
    // 14, the loop stops after 14 tries.
    for (int i = 0; i < aiToSpawn && i < amountOfEnemies; ++i) {
      co_await Wait(EntryPause(random));
      // Read after the pause, because the spot may have left the scene in the meantime; such a
      // spot is passed over without a replacement.
      AISpot* spot = aiSpots[static_cast<size_t>(i)].Get();
      if (!spot) continue;
      if (AI* ai = CreateCompetitor(*spot, i == keeper)) aiList.emplace_back(*ai);
    }
  }
  if (!logicManager) co_return;
  // Loading counts as finished even when nobody was created, so the round opens with an empty
  // crowd too.
  logicManager->isLoadingPlayersFinished = true;
  ShowWaitingForPlayers(false);
  if (logicManager->GetIsAIsWaitForPlayerInRelaxedRace()) {
    // The competitors choose after the player, as in every round of a relaxed race.
    logicManager->SetIsPlayerCanChooseState(true);
  } else {
    // Round 1 reads answer index 0 and has no additional delay, so its runs are ordered after the
    // fixed one-second wait.
    StartSequence(MakeAIChooseAnswerAndGoToTarget(1, logicManager->GetCorrectAnswerByPhaseIndex(0),
                                                  logicManager->GetWrongAnswersByPhaseIndex(0),
                                                  0.0f, false));
  }
  // The player's answer time starts in both cases, whether or not the competitors have begun to
  // choose.
  logicManager->StartSequence(logicManager->PlayerAnswerDurationTimeCountSequence());
}

Sequence AIManager::RecreateMissingAIsByCompetitorsLeft() {
  co_await Wait(0.5f);
  // A separate list of free spots, so the shuffle below leaves the order of aiSpots alone.
  std::vector<Ref<AISpot>> freeSpots;
  for (const Ref<AISpot>& spot : aiSpots) {
    if (spot && !spot->currentAIOccupying) freeSpots.push_back(spot);
  }
  // Counted once, before anyone is added; the loop adds i to it to respect the cap. With 9 active
  // and the default cap of 14, at most 5 join.
  const int active = GetAIsLeftInGameCount();
  const int count = logicManager ? CompetitorCount(*logicManager) : -1;
  const int aiToSpawn =
      count < 0 ? 0 : CrowdPlan::ToSpawnAtRefill(count, active, static_cast<int>(freeSpots.size()));
  if (aiToSpawn > 0) {
    ShowWaitingForPlayers(true);
    Random& random = GetRandom();
    CrowdPlan::ShuffleFirst(freeSpots, aiToSpawn, random);
    for (int i = 0; i < aiToSpawn && i + active < amountOfEnemies; ++i) {
      co_await Wait(EntryPause(random));
      AISpot* spot = freeSpots[static_cast<size_t>(i)].Get();
      if (!spot) continue;
      // Refilled competitors are never marked to keep to the end; that role is given out in
      // CreateAIs alone.
      AI* ai = CreateCompetitor(*spot, false);
      if (!ai) continue;
      // The predicate tells CrowdPlan which entries are vacant: those whose pawn is gone or has
      // fallen.
      CrowdPlan::PlaceInList(aiList, Ref<AI>(*ai),
                             [](const Ref<AI>& entry) { return !entry || entry->IsFell(); });
    }
  }
  ShowWaitingForPlayers(false);
  // The next round starts from here even when no competitor was missing.
  if (logicManager) LoopListForAIsContinueToNextRound(logicManager->CurrentRoundID());
}

void AIManager::LoopListForAIsContinueToNextRound(int currentPhase) {
  // Goes first because it also clears the old answers; run after the new choice, it would wipe
  // that out.
  ActiveAIsToStartLocation();
  if (!logicManager) return;
  if (logicManager->GetIsAIsShouldWaitForPlayerAnswerOnLastRound() ||
      logicManager->GetIsAIsWaitForPlayerInRelaxedRace()) {
    // The competitors choose after the player this round.
    logicManager->SetIsPlayerCanChooseState(true);
    return;
  }
  // Rounds count from 1 but the answer lists from 0, so round 3 reads index 2. The 2 seconds come
  // on top of the fixed second, which makes 3 seconds before the runs are ordered unless the delay
  // is cut.
  StartSequence(MakeAIChooseAnswerAndGoToTarget(
      currentPhase, logicManager->GetCorrectAnswerByPhaseIndex(currentPhase - 1),
      logicManager->GetWrongAnswersByPhaseIndex(currentPhase - 1), 2.0f, false));
}

// Works in two steps: answers are stored at once, and the runs follow after the wait. The wrong
// answers are taken by value because the coroutine can outlive the caller's list.
Sequence AIManager::MakeAIChooseAnswerAndGoToTarget(int currentPhase, int correctAnswer,
                                                    std::vector<int> wrongAnswersIndexes,
                                                    float additionalDelay,
                                                    bool isFromPlayerAnswerButton) {
  if (!logicManager) co_return;
  float remainingDelay = additionalDelay;
  // The reveal's length as it runs: stretched in a relaxed race.
  const float revealTimerCount =
      logicManager->changer
          ? logicManager->changer->specialRevealTimerCount * ChoiceTimeStretch(GetEngine())
          : 0.0f;
  const Stage* stage = logicManager->currentStage.Get();
  const int ballCount = stage ? static_cast<int>(stage->ballsAnswers.size()) : 0;

  const GameDatabase* database = GameDatabase::Instance();
  const AnswerChoiceRules rules{
      .isAIGoesToOppositeAnswer = logicManager->isAIGoesToOppositeAnswer,
      .isAILoseAtLastRound = logicManager->isAILoseAtLastRound,
      .isCurrentlyLastStage = database && database->GetIsCurrentlyLastStage(),
      .currentPhase = currentPhase,
      .roundsAmount = logicManager->roundsAmount};
  const AnswerChoiceRound round{.correctAnswer = correctAnswer,
                                .wrongAnswers = std::move(wrongAnswersIndexes),
                                .ballCount = ballCount,
                                .playerAnswer = player ? player->ChosenAnswer() : -1};
  for (AI* ai : ActiveAIs()) {
    // A competitor away from its start spot does not choose now and keeps the answer it had.
    if (!ai->isInStartPosition) continue;
    ai->SetChosenAnswer(AnswerChoice::Choose(rules, round, ai->willKeepToTheEnd, GetRandom()));
  }
  // The player may choose once the crowd's answers are stored. When the player's own answer
  // started this sequence, the state is left alone.
  if (!isFromPlayerAnswerButton) logicManager->SetIsPlayerCanChooseState(true);

  co_await Wait(1.0f);
  // The flag is looked at between half-second steps, so a cut takes effect within 0.5 s; the first
  // second cannot be cut. The delay rounds up to whole steps: 1.2 s takes three of them, 1.5 s.
  while (!isRemoveAdditionalDelayWhenAISearchForTarget && remainingDelay > 0.0f) {
    co_await Wait(0.5f);
    remainingDelay -= 0.5f;
  }
  // Cleared even if no delay was left to cut, so that the request does not carry over into the
  // next round's sequence.
  isRemoveAdditionalDelayWhenAISearchForTarget = false;

  if (!logicManager) co_return;
  // The stage is fetched again because it may have been replaced during the wait; the earlier
  // pointer must not be used here.
  stage = logicManager->currentStage.Get();
  const bool revealRound = logicManager->GetIsSpecialRevealOrSideReveal();
  for (AI* ai : ActiveAIs()) {
    if (!ai->isInStartPosition) continue;
    const int answer = ai->ChosenAnswer();
    // An answer of -1, or one beyond this stage's balls, gives no target, and the competitor stays
    // where it is.
    if (!stage || answer < 0 || answer >= static_cast<int>(stage->ballsAnswers.size())) continue;
    const Ball* ball = stage->ballsAnswers[static_cast<size_t>(answer)].Get();
    if (!ball) continue;
    float thinkingDelay = 0.0f;
    if (revealRound && !isFromPlayerAnswerButton) {
      // A 10 s reveal with a 2 s additional delay gives thinking times up to 8 s. The max keeps
      // the upper bound from going below the lower one, which std::clamp does not allow.
      const float longest =
          std::clamp(revealTimerCount - additionalDelay, 0.0f, std::max(revealTimerCount, 0.0f));
      thinkingDelay = GetRandom().Range(0.0f, longest);
    }
    ai->SetNewTarget(GetRandomLocationAroundTarget(ball->transform().Position()), false,
                     thinkingDelay);
  }
}

std::vector<int> AIManager::GetAIsChosenAnswers() const {
  const Stage* stage = logicManager ? logicManager->currentStage.Get() : nullptr;
  std::vector<int> counts(stage ? stage->ballsAnswers.size() : 0, 0);
  for (const AI* ai : ActiveAIs()) {
    const int answer = ai->ChosenAnswer();
    // Undecided competitors are not counted, so the counters may add up to less than the crowd:
    // answers 0, 2, 2 and -1 on three balls give 1, 0, 2.
    if (answer >= 0 && answer < static_cast<int>(counts.size())) {
      ++counts[static_cast<size_t>(answer)];
    }
  }
  return counts;
}

// An empty crowd yields true, so waiting on this cannot hang when nobody is left.
bool AIManager::GetIsAllAIsHasAnAnswerChosen() const {
  const std::vector<AI*> active = ActiveAIs();
  return std::all_of(active.begin(), active.end(),
                     [](const AI* ai) { return ai->ChosenAnswer() >= 0; });
}

// roundIndex counts from 0, unlike currentPhase. An index without a known answer drops nobody and
// just reports whether the crowd is already empty.
bool AIManager::LoopListForAIsAboutToFall(int roundIndex) {
  if (!logicManager || roundIndex < 0 ||
      roundIndex >= static_cast<int>(logicManager->correctAnswers.size())) {
    return GetAIsLeftInGameCount() == 0;
  }
  const int correct = logicManager->correctAnswers[static_cast<size_t>(roundIndex)];
  auto* cues = GetEngine().GetService<ContestantCues>();
  int fell = 0;
  bool anyCorrect = false;
  for (AI* ai : ActiveAIs()) {
    // A competitor that never chose holds -1 and falls like one that chose wrongly.
    if (ai->ChosenAnswer() == correct) {
      anyCorrect = true;
      continue;
    }
    ai->Fall();
    ++fell;
    if (cues) {
      cues->CreateUICurrencyFromWorldLocation(Enums::CurrencyTypes::Coins,
                                              Enums::CurrencyPreAnimationType::None,
                                              ai->transform().Position(), false, false);
    }
  }
  // When nobody fell, both the pool and the last round's coin count stay as they were.
  if (fell > 0) {
    int coins = kCoinsPerFallenCompetitor * fell;
    if (logicManager->GetIsSpecialRevealOrSideReveal()) {
      const int multiplier =
          logicManager->gameStageManager ? logicManager->gameStageManager->GetTimerMultiplier() : 1;
      // Three fallen with a multiplier of 2 add 60 coins to the pool, while the last round's count
      // below records 30, without the multiplier.
      coins = static_cast<int>(std::floor(static_cast<float>(fell * multiplier) *
                                          static_cast<float>(kCoinsPerFallenCompetitor)));
    }
    logicManager->SetCurrentCoinsPool(logicManager->CurrentCoinsPool() + coins);
    logicManager->SetLastRoundCoinsCount(kCoinsPerFallenCompetitor * fell);
  }
  return !anyCorrect;
}

void AIManager::ActiveAIsToStartLocation() {
  for (AI* ai : ActiveAIs()) {
    ai->ToStartLocation();
    // Back to undecided, so GetIsAllAIsHasAnAnswerChosen does not take last round's answers for
    // new ones.
    ai->SetChosenAnswer(-1);
  }
}

void AIManager::ActiveAIsToResetTargetLocation() {
  for (AI* ai : ActiveAIs())
    ai->ResetTargetLocation();
}

void AIManager::LoopListForAIsWinGame() {
  for (AI* ai : ActiveAIs()) {
    ai->SetGameEndState(Enums::GameEndStateTypes::Win);
    ai->SetChosenAnswer(-1);
  }
}

void AIManager::LoopListForAIsCheeringGame() {
  for (AI* ai : ActiveAIs()) {
    ai->SetGameEndState(Enums::GameEndStateTypes::Cheer);
    ai->SetChosenAnswer(-1);
  }
}

int AIManager::GetAIsLeftInGameCount() const {
  return static_cast<int>(ActiveAIs().size());
}

// Counts vacant entries of aiList, so together with GetAIsLeftInGameCount it adds up to the list's
// size. An entry that a refill reuses is no longer counted.
int AIManager::GetAIsRemovedFromGameCount() const {
  return static_cast<int>(std::count_if(aiList.begin(), aiList.end(), [](const Ref<AI>& entry) {
    return !entry || entry->IsFell();
  }));
}

}  // namespace qr
