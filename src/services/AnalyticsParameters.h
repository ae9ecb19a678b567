#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace qr {

// The named values of one analytics event, in the order they were added (the order is part of
// what the publisher receives). Owners keep one and clear it before each event.
class AnalyticsParameters {
 public:
  using Value = std::variant<std::string, int32_t, bool>;

  AnalyticsParameters& Add(std::string name, Value value) {
    _entries.emplace_back(std::move(name), std::move(value));
    return *this;
  }
  AnalyticsParameters& Add(std::string name, const char* text) {
    return Add(std::move(name), Value(std::string(text)));
  }
  AnalyticsParameters& Add(std::string name, std::string_view text) {
    return Add(std::move(name), Value(std::string(text)));
  }
  void Clear() { _entries.clear(); }
  [[nodiscard]] bool Empty() const { return _entries.empty(); }
  [[nodiscard]] const std::vector<std::pair<std::string, Value>>& Entries() const {
    return _entries;
  }

 private:
  std::vector<std::pair<std::string, Value>> _entries;
};

}  // namespace qr
