#pragma once

#include "engine/core/Component.h"

namespace qr {

void DestroyDuplicateAndKeepFirst(Component& duplicate);
void KeepAcrossLoads(Component& instance);

// The design's managers publish themselves through a static Instance at creation. Derive a
// component from SingleInstance<T> and call ClaimInstance from Awake: the first instance is
// published (and, by default, kept across scene loads); a later duplicate, brought by a
// reloaded scene, destroys its own object and the first keeps running.
//
//   class GameManager : public Component, public SingleInstance<GameManager> {
//     void Awake() override { if (!ClaimInstance(*this)) return; ... }
//   };
template <class T>
class SingleInstance {
 public:
  // The published instance, or null when there is none (before creation, after destruction).
  [[nodiscard]] static T* Instance() { return _instance; }

 protected:
  SingleInstance() = default;
  ~SingleInstance() {
    if (_holder == this) {
      _holder = nullptr;
      _instance = nullptr;
    }
  }

  // Returns false for a duplicate, whose object is then on its way out: return at once.
  bool ClaimInstance(T& self, bool keepAcrossLoads = true) {
    if (_holder != nullptr && _holder != this) {
      DestroyDuplicateAndKeepFirst(self);
      return false;
    }
    _holder = this;
    _instance = &self;
    if (keepAcrossLoads) KeepAcrossLoads(self);
    return true;
  }

 private:
  inline static SingleInstance* _holder = nullptr;
  inline static T* _instance = nullptr;
};

}  // namespace qr
