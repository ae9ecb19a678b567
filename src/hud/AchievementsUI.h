#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"
#include "engine/ui/Sprite.h"

namespace qr {

class Image;
class Scene;
class Transform;

// The achievement banner: badge pictures queued with ActivateAchievement pop up one after
// another, each growing from nothing, held at full size, then shrinking away. One banner
// sequence serves the whole scene: it is started by the first badge and walks the queue
// (including badges added while it runs) to its end; a badge queued after that stays unseen in
// this scene.
//
// The banner scales its own object, so everything it holds (the badge picture, its frame and
// ribbon) pops together. Scale 0 hides it between badges.
class AchievementsUI : public Component {
 public:
  // The pop: steps of kStepSeconds (game time) that move t by kStep; scale = t / kMaxTime.
  static constexpr float kMaxTime = 0.5f;
  static constexpr float kStep = 0.01f;
  static constexpr float kStepSeconds = 0.01f;
  static constexpr float kStartScale = 0.02f;
  // Seconds a badge stays at full size, and the pause after it has shrunk.
  static constexpr float kHoldSeconds = 3.0f;
  static constexpr float kPauseSeconds = 1.0f;

  // The image that shows the badge.
  Ref<Image> achievementImage;
  // Badge pictures in the order they were queued; never emptied in a scene.
  std::vector<Sprite> achievementQueue;
  // The banner sequence; empty until the first badge, then kept (never cleared).
  SequenceHandle achievementHandle;
  // While this says so (a lose panel's buttons fill the middle of the screen), the next badge
  // waits rather than popping over them; none: badges never wait.
  std::function<bool()> holdWhile;

  // Queues badge picture `s`; the first call of a scene starts the banner.
  void ActivateAchievement(Sprite s);

  // The standard banner, hidden (scale 0) at the top middle of `parent` (the match display's
  // canvas): a round gold-framed badge on a white plate over a glow, with a "NEW BADGE!" ribbon
  // under it.
  static AchievementsUI& CreateStandard(Scene& scene, Transform& parent);

 private:
  [[nodiscard]] Sequence ActivateAchievementSequence();
  void SetBannerScale(float scale);
};

}  // namespace qr
