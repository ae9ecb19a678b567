#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace qr {

// A list of listeners called in the order they were added. Add returns a token for Remove.
// Raising copies the list first, so a listener may add or remove listeners while it runs.
template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  int Add(Listener listener) {
    const int token = _nextToken++;
    _listeners.emplace_back(token, std::move(listener));
    return token;
  }
  void Remove(int token) {
    std::erase_if(_listeners, [token](const auto& entry) { return entry.first == token; });
  }
  void Clear() { _listeners.clear(); }
  [[nodiscard]] bool Empty() const { return _listeners.empty(); }
  [[nodiscard]] size_t Count() const { return _listeners.size(); }

  void Raise(Args... args) const {
    const auto listeners = _listeners;
    for (const auto& [token, listener] : listeners)
      listener(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> _listeners;
  int _nextToken = 1;
};

}  // namespace qr
