/*
 * Runs the main menu: it copies the state held by MenuData into images, texts and panels, and
 * turns button presses into scene changes, panel switches and writes back to MenuData. Start fills
 * the screen, with ShowLeague doing the league part. Steps that follow an advertisement go through
 * ShowInterstitial, which may run them in a later frame, so code after such a call can't count on
 * them. Timed changes are sequences, each with its own handle that is stopped before a new run
 * starts.
 */
#include "menu/MainUI.h"

#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/sequence/Wait.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menu/CollectionItemSlot.h"
#include "menu/LockedButton.h"
#include "menu/MainMenuCameraManager.h"
#include "menu/MainUIAnimations.h"
#include "menu/MainUIProgressBar.h"
#include "menu/MenuData.h"
#include "menu/MenuTexts.h"
#include "menu/SceneThemeManager.h"
#include "menu/StoreManager.h"
#include "menu/UIModeArrow.h"
#include "menu/UnlockedSlot.h"
#include "services/FirebaseEventsManager.h"
#include "services/MenuSounds.h"
#include "services/PublisherServices.h"
#include "services/ScenesManager.h"

namespace qr {

namespace {

const Sprite kNoSprite;

// The fallback has static lifetime, so the returned reference stays valid. A negative index is
// caught before the cast could turn it into a huge one.
const Sprite& At(const std::vector<Sprite>& list, int index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return kNoSprite;
  return list[static_cast<size_t>(index)];
}

void SetActive(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void MainUI::Awake() {
  if (auto* found = gameObject().GetComponent<MainUIAnimations>()) animations = Ref(*found);
  if (auto* found = gameObject().GetComponent<MainUIProgressBar>()) mainUIProgressBar = Ref(*found);
}

void MainUI::PlayButtonSound() {
  MenuSounds::Play(GetEngine(), Enums::SoundType::GeneralButton);
}

void MainUI::StopMusic() {
  if (MenuSounds* sounds = MenuSounds::Of(GetEngine())) sounds->StopMusic();
}

void MainUI::ToGameScene(Enums::ModesTypes mode) {
  if (ScenesManager* scenes = ScenesManager::Instance()) scenes->ToGameScene(mode);
}

// Runs next after the advertisement, or at once when the service is not there. In the second case
// next has finished before this returns; otherwise it waits for the callback, so anything that
// must happen first belongs before the call.
void MainUI::ShowInterstitial(const char* placement, std::function<void(MainUI&)> next) {
  auto* services = GetEngine().GetService<PublisherServices>();
  if (services == nullptr) {
    next(*this);
    return;
  }
  // The continue callback arrives in a later frame; the menu may be gone by then.
  Ref<MainUI> self(*this);
  // The callback owns next and asks self for the menu when it runs, so if the menu has gone the
  // step is dropped instead of touching a dead object.
  services->ShowInterstitial(placement, [self, next = std::move(next)] {
    if (MainUI* menu = self.Get()) next(*menu);
  });
}

void MainUI::Start() {
  if (auto* services = GetEngine().GetService<PublisherServices>()) services->ShowBanners();
  if (MenuData::HasProfile()) {
    // A first load skips the menu and goes straight to the tutorial. The return keeps the menu
    // music below from starting after OnLeaguePlayButton has stopped it.
    if (MenuData::IsFirstLoad()) {
      OnLeaguePlayButton(true);
      return;
    }
    if (animations) animations->ActivateFadeIn();
    // Until a name has been entered the name panel takes the place of the model progress panel;
    // OnNameChanged closes it again.
    if (!MenuData::IsNameAlreadyChanged()) {
      HideCanvasGroup(modelProgressPanel.Get());
      ShowCanvasGroup(playerNamePanel.Get());
    }
    SetActive(storeNotificationButton, MenuData::IsStoreNotification());
    SetActive(collectionNotificationButton, MenuData::IsCollectionNotification());
    SetActive(survivalNotificationButton, MenuData::IsSurvivalNotification());
    if (themeManager) themeManager->CreateTheme(MenuData::MenuSceneTheme());
    if (nameInputField) nameInputField->SetText(MenuData::PlayerName());
    ShowLeague();
    UpdateCoinsText();
    UpdateStarsText();
    // The hovered index is set first because the next line reads it: model 3 puts the row at x =
    // -30.
    SetCurrentStoreModelSlotHovered(MenuData::CurrentModelIndex());
    SetCharactersHolderX(-kCharacterSpacing * static_cast<float>(_currentStoreModelSlotHovered));

    MenuData::UpdateDatabaseFromSave();
    for (const Ref<LockedButton>& button : lockedButtons) {
      if (button && MenuData::IsObjectUnlocked(unlocksManager.Get(),
                                               static_cast<int>(button->onLeagueTypeReq))) {
        button->Unlock();
      }
    }
    for (const Ref<UIModeArrow>& arrow : modeArrows)
      if (arrow) arrow->InitializeModeArrow(MenuData::CurrentLeague());
    const std::vector<bool> owned = MenuData::OwnedCollections();
    // The two lists may differ in length, so only indexes both have are used. Ownership is set
    // before InitializeCollectionItemSlot runs below.
    for (size_t i = 0; i < collectionItemSlots.size() && i < owned.size(); ++i) {
      if (owned[i] && collectionItemSlots[i]) collectionItemSlots[i]->SetIsPlayerOwned();
    }
  }
  for (const Ref<CollectionItemSlot>& slot : collectionItemSlots) {
    if (slot) slot->InitializeCollectionItemSlot(*this);
  }
  if (MenuSounds* sounds = MenuSounds::Of(GetEngine())) sounds->PlayMusic(Enums::MusicType::Menu);
}

void MainUI::ShowLeague() {
  const int league = MenuData::CurrentLeague();
  // Ribbon lists begin with league 1, but the trophy lists are indexed by the league value itself:
  // league 3 uses ribbon element 2 and trophy element 3.
  const int index = league - 1;
  if (index >= 0 && static_cast<size_t>(index) < leaguesRibbonSprites.size()) {
    if (leagueRibbonImage) {
      leagueRibbonImage->SetSprite(leaguesRibbonSprites[static_cast<size_t>(index)]);
      if (static_cast<size_t>(index) < leaguesRibbonYPosition.size()) {
        leagueRibbonImage->rectTransform().SetAnchoredPosition(
            {0.0f, leaguesRibbonYPosition[static_cast<size_t>(index)]});
      }
    }
    if (leagueRibbonCircleImage)
      leagueRibbonCircleImage->SetSprite(At(leaguesRibbonCircleSprites, index));
  }

  // The flag is copied before MenuData's is cleared, since the rest of this method still needs it.
  // Clearing it keeps the league change from replaying at the next opening.
  isJustFinishedLeague = MenuData::IsJustFinishedLeague();
  if (isJustFinishedLeague) {
    MenuData::SetIsJustFinishedLeague(false);
    if (animations) animations->ActivateTrophyRibbonEffect();
    SetLeagueTrophies(emptyLeagueImage.Get(), fullLeagueImage.Get(), league);
    SetLeagueTrophies(replacedEmptyLeagueImage.Get(), replacedFullLeagueImage.Get(), league);
  } else {
    SetLeagueTrophies(emptyLeagueImage.Get(), fullLeagueImage.Get(), league);
  }
  if (mainUIProgressBar) mainUIProgressBar->OnStartProgressBars(isJustFinishedLeague);
  // The trophy of the league just finished gives way to the new league's.
  if (isJustFinishedLeague) ActivateChangeLeagueSequence();

  if (leagueNameText) {
    leagueNameText->SetText(MenuTexts::LeagueDisplayName(static_cast<Enums::LeagueTypes>(league)));
  }
  const float p = MenuData::LeaguePercent01();
  if (leagueRibbonCircleImage) leagueRibbonCircleImage->SetFillAmount(p);
  if (fullLeagueImage) fullLeagueImage->SetFillAmount(p);
  if (leaguePercentText) leaguePercentText->SetText(MenuTexts::LeaguePercentText(p));
  if (modelPercentText) modelPercentText->SetText(MenuTexts::ModelPercentText(p));
  if (modelProgressSlider) modelProgressSlider->SetValue(p);
}

void MainUI::SetLeagueTrophies(Image* empty, Image* full, int league) {
  if (empty) empty->SetSprite(At(leagueEmptyTrophySprites, league));
  if (full) full->SetSprite(At(leagueFullTrophySprites, league));
}

// ---- Modes.

void MainUI::OnPreLeaguePlayButton() {
  ShowInterstitial("levelStart", [](MainUI& menu) { menu.OnLeaguePlayButton(false); });
}

void MainUI::OnLeaguePlayButton(bool isFirstLoad) {
  PlayButtonSound();
  StopMusic();
  ToGameScene(isFirstLoad ? Enums::ModesTypes::TutorialMode : Enums::ModesTypes::LeaguesMode);
}

void MainUI::OnSurvivalPanelButton() {
  ShowCanvasGroup(survivalPanel.Get());
  if (survivalNotificationButton && survivalNotificationButton->ActiveSelf()) {
    MenuData::SetIsSurvivalNotification(false);
    survivalNotificationButton->SetActive(false);
  }
}

void MainUI::OnSurvivalPlayButton(int categoryIndex) {
  if (!MenuData::HasDatabase()) return;
  const auto category = static_cast<Enums::SurvivalModeCategoryTypes>(categoryIndex);
  // An index that names no category ends here, before the music stops or the stored category
  // changes.
  if (EnumName(category).empty()) return;
  PlayButtonSound();
  StopMusic();
  (void)MenuData::SetCurrentSurvivalCategoryType(category);
  // The category is stored before this call because the scene change may happen inside it.
  ShowInterstitial("openSurvivalMode",
                   [](MainUI& menu) { menu.ToGameScene(Enums::ModesTypes::SurvivalMode); });
}

void MainUI::OnBonusPlayButton() {
  PlayButtonSound();
  StopMusic();
  ToGameScene(Enums::ModesTypes::BonusMode);
}

void MainUI::OnResetSaveButton() {
  PlayButtonSound();
  StopMusic();
  MenuData::ResetSavedData();
}

void MainUI::OnNameChanged(const std::string& name) {
  // An empty entry puts the stored name back and returns early, so the name panel stays open and
  // the changed flag is not set.
  if (name.empty()) {
    if (nameInputField) nameInputField->SetText(MenuData::PlayerName());
    return;
  }
  // The limit counts UTF-16 units, not bytes: nine Cyrillic letters fit although they take 18
  // bytes in UTF-8. A longer name is cut, and the field is rewritten to show what was stored.
  if (MenuTexts::Utf16Length(name) <= kMaxNameUnits) {
    MenuData::SetPlayerName(name);
  } else {
    const std::string cut = MenuTexts::TruncateUtf16(name, kMaxNameUnits);
    MenuData::SetPlayerName(cut);
    if (nameInputField) nameInputField->SetText(cut);
  }
  MenuData::SetIsNameAlreadyChanged(true);
  HideCanvasGroup(playerNamePanel.Get());
  if (MenuData::IsModelRewardOffered()) ShowCanvasGroup(modelProgressPanel.Get());
}

// ---- Store.

void MainUI::OnNewStoreButton() {
  PlayButtonSound();
  if (starsPanel) starsPanel->SetAlpha(0.0f);
  OnModelsStoreButton();
  HideCanvasGroup(leaguePanel.Get());
  ShowCanvasGroup(storePanel.Get());
  if (cameraManager) cameraManager->ToNewCameraPosition(true);
  if (animations) animations->SetIsStorePanelVisible(true);
  if (themeManager) themeManager->SetIsRaiseAnimation(true);
  SetActive(backgroundPanel, true);
  // OnModelsStoreButton above may still be waiting for its advertisement, so the first panel,
  // Models, is shown here without it; otherwise the store could open with no panel visible.
  ShowCanvasGroup(storePanels.empty() ? nullptr : storePanels.front().Get());
  if (storeNotificationButton && storeNotificationButton->ActiveSelf()) {
    MenuData::SetIsStoreNotification(false);
    storeNotificationButton->SetActive(false);
  }
}

// The store manager learns the item type at once; the tab colours, the visit event and the panel
// switch follow the advertisement. The lambda keeps the shopType pointer and not the text, so
// callers must pass a string that outlives the callback, as the literals below do.
void MainUI::OpenStoreTab(Enums::StoreItemTypes itemType, const char* placement,
                          Enums::StorePanelTypes panel, const char* shopType) {
  PlayButtonSound();
  if (storeManager) storeManager->OnOpenStorePanelFromMainUI(itemType);
  ShowInterstitial(placement, [panel, shopType](MainUI& menu) {
    menu.SetCurrentStorePanelType(panel);
    if (FirebaseEventsManager* events = FirebaseEventsManager::Instance()) {
      events->ShopVisit(MenuData::LastMissionID(), shopType);
    }
    menu.ShowOnlyStorePanel(panel);
  });
}

void MainUI::OnModelsStoreButton() {
  OpenStoreTab(Enums::StoreItemTypes::Model, "enterSkinsShop", Enums::StorePanelTypes::Models,
               "skin");
}

void MainUI::OnColorsStoreButton() {
  OpenStoreTab(Enums::StoreItemTypes::Color, "enterColorsShop", Enums::StorePanelTypes::Colors,
               "color");
}

void MainUI::OnAnimationsStoreButton() {
  OpenStoreTab(Enums::StoreItemTypes::Animation, "enterAnimsShop",
               Enums::StorePanelTypes::Animations, "animation");
}

// Element i stands for enum value i + 1, so value 2 shows element 1 and hides the others.
// Reordering storePanels or the enum would open the wrong panel.
void MainUI::ShowOnlyStorePanel(Enums::StorePanelTypes panel) {
  for (size_t i = 0; i < storePanels.size(); ++i) {
    if (static_cast<int>(i) + 1 == static_cast<int>(panel)) {
      ShowCanvasGroup(storePanels[i].Get());
    } else {
      HideCanvasGroup(storePanels[i].Get());
    }
  }
}

// Uses the same i + 1 rule for the tabs. TryToSwipePanelsWithDirection reads the value kept here,
// so swiping follows the tab last set, not the one last pressed.
void MainUI::SetCurrentStorePanelType(Enums::StorePanelTypes value) {
  _currentStorePanelType = value;
  for (size_t i = 0; i < storeTabsImages.size(); ++i) {
    if (!storeTabsImages[i]) continue;
    const bool clicked = static_cast<int>(i) + 1 == static_cast<int>(value);
    storeTabsImages[i]->SetColor(clicked ? clickedStoreColor : unclickedStoreColor);
  }
  if (storeManager) {
    storeManager->ToggleWalkAnimationOnAllCharacterModels(value ==
                                                          Enums::StorePanelTypes::Animations);
  }
}

void MainUI::OnReturnFromStoreButton() {
  PlayButtonSound();
  // A model only looked at in the store gives way to the one the player has.
  if (charactersHolder) CharactersHolderStoreAnimationItemLerp(MenuData::CurrentModelIndex());
  if (storeManager) storeManager->OnCloseStorePanelFromMainUI();
  if (cameraManager) cameraManager->ToNewCameraPosition(false);
  if (animations) animations->SetIsStorePanelVisible(false);
  if (themeManager) themeManager->SetIsRaiseAnimation(false);
  StopSequence(_hideStore);
  _hideStore = StartSequence(HideStorePanelLerp());
}

// The backdrop and the stars change before the wait. The 0.4 s pause outlasts the 0.3 s slide in
// MainUIMotion, so the store stays visible until it has slid away. Setting the type to None then
// turns off swiping and the walk preview.
Sequence MainUI::HideStorePanelLerp() {
  SetActive(backgroundPanel, false);
  if (starsPanel) starsPanel->SetAlpha(1.0f);
  co_await Wait(kStoreCloseSeconds);
  SetCurrentStorePanelType(Enums::StorePanelTypes::None);
  HideCanvasGroup(storePanel.Get());
  ShowCanvasGroup(leaguePanel.Get());
  for (const Ref<CanvasGroup>& panel : storePanels)
    HideCanvasGroup(panel.Get());
}

// A swipe left steps from Models to Colors to Animations, a swipe right goes back, and neither
// wraps at the ends. Each step goes through the tab's button handler, with its sound and
// advertisement.
void MainUI::TryToSwipePanelsWithDirection(Enums::SwipeTypes direction) {
  using Panel = Enums::StorePanelTypes;
  if (_currentStorePanelType == Panel::None) return;
  if (direction == Enums::SwipeTypes::SwipeLeft) {
    if (_currentStorePanelType == Panel::Models)
      OnColorsStoreButton();
    else if (_currentStorePanelType == Panel::Colors)
      OnAnimationsStoreButton();
  } else if (direction == Enums::SwipeTypes::SwipeRight) {
    if (_currentStorePanelType == Panel::Animations)
      OnColorsStoreButton();
    else if (_currentStorePanelType == Panel::Colors)
      OnModelsStoreButton();
  }
}

void MainUI::OnChangePanelButton(int side) {
  TryToSwipePanelsWithDirection(side == 0 ? Enums::SwipeTypes::SwipeRight
                                          : Enums::SwipeTypes::SwipeLeft);
}

void MainUI::OnChangePanelButtonWithPanelType(int panelIndex) {
  if (panelIndex == 2 && survivalNotificationButton && survivalNotificationButton->ActiveSelf()) {
    MenuData::SetIsSurvivalNotification(false);
    survivalNotificationButton->SetActive(false);
  }
}

// ---- Collection and survival panels.

void MainUI::OnCollectionButton() {
  PlayButtonSound();
  // The marker is cleared only when the panel really opens, so it stays if the callback never
  // comes.
  ShowInterstitial("enterCollectionWindow", [](MainUI& menu) {
    menu.ShowCanvasGroup(menu.collectionPanel.Get());
    SetActive(menu.collectionNotificationButton, false);
    MenuData::SetIsCollectionNotification(false);
  });
}

void MainUI::OnReturnFromCollectionButton() {
  PlayButtonSound();
  HideCanvasGroup(collectionPanel.Get());
}

void MainUI::OnReturnFromSurvivalButton() {
  PlayButtonSound();
  HideCanvasGroup(survivalPanel.Get());
}

void MainUI::SetAndActivateCollectionShowOffPanel(const Sprite& sprite, const std::string& text) {
  if (!sprite) return;
  if (collectionShowoffImage) collectionShowoffImage->SetSprite(sprite);
  if (collectionShowoffText) collectionShowoffText->SetText(text);
  SetActive(collectionShowoffPanel, true);
}

void MainUI::OnCloseCollectionShowOffPanel() {
  PlayButtonSound();
  SetActive(collectionShowoffPanel, false);
}

// ---- Labels and panels.

void MainUI::UpdateCoinsText() {
  // Reads the stored total, so it must be called after the coins change, as MainMenuDebug does
  // after AddCoins.
  if (coinsText) coinsText->SetText(MenuTexts::Decimal(MenuData::Coins()));
}

void MainUI::UpdateStarsText() {
  if (starsText) starsText->SetText(MenuTexts::Decimal(MenuData::Stars()));
}

void MainUI::ShowCanvasGroup(CanvasGroup* group) {
  PlayButtonSound();
  if (group) group->SetVisible(true);
}

void MainUI::HideCanvasGroup(CanvasGroup* group) {
  PlayButtonSound();
  if (group) group->SetVisible(false);
}

// ---- Character row.

void MainUI::SetCharactersHolderX(float x) {
  if (!charactersHolder) return;
  glm::vec3 position = charactersHolder->transform().LocalPosition();
  position.x = x;
  charactersHolder->transform().SetLocalPosition(position);
}

// Jumps without a slide. A running slide is stopped first, or it would overwrite this position in
// the next frame.
void MainUI::RequestCharacterHolderLerp(int itemID) {
  StopSequence(_holderLerp);
  SetCharactersHolderX(-kCharacterSpacing * static_cast<float>(itemID));
}

// Stops the old slide so that two never write the same position; the new one starts from wherever
// the row is now.
void MainUI::CharactersHolderStoreAnimationItemLerp(int itemID) {
  StopSequence(_holderLerp);
  _holderLerp =
      StartSequence(CharactersHolderLerp(-kCharacterSpacing * static_cast<float>(itemID)));
}

// Moves linearly with game time: from 0 to -20, after 0.25 s of the 0.5 s, t is 0.5 and x is -10.
// The loop leaves at t = 1 without moving the row, so the last line sets the exact target.
Sequence MainUI::CharactersHolderLerp(float targetX) {
  if (!charactersHolder) co_return;
  const float startX = charactersHolder->transform().LocalPosition().x;
  const float startTime = GetTime().GameTime();
  while (true) {
    const float t = (GetTime().GameTime() - startTime) / kCharacterSlideSeconds;
    if (t >= 1.0f) break;
    SetCharactersHolderX(Mathf::Lerp(startX, targetX, t));
    co_await NextFrame();
  }
  SetCharactersHolderX(targetX);
}

// ---- League change.

void MainUI::ActivateChangeLeagueSequence() {
  StopSequence(_changeLeague);
  _changeLeague = StartSequence(ChangeLeagueSequence());
}

// The replaced pair gets the previous league's trophy before the flag is raised, so the old trophy
// is ready when the animation shows it.
Sequence MainUI::ChangeLeagueSequence() {
  SetLeagueTrophies(replacedEmptyLeagueImage.Get(), replacedFullLeagueImage.Get(),
                    MenuData::PreviousLeague());
  if (animations) animations->SetIsTrophyChanging(true);
  // Both waits together hold the flag for 3 s. MainUIMotion starts its own swap only when the flag
  // falls.
  co_await Wait(2.5f);
  co_await Wait(0.5f);
  if (animations) animations->SetIsTrophyChanging(false);
  const int league = MenuData::CurrentLeague();
  SetLeagueTrophies(emptyLeagueImage.Get(), fullLeagueImage.Get(), league);
  SetLeagueTrophies(replacedEmptyLeagueImage.Get(), replacedFullLeagueImage.Get(), league);
  if (unlockedSlotsPanel) {
    for (Transform* child : unlockedSlotsPanel->transform().Children()) {
      Destroy(child->gameObject());
    }
  }
  if (unlockedSlot) {
    const int won = MenuData::PreviousLeague();
    if (won >= 0 && static_cast<size_t>(won) < leagueFullTrophySprites.size())
      unlockedSlot->InitializeUnlockedSlot(leagueFullTrophySprites[static_cast<size_t>(won)]);
  }
}

}  // namespace qr
