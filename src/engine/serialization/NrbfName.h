#pragma once

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace qr {

// A member name: UTF-8 text kept inline up to 32 bytes (every name of the save record fits) and
// on the heap beyond (owned, freed with the name). Reading a record makes a few dozen of these,
// and a heap allocation for each was a quarter of reading's time. Converts to
// std::string_view; compares by text.
class NrbfName {
 public:
  NrbfName() = default;
  NrbfName(std::string_view text) { Assign(text); }                        // NOLINT: implicit
  NrbfName(const char* text) : NrbfName(std::string_view(text)) {}         // NOLINT: implicit
  NrbfName(const std::string& text) : NrbfName(std::string_view(text)) {}  // NOLINT: implicit
  NrbfName(const NrbfName& other) { Assign(other.View()); }
  NrbfName(NrbfName&& other) noexcept : _storage(other._storage), _size(other._size) {
    other._size = 0;  // the heap text, if any, is ours now
  }
  NrbfName& operator=(NrbfName other) noexcept {
    std::swap(_storage, other._storage);
    std::swap(_size, other._size);
    return *this;
  }
  ~NrbfName() {
    if (IsLong()) delete[] _storage.heap;
  }

  [[nodiscard]] std::string_view View() const {
    return {IsLong() ? _storage.heap : _storage.inlined, _size};
  }
  operator std::string_view() const { return View(); }  // NOLINT: implicit by design
  [[nodiscard]] std::string Str() const { return std::string(View()); }

  friend bool operator==(const NrbfName& a, const NrbfName& b) { return a.View() == b.View(); }
  friend bool operator==(const NrbfName& a, std::string_view b) { return a.View() == b; }
  friend std::ostream& operator<<(std::ostream& os, const NrbfName& n) { return os << n.View(); }

 private:
  static constexpr std::size_t kInline = 32;

  [[nodiscard]] bool IsLong() const { return _size > kInline; }
  void Assign(std::string_view text) {
    _size = text.size();
    char* to = _storage.inlined;
    if (IsLong()) to = _storage.heap = new char[text.size()];
    if (!text.empty()) std::memcpy(to, text.data(), text.size());
  }

  union Storage {
    char inlined[kInline];
    char* heap;
  };
  Storage _storage;  // only the first _size bytes, or the pointer, are ever read
  std::size_t _size = 0;
};

}  // namespace qr
