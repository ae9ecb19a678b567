#pragma once

#include <cstdint>

namespace qr {

class SequenceRunner;

// Names one started sequence. Empty by default. Holding a handle does not keep the sequence
// alive; stopping through it means the sequence never resumes. Most sequences are started and
// left to run, so a handle may be dropped. The runner outlives every
// component, so a handle kept in a component field never dangles.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  SequenceHandle(SequenceRunner* runner, uint64_t id) : _runner(runner), _id(id) {}

  // True while the sequence has neither ended nor been stopped.
  [[nodiscard]] bool IsRunning() const;
  // Stops the sequence (if it still runs) and empties the handle.
  void Stop();
  [[nodiscard]] uint64_t Id() const { return _id; }

 private:
  SequenceRunner* _runner = nullptr;
  uint64_t _id = 0;
};

}  // namespace qr
