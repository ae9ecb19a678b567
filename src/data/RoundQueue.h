#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/LeagueStruct.h"

namespace qr {

class Random;

// The round queue of the mode being played: lists kept parallel, position p of every list
// describing the same round. The third and fourth answer lists are filled only when the table has
// that many answers and stay empty otherwise, so every operation treats a list that is shorter
// than the queue as absent. The queue's length is that of updatedLeagueZoomInMaterials.
struct RoundQueue {
  std::vector<Enums::QuestionTypes> updatedLeagueRoundsQuestionsTypes;
  std::vector<std::string> updatedLeagueRoundsQuestions;
  std::vector<std::string> updatedLeagueRoundsAnswers;
  std::vector<std::string> updatedLeagueRoundsResults;
  std::vector<Enums::RevealTypes> updatedLeagueRevealTypes;
  std::vector<float> updatedLeagueRevealStartTime;
  std::vector<PictureMaterial> updatedLeagueZoomInMaterials;
  std::vector<PictureMaterial> updatedLeagueZoomOutMaterials;
  std::vector<std::string> updatedLeagueAnswer1;
  std::vector<std::string> updatedLeagueAnswer2;
  std::vector<std::string> updatedLeagueAnswer3;
  std::vector<std::string> updatedLeagueAnswer4;
  // The learn card's line of each round; as long as the queue.
  std::vector<std::string> updatedLeagueRoundsFacts;

  // Maps a table's authored reveal style to the one queued (the sides-reveal rule).
  using RevealRule = std::function<Enums::RevealTypes(Enums::RevealTypes)>;

  [[nodiscard]] int QueueLength() const {
    return static_cast<int>(updatedLeagueZoomInMaterials.size());
  }
  void ClearQueue();
  // Copies entry `index` of `table` to queue position `position` (0..length; length appends).
  // The third and fourth answers are copied only when `answersAmount` allows.
  void InsertEntry(int position, const LeagueStruct& table, int index, int answersAmount,
                   const RevealRule& reveal);
  void AppendEntry(const LeagueStruct& table, int index, int answersAmount,
                   const RevealRule& reveal) {
    InsertEntry(QueueLength(), table, index, answersAmount, reveal);
  }
  // Removes the first `count` rounds (all of them when the queue is shorter).
  void RemoveHead(int count);
  // Moves the first `count` rounds to the end, keeping their order.
  void MoveHeadToEnd(int count);
  // Shuffles positions 0 .. count-1 by random insertion (each entry in turn inserted at a random
  // position of the copy built so far, both ends included; the first appended), which gives
  // every order the same chance. Reveal styles move with their rounds.
  void ShuffleHead(int count, Random& random);
};

}  // namespace qr
