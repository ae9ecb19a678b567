#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "contestants/AI.h"
#include "contestants/AIManager.h"
#include "contestants/AISpot.h"
#include "contestants/Ball.h"
#include "contestants/CharacterAnimations.h"
#include "contestants/ContestantCues.h"
#include "contestants/Player.h"
#include "data/GameDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "match/GameStageManager.h"
#include "match/LogicManager.h"
#include "match/Stage.h"

namespace qr::test {

// Records what the contestants asked of the sound and the display.
struct RecordingCues : ContestantCues {
  void CreateSound(Enums::SoundType sound) override { sounds.push_back(sound); }
  void ShowIsWaitingForPlayersAnnouncement(bool visible) override {
    announcements.push_back(visible);
  }
  void CreateUICurrencyFromWorldLocation(Enums::CurrencyTypes, Enums::CurrencyPreAnimationType,
                                         const glm::vec3& at, bool, bool) override {
    coinFlights.push_back(at);
  }
  std::vector<Enums::SoundType> sounds;
  std::vector<bool> announcements;
  std::vector<glm::vec3> coinFlights;
};

// A 40 x 40 stage on the navigation mesh with three answer balls at the far end (z 34), twenty
// start spots near the picture screen end, a camera behind the spots, the match controller with
// the competitor manager, the content database (league mode, Newbie league, stage 1) and the
// player's pawn at (20, 0, 4).
class ContestantWorld {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  explicit ContestantWorld(uint64_t seed = 1, int spotCount = 20);

  void RunFrames(int count);
  void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  // Makes a competitor at spot `index` with the given flags, as the crowd does, wearing the
  // model at `modelIndex` of the manager's list in `color`.
  AI& MakeCompetitor(int spotIndex, int modelIndex = 0, const glm::vec4& color = {1, 0, 0, 1});
  // Answer `answer` is right in every round; the others wrong.
  void SetCorrectAnswerEveryRound(int answer, int rounds = 4);

  [[nodiscard]] glm::vec3 BallPosition(int index) const;

  Engine engine;
  NavMesh* mesh = nullptr;
  Physics* physics = nullptr;
  Input* input = nullptr;
  RecordingCues* cues = nullptr;
  GameDatabase* database = nullptr;
  LogicManager* logic = nullptr;
  AIManager* manager = nullptr;
  Stage* stage = nullptr;
  GameStageManager* stageManager = nullptr;
  Player* player = nullptr;
  std::vector<AISpot*> spots;
  std::vector<Ball*> balls;
  GameObject* screen = nullptr;
};

}  // namespace qr::test
