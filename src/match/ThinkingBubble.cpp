#include "match/ThinkingBubble.h"

#include "engine/core/GameObject.h"
#include "engine/sequence/Wait.h"
#include "match/PlayerAccess.h"

namespace qr {

void ThinkingBubble::SetIsWithThinkingBubble(bool isWith) {
  isWithThinkingBubble = isWith;
  if (thinkingBubblePanel) thinkingBubblePanel->SetActive(isWith);
  if (isWith) {
    // One cycle at a time: a second switch-on must not double the pace.
    StopSequence(_delayHandle);
    _delayHandle = StartSequence(ThinkingBubbleDelay());
  }
}

void ThinkingBubble::SetThinkingBubbleVisibility(bool isVisible) {
  if (!isWithThinkingBubble) return;
  if (thinkingBubblePanel) thinkingBubblePanel->SetActive(isVisible);
}

Sequence ThinkingBubble::ThinkingBubbleDelay() {
  while (isWithThinkingBubble) {
    if (thinkingDots.empty()) co_return;
    const int count = static_cast<int>(thinkingDots.size());
    currentActiveDot = (currentActiveDot + 1) % count;
    // Calm motion: every dot lit and still; the count goes on, so the run resumes in step.
    const bool calm = IsCalmMotion(GetEngine());
    for (int dot = 0; dot < count; ++dot)
      SetDotActive(dot, calm || dot == currentActiveDot);
    co_await Wait(kDotSeconds);
  }
}

void ThinkingBubble::SetDotActive(int index, bool active) const {
  if (index < 0 || index >= static_cast<int>(thinkingDots.size())) return;
  if (GameObject* dot = thinkingDots[static_cast<size_t>(index)].Get()) dot->SetActive(active);
}

}  // namespace qr
