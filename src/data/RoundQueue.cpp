/*
 * Keeps the lists of the round queue in step, so that one position describes the same round in
 * each. Rounds are copied in from a league table by InsertEntry; the head can then be removed,
 * moved to the end or shuffled. Every operation repeats the same step over all the lists through
 * the small templates here, so a list added to the queue must be added to each of those methods
 * too. The templates limit counts and positions to the length of the list at hand, which lets an
 * empty third or fourth answer list pass through unharmed.
 */
#include "data/RoundQueue.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace qr {

namespace {

template <class T>
void EraseHead(std::vector<T>& list, int count) {
  // A negative count becomes 0 before the cast; cast directly, it would turn into a huge size_t
  // and erase the whole list.
  const auto n = std::min<size_t>(list.size(), static_cast<size_t>(std::max(count, 0)));
  list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n));
}

template <class T>
void RotateHead(std::vector<T>& list, int count) {
  // With count 2, A B C D becomes C D A B. A count at or above the length makes the middle equal
  // the end, and the list keeps its order.
  const auto n = std::min<size_t>(list.size(), static_cast<size_t>(std::max(count, 0)));
  std::rotate(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n), list.end());
}

// Puts the entries of positions 0..order.size()-1 in the given order; a list that does not
// cover those positions (an unused answer list) is left alone.
template <class T>
void Permute(std::vector<T>& list, const std::vector<int>& order) {
  // Entries are moved out of the list, so each index may occur in the order only once. With order
  // 2, 0, 1 the list A B C D becomes C A B D: entries past the order stay where they are.
  if (list.size() < order.size()) return;
  std::vector<T> head;
  head.reserve(order.size());
  for (int from : order)
    head.push_back(std::move(list[static_cast<size_t>(from)]));
  std::move(head.begin(), head.end(), list.begin());
}

template <class T>
void InsertAt(std::vector<T>& list, int position, T value) {
  // A position past the end appends, and a negative one inserts at the front.
  const auto at = std::min<size_t>(list.size(), static_cast<size_t>(std::max(position, 0)));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(value));
}

template <class T>
const T& EntryOr(const SharedList<T>& list, int index, const T& fallback) {
  // Only the upper end is checked, so index must not be negative. The result may refer to the
  // fallback itself; a temporary fallback lives until the end of the calling expression, by which
  // time InsertAt has taken its own copy.
  return index < list.Count() ? list[static_cast<size_t>(index)] : fallback;
}

}  // namespace

void RoundQueue::ClearQueue() {
  updatedLeagueRoundsQuestionsTypes.clear();
  updatedLeagueRoundsQuestions.clear();
  updatedLeagueRoundsAnswers.clear();
  updatedLeagueRoundsResults.clear();
  updatedLeagueRevealTypes.clear();
  updatedLeagueRevealStartTime.clear();
  updatedLeagueZoomInMaterials.clear();
  updatedLeagueZoomOutMaterials.clear();
  updatedLeagueAnswer1.clear();
  updatedLeagueAnswer2.clear();
  updatedLeagueAnswer3.clear();
  updatedLeagueAnswer4.clear();
  updatedLeagueRoundsFacts.clear();
}

void RoundQueue::InsertEntry(int position, const LeagueStruct& table, int index, int answersAmount,
                             const RevealRule& reveal) {
  // A loaded table has all lists of the picture count; the fallbacks only keep a hand-made
  // table with short lists from reading past them.
  static const std::string kNoText;
  static const PictureMaterial kNoPicture;
  const auto type = EntryOr(table.questionsTypes, index, Enums::QuestionTypes::ZoomOut);
  const auto style = EntryOr(table.revealTypes, index, Enums::RevealTypes::None);
  InsertAt(updatedLeagueRoundsQuestionsTypes, position, type);
  InsertAt(updatedLeagueRoundsQuestions, position, EntryOr(table.roundsQuestions, index, kNoText));
  InsertAt(updatedLeagueRoundsAnswers, position, EntryOr(table.roundsAnswers, index, kNoText));
  InsertAt(updatedLeagueRoundsResults, position, EntryOr(table.roundsResults, index, kNoText));
  // An empty rule queues the authored style unchanged; calling an empty std::function would throw.
  InsertAt(updatedLeagueRevealTypes, position, reveal ? reveal(style) : style);
  InsertAt(updatedLeagueRevealStartTime, position, EntryOr(table.revealStartTimes, index, 0.0f));
  InsertAt(updatedLeagueZoomInMaterials, position,
           EntryOr(table.zoomInMaterials, index, kNoPicture));
  InsertAt(updatedLeagueZoomOutMaterials, position,
           EntryOr(table.zoomOutMaterials, index, kNoPicture));
  InsertAt(updatedLeagueAnswer1, position, EntryOr(table.answer1, index, kNoText));
  InsertAt(updatedLeagueAnswer2, position, EntryOr(table.answer2, index, kNoText));
  InsertAt(updatedLeagueRoundsFacts, position, EntryOr(table.roundsFacts, index, kNoText));
  // These two lists stay aligned with the queue only while all its rounds are inserted with the
  // same answersAmount, since a shorter list would take the round at an earlier position.
  if (answersAmount > 2) {
    InsertAt(updatedLeagueAnswer3, position, EntryOr(table.answer3, index, kNoText));
  }
  if (answersAmount > 3) {
    InsertAt(updatedLeagueAnswer4, position, EntryOr(table.answer4, index, kNoText));
  }
}

