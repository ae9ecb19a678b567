#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace qr {

// The other start-up step: loads "MainScene" in the background the first time the remote
// configuration reports ready; later ready events are ignored.
class WaitForRemoteConfigReady : public Component {
 public:
  static constexpr std::string_view kNextScene = "MainScene";

  bool isRemoteReadyEventTriggered = false;

  void Awake() override;
  void OnDestroy() override;

  // The publisher services' ready event; `ready` is only logged.
  void OnRemoteConfigReady(bool ready);

 private:
  int _listener = 0;
};

}  // namespace qr
