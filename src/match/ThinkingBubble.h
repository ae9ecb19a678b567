#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace qr {

class GameObject;

// A thinking bubble whose dots light up one after another (with calm motion all lit, still);
// driven by animations and scene events, not by the match code.
class ThinkingBubble : public Component {
 public:
  // Seconds each dot stays lit.
  static constexpr float kDotSeconds = 0.4f;

  bool isWithThinkingBubble = false;
  std::vector<Ref<GameObject>> thinkingDots;
  Ref<GameObject> thinkingBubblePanel;
  int currentActiveDot = 0;

  void SetIsWithThinkingBubble(bool isWith);
  // Only while the bubble is on.
  void SetThinkingBubbleVisibility(bool isVisible);
  [[nodiscard]] Sequence ThinkingBubbleDelay();

 private:
  void SetDotActive(int index, bool active) const;

  SequenceHandle _delayHandle;
};

}  // namespace qr