void RoundQueue::RemoveHead(int count) {
  EraseHead(updatedLeagueRoundsQuestionsTypes, count);
  EraseHead(updatedLeagueRoundsQuestions, count);
  EraseHead(updatedLeagueRoundsAnswers, count);
  EraseHead(updatedLeagueRoundsResults, count);
  EraseHead(updatedLeagueRevealTypes, count);
  EraseHead(updatedLeagueRevealStartTime, count);
  EraseHead(updatedLeagueZoomInMaterials, count);
  EraseHead(updatedLeagueZoomOutMaterials, count);
  EraseHead(updatedLeagueAnswer1, count);
  EraseHead(updatedLeagueAnswer2, count);
  EraseHead(updatedLeagueAnswer3, count);
  EraseHead(updatedLeagueAnswer4, count);
  EraseHead(updatedLeagueRoundsFacts, count);
}

void RoundQueue::MoveHeadToEnd(int count) {
  RotateHead(updatedLeagueRoundsQuestionsTypes, count);
  RotateHead(updatedLeagueRoundsQuestions, count);
  RotateHead(updatedLeagueRoundsAnswers, count);
  RotateHead(updatedLeagueRoundsResults, count);
  RotateHead(updatedLeagueRevealTypes, count);
  RotateHead(updatedLeagueRevealStartTime, count);
  RotateHead(updatedLeagueZoomInMaterials, count);
  RotateHead(updatedLeagueZoomOutMaterials, count);
  RotateHead(updatedLeagueAnswer1, count);
  RotateHead(updatedLeagueAnswer2, count);
  RotateHead(updatedLeagueAnswer3, count);
  RotateHead(updatedLeagueAnswer4, count);
  RotateHead(updatedLeagueRoundsFacts, count);
}

void RoundQueue::ShuffleHead(int count, Random& random) {
  // Permute skips lists shorter than the order, so without this limit a count above the queue
  // length would shuffle nothing instead of everything.
  const int n = std::clamp(count, 0, QueueLength());
  std::vector<int> order;
  order.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    if (order.empty()) {
      order.push_back(i);
    } else {
      // For three rounds, draws of 0 and then 1 build the order 0, then 1 0, then 1 2 0, so old
      // round 1 comes first. The first round needs no draw.
      const int r = random.RangeInclusive(0, static_cast<int>(order.size()));
      order.insert(order.begin() + r, i);
    }
  }
  // One order is drawn and applied to every list; a separate shuffle per list would pair questions
  // with the wrong answers.
  Permute(updatedLeagueRoundsQuestionsTypes, order);
  Permute(updatedLeagueRoundsQuestions, order);
  Permute(updatedLeagueRoundsAnswers, order);
  Permute(updatedLeagueRoundsResults, order);
  Permute(updatedLeagueRevealTypes, order);
  Permute(updatedLeagueRevealStartTime, order);
  Permute(updatedLeagueZoomInMaterials, order);
  Permute(updatedLeagueZoomOutMaterials, order);
  Permute(updatedLeagueAnswer1, order);
  Permute(updatedLeagueAnswer2, order);
  Permute(updatedLeagueAnswer3, order);
  Permute(updatedLeagueAnswer4, order);
  Permute(updatedLeagueRoundsFacts, order);
}

}  // namespace qr
