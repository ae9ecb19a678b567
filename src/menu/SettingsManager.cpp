#include "menu/SettingsManager.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "menu/MenuData.h"
#include "menu/SystemBrowser.h"
#include "services/MenuSounds.h"
#include "services/PublisherServices.h"

namespace qr {

namespace {

// The icon while the sound is off: white at 150 of 255.
constexpr glm::vec4 kDimmedIcon{1.0f, 1.0f, 1.0f, 150.0f / 255.0f};

void SetActive(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void SettingsManager::Start() {
  _started = true;
  LogInfo("settings: started");
  if (auto* services = GetEngine().GetService<PublisherServices>()) {
    _consentListener = services->AddConsentFormReadyListener(
        [this](bool ready) { RefreshPrivacyButtonsState(ready); });
  }
  isSoundOn = MenuData::IsSoundActive();
  SoundChange();
  RefreshPrivacyButtonsState(false);
}

void SettingsManager::OnEnable() {
  // At creation the scene builder has not wired the buttons yet; Start refreshes them then.
  if (!_started) return;
  LogInfo("settings: enabled");
  RefreshPrivacyButtonsState(false);
}

void SettingsManager::OnDestroy() {
  if (_consentListener == 0) return;
  if (auto* services = GetEngine().GetService<PublisherServices>()) {
    services->RemoveConsentFormReadyListener(_consentListener);
  }
  _consentListener = 0;
}

void SettingsManager::OnSoundButtonPressed() {
  isSoundOn = !isSoundOn;
  MenuData::SetIsSoundActive(isSoundOn);
  SoundChange();
}

void SettingsManager::OnSettingsButtonPressed() {
  RefreshPrivacyButtonsState(false);
}

void SettingsManager::SoundChange() {
  if (MenuSounds* sounds = MenuSounds::Of(GetEngine())) sounds->OnSoundButton(isSoundOn);
  if (image) image->SetColor(isSoundOn ? glm::vec4(1.0f) : kDimmedIcon);
  MenuSounds::Play(GetEngine(), Enums::SoundType::GeneralButton);
}

void SettingsManager::RefreshPrivacyButtonsState(bool value) {
  (void)value;
  const auto* services = GetEngine().GetService<PublisherServices>();
  const bool offerSettings = services != nullptr && services->ShouldOfferPrivacySettings();
  LogInfo("settings: privacy buttons refreshed (privacy settings {})", offerSettings);
  SetActive(privacySettings, offerSettings);
  SetActive(privacyPolicy, !offerSettings);
  SetActive(termOfUse, !offerSettings);
}

void SettingsManager::OpenPage(const std::string& url) {
  MenuSounds::Play(GetEngine(), Enums::SoundType::GeneralButton);
  LogInfo("settings: page button pressed");
  if (Status opened = SystemBrowser::OpenWebPage(url, GetEngine().Settings().headless); !opened) {
    LogError("{}", opened.GetError().message);
  }
}

void SettingsManager::OnPrivacyPolicyButton() {
  OpenPage(privacyPolicyUrl);
}

void SettingsManager::OnTermsOfUseButton() {
  OpenPage(termsOfUseUrl);
}

void SettingsManager::OnPrivacySettingsButton() {
  MenuSounds::Play(GetEngine(), Enums::SoundType::GeneralButton);
  LogInfo("settings: privacy settings pressed");
  if (auto* services = GetEngine().GetService<PublisherServices>()) services->ShowPrivacySettings();
}

}  // namespace qr
