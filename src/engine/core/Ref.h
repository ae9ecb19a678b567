#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Liveness.h"

namespace qr {

// A borrowed reference to a scene object (a GameObject or a component) that reads empty once the
// object has been destroyed. Cheap to copy; keep these, never raw pointers, across frames.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T& object) : _life(object.LifeToken()), _ptr(&object) {}
  Ref(T* object) {
    if (object) *this = Ref(*object);
  }

  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : _life(other.LifeTokenOfRef()), _ptr(other.Get()) {
    if (!_ptr) _life.reset();
  }

  [[nodiscard]] T* Get() const { return (_life && _life->alive) ? _ptr : nullptr; }
  [[nodiscard]] bool IsAlive() const { return Get() != nullptr; }
  explicit operator bool() const { return IsAlive(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  void Reset() {
    _life.reset();
    _ptr = nullptr;
  }

  // Two refs are equal when they read the same object now; all empty refs are equal.
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

  [[nodiscard]] const std::shared_ptr<const Liveness>& LifeTokenOfRef() const { return _life; }

 private:
  std::shared_ptr<const Liveness> _life;
  T* _ptr = nullptr;
};

// Casts a Ref down the class tree; empty when the object is not a U or is gone.
template <class U, class T>
[[nodiscard]] Ref<U> RefCast(const Ref<T>& ref) {
  return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

}  // namespace qr
