#pragma once

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"

namespace qr {

// The banner background: listens to the banner status of the publisher services and logs the
// banner's height; it changes no layout. One per application, kept across loads.
class BackgroundController : public Component, public SingleInstance<BackgroundController> {
 public:
  void Awake() override;
  void OnDestroy() override;

  void OnBannerStatus(int heightPixels);
  [[nodiscard]] int LastBannerHeight() const { return _lastHeight; }

 private:
  int _listener = 0;
  int _lastHeight = 0;
};

}  // namespace qr
