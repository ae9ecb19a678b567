#pragma once

#include <string>
#include <utility>
#include <variant>

namespace qr {

// Why an operation at the edge (a file, a content table, an option) failed, in words that name
// what is wrong: "content/tables/Newbie.json: rounds[3].answers: 5 answers, expected 2 to 4".
struct Error {
  std::string message;
};

// A value or the Error that prevented it.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : _state(std::move(value)) {}
  Result(Error error) : _state(std::move(error)) {}

  [[nodiscard]] bool Ok() const { return std::holds_alternative<T>(_state); }
  explicit operator bool() const { return Ok(); }
  [[nodiscard]] T& Value() & { return std::get<T>(_state); }
  [[nodiscard]] const T& Value() const& { return std::get<T>(_state); }
  [[nodiscard]] T&& Value() && { return std::get<T>(std::move(_state)); }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }
  [[nodiscard]] const Error& GetError() const { return std::get<Error>(_state); }

 private:
  std::variant<T, Error> _state;
};

// For operations that produce nothing but may fail.
struct Done {};
using Status = Result<Done>;

}  // namespace qr
