/*
 * Drives coroutine sequences frame by frame. Start runs a sequence to its first wait; the awaiters
 * record through SetWait which coroutine to wake and when, and Tick resumes those that are due.
 * BeginFrame has to set the clock before Tick, since both wake times and the one-frame minimum are
 * measured against it. Stopping only marks a sequence that is currently executing; its frames are
 * destroyed once control returns to Resume.
 */
#include "engine/sequence/SequenceRunner.h"

#include <algorithm>
#include <limits>

#include "engine/core/Assert.h"
#include "engine/sequence/Wait.h"

namespace qr {

namespace {

// Frame times are summed in double; a microsecond absorbs their rounding, so a 0.5 s wait at
// 1/60 s frames ends after exactly 30 frames.
constexpr double kWaitTolerance = 1e-6;

// Start sets this pointer on the outermost coroutine, and awaiting a sub-sequence copies it to the
// child.
SequenceEntry& EntryOf(Sequence::Handle waiting) {
  SequenceEntry* entry = waiting.promise().entry;
  QR_ASSERT(entry != nullptr, "a sequence waited without being started by a component");
  return *entry;
}

}  // namespace

// Returning the parent's handle transfers straight into it without growing the call stack. The
// outermost coroutine has no parent, so the no-op handle returns control to Resume.
std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle finished) noexcept {
  if (auto next = finished.promise().continuation) return next;
  return std::noop_coroutine();
}

void Wait::await_suspend(Sequence::Handle waiting) const noexcept {
  SequenceEntry& entry = EntryOf(waiting);
  entry.runner->SetWait(entry, waiting, static_cast<double>(seconds), nullptr);
}

void NextFrame::await_suspend(Sequence::Handle waiting) const noexcept {
  SequenceEntry& entry = EntryOf(waiting);
  // Minus infinity makes the time test pass at once, leaving the frame check in Tick as the only
  // delay.
  entry.runner->SetWait(entry, waiting, -std::numeric_limits<double>::infinity(), nullptr);
}

void WaitUntil::await_suspend(Sequence::Handle waiting) noexcept {
  SequenceEntry& entry = EntryOf(waiting);
  // The condition lives in the awaiter, inside the suspended frame, so a pointer to it holds until
  // that coroutine resumes.
  entry.runner->SetWait(entry, waiting, -std::numeric_limits<double>::infinity(), &condition);
}

bool SequenceHandle::IsRunning() const {
  return _runner && _runner->IsRunning(_id);
}

void SequenceHandle::Stop() {
  if (_runner) _runner->Stop(_id);
  _runner = nullptr;
  _id = 0;
}

SequenceRunner::~SequenceRunner() {
  for (auto& entry : _entries) {
    if (entry->top) entry->top.destroy();
  }
}

SequenceHandle SequenceRunner::Start(Sequence sequence, const void* owner) {
  if (!sequence.IsValid()) return {};
  auto entry = std::make_unique<SequenceEntry>();
  entry->runner = this;
  entry->id = _nextId++;
  entry->owner = owner;
  entry->top = sequence.Release();
  entry->top.promise().entry = entry.get();
  entry->leaf = entry->top;
  SequenceEntry& started = *entry;
  // The entry is stored before it runs, so the sequence can already be found and stopped by id,
  // and sequences it starts itself are added after it. The reference survives growth of the vector
  // because entries are held by pointer.
  _entries.push_back(std::move(entry));
  Resume(started);
  return started.finished ? SequenceHandle{} : SequenceHandle{this, started.id};
}

void SequenceRunner::SetWait(SequenceEntry& entry, std::coroutine_handle<> leaf, double seconds,
                             std::function<bool()>* condition) {
  entry.leaf = leaf;
  entry.wakeTime = _now + seconds;
  entry.waitFrame = _frame;
  entry.condition = condition;
}

void SequenceRunner::Resume(SequenceEntry& entry) {
  entry.running = true;
  // Resuming ends the awaiter that holds the condition, so the pointer is dropped first.
  entry.condition = nullptr;
  entry.leaf.resume();
  entry.running = false;
  if (entry.finished) {
    // Stopped while it ran: its frames could only be destroyed now.
    if (entry.top) entry.top.destroy();
    entry.top = {};
    return;
  }
  if (entry.top.done()) {
    // The exception lives in the promise, which Finish destroys, so it is copied out before.
    std::exception_ptr failure = entry.top.promise().exception;
    Finish(entry);
    if (failure) std::rethrow_exception(failure);
  }
}

void SequenceRunner::Finish(SequenceEntry& entry) {
  // Set before the frame is destroyed, so a destructor in it that stops the same sequence does not
  // destroy it twice.
  entry.finished = true;
  if (!entry.running && entry.top) {
    entry.top.destroy();
    entry.top = {};
  }
}

// Binary search relies on ids rising in the order entries are appended. Ids start at 1, so the 0
// of an empty handle matches nothing.
SequenceEntry* SequenceRunner::Find(uint64_t id) const {
  auto it = std::lower_bound(_entries.begin(), _entries.end(), id,
                             [](const auto& entry, uint64_t wanted) { return entry->id < wanted; });
  return (it != _entries.end() && (*it)->id == id) ? it->get() : nullptr;
}

void SequenceRunner::Stop(uint64_t id) {
  if (SequenceEntry* entry = Find(id); entry && !entry->finished) Finish(*entry);
}

void SequenceRunner::StopAllOwnedBy(const void* owner) {
  if (!owner) return;
  for (auto& entry : _entries) {
    if (entry->owner == owner && !entry->finished) Finish(*entry);
  }
}

bool SequenceRunner::IsRunning(uint64_t id) const {
  const SequenceEntry* entry = Find(id);
  return entry && !entry->finished;
}

size_t SequenceRunner::RunningCount() const {
  return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(),
                                           [](const auto& entry) { return !entry->finished; }));
}

void SequenceRunner::BeginFrame(double gameTime, int64_t frame) {
  _now = gameTime;
  _frame = frame;
}

void SequenceRunner::Tick() {
  const double gameTime = _now;
  const int64_t frame = _frame;
  // A sequence that throws leaves the tick; the depth must still come back down.
  struct DepthGuard {
    SequenceRunner& runner;
    explicit DepthGuard(SequenceRunner& r) : runner(r) { ++runner._tickDepth; }
    ~DepthGuard() {
      // Only the outermost tick compacts, since removing entries during a nested one would shift
      // the indices the outer loop still uses.
      if (--runner._tickDepth == 0) runner.Compact();
    }
  } guard{*this};
  // Sequences started during this tick wait at least until the next frame, so only the entries
  // present now can be due.
  const size_t count = _entries.size();
  for (size_t i = 0; i < count; ++i) {
    SequenceEntry& entry = *_entries[i];
    // A wait begun in frame 7 is first considered in frame 8. The running check keeps a nested
    // Tick from resuming the sequence that called it.
    if (entry.finished || entry.running || entry.waitFrame >= frame) continue;
    if (entry.condition) {
      if (!(*entry.condition)()) continue;
    } else if (gameTime + kWaitTolerance < entry.wakeTime) {
      continue;
    }
    Resume(entry);
  }
}

void SequenceRunner::Compact() {
  // A stopped sequence still executing keeps its entry, because Resume uses it after the coroutine
  // returns.
  std::erase_if(_entries, [](const auto& entry) { return entry->finished && !entry->running; });
}

}  // namespace qr
