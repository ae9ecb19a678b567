#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace qr {

class Image;

// The settings panel: the sound switch with its dimmed icon, and either the privacy-policy and
// terms-of-use links or the privacy-settings button, as the publisher services require.
class SettingsManager : public Component {
 public:
  Ref<Image> image;
  bool isSoundOn = true;
  Ref<GameObject> privacyPolicy;
  Ref<GameObject> termOfUse;
  Ref<GameObject> privacySettings;
  // Our settings: the pages the two links open (https only).
  std::string privacyPolicyUrl;
  std::string termsOfUseUrl;

  // First activation: listens for the consent form and applies the profile's sound setting.
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  void OnSoundButtonPressed();
  void OnSettingsButtonPressed();
  void OnPrivacyPolicyButton();
  void OnTermsOfUseButton();
  void OnPrivacySettingsButton();
  // The argument (from the publisher services' notification) is ignored.
  void RefreshPrivacyButtonsState(bool value);
  void SoundChange();

 private:
  void OpenPage(const std::string& url);

  int _consentListener = 0;
  bool _started = false;
};

}  // namespace qr
