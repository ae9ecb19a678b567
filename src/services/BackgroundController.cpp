/*
 * Registers for banner status at creation, keeps the last reported height and unregisters when
 * destroyed.
 */
#include "services/BackgroundController.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "services/PublisherServices.h"

namespace qr {

void BackgroundController::Awake() {
  // An instance that fails the claim registers nothing; its _listener stays 0, which OnDestroy
  // takes to mean there is nothing to remove.
  if (!ClaimInstance(*this)) return;
  if (auto* services = GetEngine().GetService<PublisherServices>()) {
    _listener = services->AddBannerStatusListener([this](int height) { OnBannerStatus(height); });
  }
}

void BackgroundController::OnDestroy() {
  if (_listener == 0) return;
  if (auto* services = GetEngine().GetService<PublisherServices>()) {
    services->RemoveBannerStatusListener(_listener);
  }
  _listener = 0;
}

void BackgroundController::OnBannerStatus(int heightPixels) {
  _lastHeight = heightPixels;
  LogInfo("banner: height {} px", heightPixels);
}

}  // namespace qr
