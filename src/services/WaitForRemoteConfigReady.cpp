/*
 * Subscribes to the publisher services' ready event, requests the next scene on the first event
 * and unsubscribes on destruction.
 */
#include "services/WaitForRemoteConfigReady.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"
#include "services/PublisherServices.h"

namespace qr {

void WaitForRemoteConfigReady::Awake() {
  if (auto* services = GetEngine().GetService<PublisherServices>()) {
    _listener =
        services->AddRemoteConfigReadyListener([this](bool ready) { OnRemoteConfigReady(ready); });
  }
}

void WaitForRemoteConfigReady::OnDestroy() {
  // Zero means nothing is registered, as when Awake found no publisher services.
  if (_listener == 0) return;
  if (auto* services = GetEngine().GetService<PublisherServices>()) {
    services->RemoveRemoteConfigReadyListener(_listener);
  }
  _listener = 0;
}

void WaitForRemoteConfigReady::OnRemoteConfigReady(bool ready) {
  LogInfo("loading: remote configuration ready ({})", ready);
  if (isRemoteReadyEventTriggered) return;
  // Set before the load is requested, so a further event returns early even if that load could not
  // start.
  isRemoteReadyEventTriggered = true;
  if (!Scenes().LoadSceneAsync(kNextScene)) {
    LogWarn("loading: no scene \"{}\" to load", kNextScene);
  }
}

}  // namespace qr
