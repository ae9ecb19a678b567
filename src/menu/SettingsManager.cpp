/*
 * Connects the settings panel to the profile, the access settings and the publisher services.
 * Start loads the sound state, subscribes to both change notices and draws the controls; OnDestroy
 * drops the subscriptions. The sound button flips isSoundOn, stores it and redraws through
 * SoundChange. Access presses only write to AccessSettings and leave the redraw to its change
 * notice, which runs RefreshAccessControls. The two web links share OpenPage, while the
 * privacy-settings button goes to the publisher services.
 */
#include "menu/SettingsManager.h"

#include "access/AccessSettings.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "menu/MenuData.h"
#include "menu/SystemBrowser.h"
#include "services/MenuSounds.h"
#include "services/PublisherServices.h"

namespace qr {

namespace {

// The icon while the sound is off: white at 150 of 255.
constexpr glm::vec4 kDimmedIcon{1.0f, 1.0f, 1.0f, 150.0f / 255.0f};
// The access controls: lit (chosen, on) and unlit (other choices, off).
constexpr glm::vec4 kLit{0.30f, 0.80f, 0.36f, 1.0f};
constexpr glm::vec4 kUnlit{0.78f, 0.76f, 0.86f, 1.0f};

void SetObjectActive(const Ref<GameObject>& object, bool active) {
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
  // The listener only hears later changes, so the controls are also drawn once by hand below.
  _accessListener =
      Access().Changed().Add([this](const AccessOptions&) { RefreshAccessControls(); });
  RefreshAccessControls();
}

void SettingsManager::OnEnable() {
  // At creation the scene builder has not wired the buttons yet; Start refreshes them then.
  if (!_started) return;
  LogInfo("settings: enabled");
  RefreshPrivacyButtonsState(false);
}

void SettingsManager::OnDestroy() {
  if (_accessListener != 0) {
    // Looks the service up instead of calling Access(), which goes through Install and has no
    // place in teardown.
    if (auto* access = GetEngine().GetService<AccessSettings>())
      access->Changed().Remove(_accessListener);
    _accessListener = 0;
  }
  // This return has to stay below the access listener's removal: the two subscriptions are
  // independent, and either id may be zero alone.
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
  // The new state reaches MenuSounds before the click is requested; the other way round, the click
  // would be requested under the old state.
  if (MenuSounds* sounds = MenuSounds::Of(GetEngine())) sounds->OnSoundButton(isSoundOn);
  if (image) image->SetColor(isSoundOn ? glm::vec4(1.0f) : kDimmedIcon);
  MenuSounds::Play(GetEngine(), Enums::SoundType::GeneralButton);
}

void SettingsManager::RefreshPrivacyButtonsState(bool value) {
  (void)value;
  const auto* services = GetEngine().GetService<PublisherServices>();
  // Without publisher services this is false, so the two links show and the privacy-settings
  // button hides. The two sides are never shown together.
  const bool offerSettings = services != nullptr && services->ShouldOfferPrivacySettings();
  LogInfo("settings: privacy buttons refreshed (privacy settings {})", offerSettings);
  SetObjectActive(privacySettings, offerSettings);
  SetObjectActive(privacyPolicy, !offerSettings);
  SetObjectActive(termOfUse, !offerSettings);
}

AccessSettings& SettingsManager::Access() {
  // The game installs the settings at start; a menu built on its own (tests, tools) gets them
  // from the engine's data folder.
  return AccessSettings::Install(GetEngine());
}

// Both the press handler and the redraw read a switch through this mapping, so they agree on its
// state. A value outside the enumerators reads as off.
bool SettingsManager::IsOn(const AccessOptions& options, AccessSwitch which) {
  switch (which) {
    case AccessSwitch::CalmMotion:
      return options.calmMotion;
    case AccessSwitch::RelaxedRace:
      return options.relaxedRace;
    case AccessSwitch::ReadAloud:
      return options.readAloud;
    case AccessSwitch::AnswerMarkers:
      return options.answerMarkers;
  }
  return false;
}

void SettingsManager::OnTextSizeButton(int percent) {
  // Checked before the click, so an unsupported size makes no sound and writes nothing.
  if (!AccessOptions::IsTextSize(percent)) return;
  MenuSounds::Play(GetEngine(), Enums::SoundType::GeneralButton);
  // A failure is logged and goes no further; the panel shows no message.
  if (Status set = Access().SetTextSize(percent); !set) LogError("{}", set.GetError().message);
}

void SettingsManager::OnAccessSwitchPressed(AccessSwitch which) {
  MenuSounds::Play(GetEngine(), Enums::SoundType::GeneralButton);
  AccessSettings& access = Access();
  // The new value is the opposite of what the settings hold, not of what the knob shows, so a
  // press stays right after a change made elsewhere.
  const bool on = !IsOn(access.Current(), which);
  switch (which) {
    case AccessSwitch::CalmMotion:
      access.SetCalmMotion(on);
      break;
    case AccessSwitch::RelaxedRace:
      access.SetRelaxedRace(on);
      break;
    case AccessSwitch::ReadAloud:
      access.SetReadAloud(on);
      break;
    case AccessSwitch::AnswerMarkers:
      access.SetAnswerMarkers(on);
      break;
  }
}

void SettingsManager::RefreshAccessControls() {
  const AccessOptions& options = Access().Current();
  // textSizeFaces is declared with the length of kTextSizes, so one index is valid for both.
  for (size_t i = 0; i < textSizeFaces.size(); ++i) {
    if (Image* face = textSizeFaces[i].Get())
      face->SetColor(AccessOptions::kTextSizes[i] == options.textSize ? kLit : kUnlit);
  }
  for (size_t i = 0; i < switches.size(); ++i) {
    // The cast relies on the switches being laid out in enumerator order: 0 is CalmMotion and 3 is
    // AnswerMarkers. Reordering either one alone would show the wrong states.
    const bool on = IsOn(options, static_cast<AccessSwitch>(i));
    if (Image* track = switches[i].track.Get()) track->SetColor(on ? kLit : kUnlit);
    // With a knobTravel of 20 the knob sits at x = 20 when on and at -20 when off. The y offset is
    // reset to 0 each time.
    if (RectTransform* knob = switches[i].knob.Get())
      knob->SetAnchoredPosition({on ? knobTravel : -knobTravel, 0.0f});
  }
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
