#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class Animator;

// Motions driven straight by animator parameters that no state of the animator uses: a flag
// moves its target to the "on" pose while it holds and back when it clears; a trigger plays a
// pulse out and back, and is consumed when the pulse starts. `apply` receives the eased share
// of the motion, 0 (rest) ... 1 (on, or the height of the pulse). With calm motion a trigger's
// pulse is consumed without playing; flags (doors opening, the timer showing) move as ever.
class ParameterMotion : public Component {
 public:
  struct Motion {
    std::string parameter;
    bool isTrigger = false;
    // Seconds to reach the on pose (a flag), or of the whole pulse (a trigger).
    float seconds = 0.3f;
    std::function<void(float)> apply;
  };

  // Found on the same object at creation when unset.
  Ref<Animator> animator;

  void Add(Motion motion);
  void Awake() override;
  void Update() override;

  // The share each motion was last given, in the order they were added (for tests and tools).
  [[nodiscard]] float ShareOf(size_t motion) const;

 private:
  struct Running {
    Motion motion;
    // A flag's progress toward on; a pulse's progress through its whole run (1 = ended).
    float progress = 1.0f;
    float share = 0.0f;
  };
  std::vector<Running> _motions;
};

}  // namespace qr
