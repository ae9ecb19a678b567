#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Assert.h"

namespace qr {

// A reference-typed member value that may be null, its contents immutable and shared between
// copies. A stream may refer to one array or list from many members; the reader hands each of
// them the same contents instead of a copy, so what a stream decodes to stays within a small
// multiple of its size however often it refers to an object. Reads like std::optional<T>.
template <class T>
class NrbfShared {
 public:
  NrbfShared() = default;
  NrbfShared(std::nullopt_t) {}                                                 // NOLINT: implicit
  NrbfShared(T value) : _value(std::make_shared<const T>(std::move(value))) {}  // NOLINT: implicit
  NrbfShared(std::optional<T> value) {                                          // NOLINT: implicit
    if (value) _value = std::make_shared<const T>(std::move(*value));
  }

  [[nodiscard]] bool has_value() const { return _value != nullptr; }  // NOLINT: as optional's
  explicit operator bool() const { return has_value(); }
  [[nodiscard]] const T& operator*() const {
    QR_ASSERT(has_value(), "a null member value has no contents");
    return *_value;
  }
  const T* operator->() const { return &**this; }
  // A copy of the contents as the std::optional a caller's own record holds.
  [[nodiscard]] std::optional<T> ToOptional() const {
    return _value ? std::optional<T>(*_value) : std::nullopt;
  }
  // True when both hold the very same contents (one object of the stream).
  [[nodiscard]] bool SharesWith(const NrbfShared& other) const {
    return _value != nullptr && _value == other._value;
  }

  friend bool operator==(const NrbfShared& a, const NrbfShared& b) {
    if (a._value == b._value) return true;
    return a._value && b._value && *a._value == *b._value;
  }
  friend bool operator==(const NrbfShared& a, std::nullopt_t) { return !a._value; }
  friend bool operator==(const NrbfShared& a, const T& b) { return a._value && *a._value == b; }

 private:
  std::shared_ptr<const T> _value;
};

}  // namespace qr
