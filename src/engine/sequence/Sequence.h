#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace qr {

struct SequenceEntry;

// A timed sequence: a coroutine that runs across frames. Write it as a function returning
// Sequence that uses `co_await Wait(seconds)`, `co_await NextFrame()`, `co_await WaitUntil(f)`
// or `co_await OtherSequence()`. A Sequence does nothing until it is started by a component
// (Component::StartSequence) or awaited by another sequence; it then runs at once, in the
// caller's frame, up to its first wait. Move-only; destroying it destroys the coroutine.
//
// g++ 12 may destroy temporaries of a co_await expression twice (a lambda or std::function built
// inline in the awaited call): keep such sequences in a named local first,
//   Sequence fade = TweenValue(...); co_await fade;
class [[nodiscard]] Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    // The started run this coroutine belongs to; a sub-sequence shares its caller's.
    SequenceEntry* entry = nullptr;
    // The sequence awaiting this one, resumed when this one ends.
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }
  };

  // Awaiting a sub-sequence runs it at once and to its end before the caller goes on.
  struct SubSequenceAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
      child.promise().entry = parent.promise().entry;
      child.promise().continuation = parent;
      return child;
    }
    void await_resume() const {
      if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
    }
  };

  Sequence() = default;
  Sequence(Sequence&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      Destroy();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Destroy(); }

  SubSequenceAwaiter operator co_await() const& noexcept { return {_handle}; }

  // For the runner: gives up ownership of the coroutine.
  [[nodiscard]] Handle Release() { return std::exchange(_handle, {}); }
  [[nodiscard]] bool IsValid() const { return static_cast<bool>(_handle); }

 private:
  explicit Sequence(Handle handle) : _handle(handle) {}
  void Destroy() {
    if (_handle) _handle.destroy();
    _handle = {};
  }

  Handle _handle;
};

}  // namespace qr
