#pragma once

#include <functional>

#include "engine/sequence/Sequence.h"

namespace qr {

// `co_await Wait(seconds)`: resumes in the first later frame whose game time has reached the
// time of the frame it was started in plus `seconds`, after that frame's Update. Never resumes
// in the frame it was started in, so Wait(0) waits exactly one frame.
struct Wait {
  explicit Wait(float seconds) : seconds(seconds) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle waiting) const noexcept;
  void await_resume() const noexcept {}
};

// `co_await NextFrame()`: resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle waiting) const noexcept;
  void await_resume() const noexcept {}
};

// `co_await WaitUntil(condition)`: checks the condition once per frame, from the next frame on,
// and resumes in the first frame it holds.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> condition) : condition(std::move(condition)) {}
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle waiting) noexcept;
  void await_resume() const noexcept {}
};

}  // namespace qr
