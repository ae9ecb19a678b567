#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace qr {

class SequenceRunner;

// One started sequence: its outermost coroutine (owned) and what it waits for now.
struct SequenceEntry {
  SequenceRunner* runner = nullptr;
  uint64_t id = 0;
  const void* owner = nullptr;
  Sequence::Handle top;
  std::coroutine_handle<> leaf;  // the innermost coroutine, resumed when the wait is over
  double wakeTime = 0.0;         // game time the wait ends at (seconds)
  int64_t waitFrame = 0;         // frame the wait began in; a wait never ends in that frame
  std::function<bool()>* condition = nullptr;  // for WaitUntil; lives in the waiting frame
  bool running = false;
  bool finished = false;
};

// Resumes the sequences of one engine on game time, single-threaded. Sequences resume in the
// order they were started. No threads, no locks.
class SequenceRunner {
 public:
  SequenceRunner() = default;
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;
  ~SequenceRunner();

  // Runs `sequence` at once up to its first wait and keeps it if it has not ended. `owner` ties
  // it to an object (a component) for StopAllOwnedBy; may be null.
  SequenceHandle Start(Sequence sequence, const void* owner);
  void Stop(uint64_t id);
  void StopAllOwnedBy(const void* owner);
  [[nodiscard]] bool IsRunning(uint64_t id) const;

  // Sets the clock at the start of a frame, so waits begun anywhere in the frame (in Update,
  // in a button callback) count from the frame's game time. `frame` is Time::FrameCount().
  void BeginFrame(double gameTime, int64_t frame);
  // Resumes every sequence whose wait is over at the current frame.
  void Tick();

  [[nodiscard]] double Now() const { return _now; }
  [[nodiscard]] int64_t Frame() const { return _frame; }
  [[nodiscard]] size_t RunningCount() const;

  // Called by the awaiters.
  void SetWait(SequenceEntry& entry, std::coroutine_handle<> leaf, double seconds,
               std::function<bool()>* condition);

 private:
  SequenceEntry* Find(uint64_t id) const;
  void Resume(SequenceEntry& entry);
  void Finish(SequenceEntry& entry);
  void Compact();

  // Sorted by id (started order); finished entries are removed between ticks.
  std::vector<std::unique_ptr<SequenceEntry>> _entries;
  uint64_t _nextId = 1;
  double _now = 0.0;
  int64_t _frame = 0;
  int _tickDepth = 0;
};

}  // namespace qr
