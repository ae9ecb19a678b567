#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <variant>

#include "engine/core/Assert.h"

namespace qr {

// Why a stream could not be read. `message` is complete on its own and names the offset and the
// record ("offset 0x2e4: ArraySinglePrimitive (15) at 0x2df: ..."); `offset` is where reading
// stopped, or the size of the stream for faults found after the last record.
struct NrbfError {
  std::string message;
  std::size_t offset = 0;
};

// A value or the error that prevented it (std::expected is C++23).
template <class T>
class [[nodiscard]] NrbfResult {
 public:
  NrbfResult(T value) : _state(std::move(value)) {}          // NOLINT: implicit by design
  NrbfResult(NrbfError error) : _state(std::move(error)) {}  // NOLINT: implicit by design

  [[nodiscard]] bool HasValue() const { return _state.index() == 0; }
  explicit operator bool() const { return HasValue(); }

  [[nodiscard]] T& Value() {
    QR_ASSERT(HasValue(), "NrbfResult holds an error");
    return std::get<0>(_state);
  }
  [[nodiscard]] const T& Value() const {
    QR_ASSERT(HasValue(), "NrbfResult holds an error");
    return std::get<0>(_state);
  }
  T& operator*() { return Value(); }
  const T& operator*() const { return Value(); }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }

  [[nodiscard]] const NrbfError& Error() const {
    QR_ASSERT(!HasValue(), "NrbfResult holds a value");
    return std::get<1>(_state);
  }

 private:
  std::variant<T, NrbfError> _state;
};

}  // namespace qr
