#pragma once

#include <array>
#include <string>

#include "access/AccessOptions.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace qr {

class AccessSettings;
class Image;
class RectTransform;

// The settings panel: the sound switch with its dimmed icon, and either the privacy-policy and
// terms-of-use links or the privacy-settings button, as the publisher services require.
//
// Beside them, the player's access settings: the text size (one of three) and four switches.
// Each press is saved at once through AccessSettings and takes effect at once; the controls
// show what the settings hold after every change, whoever made it (a profile reset too).
class SettingsManager : public Component {
 public:
  enum class AccessSwitch { CalmMotion, RelaxedRace, ReadAloud, AnswerMarkers };
  static constexpr size_t kSwitchCount = 4;

  // One on/off switch: a track coloured by its state and a knob at its left or right end.
  struct SwitchView {
    Ref<Image> track;
    Ref<RectTransform> knob;
  };

  Ref<Image> image;
  bool isSoundOn = true;
  Ref<GameObject> privacyPolicy;
  Ref<GameObject> termOfUse;
  Ref<GameObject> privacySettings;
  // Our settings: the pages the two links open (https only).
  std::string privacyPolicyUrl;
  std::string termsOfUseUrl;
  // The text-size choices in AccessOptions::kTextSizes order; the chosen one is lit.
  std::array<Ref<Image>, AccessOptions::kTextSizes.size()> textSizeFaces;
  // In AccessSwitch order.
  std::array<SwitchView, kSwitchCount> switches;
  // Knob offset from the track's centre when on (mirrored when off), canvas units.
  float knobTravel = 0.0f;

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

  // `percent` is one of AccessOptions::kTextSizes; anything else is ignored.
  void OnTextSizeButton(int percent);
  void OnAccessSwitchPressed(AccessSwitch which);
  // The controls from the current access settings.
  void RefreshAccessControls();
  [[nodiscard]] static bool IsOn(const AccessOptions& options, AccessSwitch which);

 private:
  void OpenPage(const std::string& url);
  [[nodiscard]] AccessSettings& Access();

  int _consentListener = 0;
  int _accessListener = 0;
  bool _started = false;
};

}  // namespace qr
