#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/anim/Ease.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/SequenceHandle.h"

namespace qr {

class Animator;

enum class TweenProperty { LocalPosition, LocalEulerAngles, LocalScale, Channel };

// One tween a state starts: from the target's value when the state is entered to `to`.
struct StateTween {
  // A path below this object ("Panel/Icon"); empty for this object. Channel tweens ignore it.
  std::string target;
  TweenProperty property = TweenProperty::LocalScale;
  // For Channel: the name of a channel added with AddChannel / AddFloatChannel.
  std::string channel;
  // xyz for transform properties, x for a float channel, rgba for a colour channel.
  glm::vec4 to{1.0f};
  float seconds = 0.25f;
  Ease ease = Ease::OutQuad;
  float delay = 0.0f;
};

// Turns the state changes of the Animator on the same object into tweens: the typical interface
// animator ("IsClueRevealed" true -> state "Shown" -> scale up and fade in). Channels reach values
// this module does not own (a canvas group's opacity, an image colour) through setter functions.
// Entering a state stops the previous state's tweens where they stand. The state the animator is
// in when this controller starts is applied at once, without tweening.
class StateTweenController : public Component {
 public:
  void OnState(std::string state, std::vector<StateTween> tweens);
  void AddChannel(std::string name, std::function<glm::vec4()> get,
                  std::function<void(const glm::vec4&)> set);
  void AddFloatChannel(std::string name, std::function<float()> get,
                       std::function<void(float)> set);

  void Start() override;
  void OnDestroy() override;

 private:
  struct Channel {
    std::function<glm::vec4()> get;
    std::function<void(const glm::vec4&)> set;
  };

  void Enter(const std::string& state, bool snap);
  [[nodiscard]] Sequence Run(StateTween tween);

  std::map<std::string, std::vector<StateTween>> _states;
  std::map<std::string, Channel> _channels;
  Ref<Animator> _animator;
  int _listener = 0;
  std::vector<SequenceHandle> _running;
};

}  // namespace qr
