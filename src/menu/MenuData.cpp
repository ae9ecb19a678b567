/*
 * Forwards menu requests to the GameManager and GameDatabase singletons, holding no state of its
 * own. Nearly all methods have one shape: look the instance up, then either pass the call on or
 * return a fixed fallback. Stage and league numbers returned here count from 1, so callers that
 * index a list subtract 1, as MenuSceneTheme does. Writes give no sign of being skipped, apart
 * from SetCurrentSurvivalCategoryType, which returns a bool.
 */
#include "menu/MenuData.h"

#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "data/UnlocksManager.h"

namespace qr {

namespace {

// Looked up again on every use and not cached, so a call made before the instance exists does not
// fix the answer for later ones.
GameManager* Profile() {
  return GameManager::Instance();
}
GameDatabase* Database() {
  return GameDatabase::Instance();
}

}  // namespace

// Tells a real zero or empty answer from a fallback: Coins, for example, returns 0 both for an
// empty purse and for no profile.
bool MenuData::HasProfile() {
  return Profile() != nullptr;
}
bool MenuData::IsFirstLoad() {
  // The null test must stay on the left, as && then skips the call through the pointer.
  return Profile() != nullptr && Profile()->GetIsFirstLoad();
}
bool MenuData::IsNameAlreadyChanged() {
  return Profile() != nullptr && Profile()->GetIsNameAlreadyChanged();
}
void MenuData::SetIsNameAlreadyChanged(bool value) {
  if (Profile()) Profile()->UpdateIsPlayerNameAlreadyChanged(value);
}
std::string MenuData::PlayerName() {
  return Profile() ? Profile()->GetPlayerName() : std::string();
}
void MenuData::SetPlayerName(const std::string& name) {
  if (Profile()) Profile()->UpdatePlayerName(name);
}
bool MenuData::IsStoreNotification() {
  return Profile() != nullptr && Profile()->GetIsStoreNotificationButton();
}
void MenuData::SetIsStoreNotification(bool value) {
  if (Profile()) Profile()->UpdateIsStoreNotificationButton(value);
}
bool MenuData::IsCollectionNotification() {
  return Profile() != nullptr && Profile()->GetIsCollectionNotificationButton();
}
void MenuData::SetIsCollectionNotification(bool value) {
  if (Profile()) Profile()->UpdateIsCollectionNotificationButton(value);
}
bool MenuData::IsSurvivalNotification() {
  return Profile() != nullptr && Profile()->GetIsSurvivalNotificationButton();
}
void MenuData::SetIsSurvivalNotification(bool value) {
  if (Profile()) Profile()->UpdateIsSurvivalNotificationButton(value);
}
bool MenuData::IsJustFinishedLeague() {
  return Profile() != nullptr && Profile()->GetIsJustFinishedLeague();
}
void MenuData::SetIsJustFinishedLeague(bool value) {
  if (Profile()) Profile()->UpdateIsJustFinishedLeague(value);
}
int MenuData::CurrentLeague() {
  // The fallback is 1 and not 0, because MainUIProgressBar takes league 0 to mean that there is no
  // row to draw.
  return Profile() ? Profile()->GetCurrentLeauge() : 1;
}
int MenuData::PreviousLeague() {
  // The fallback is the enum's count less one, which is the highest number when the values run
  // from 0. It then agrees with the wrap in MainUIProgressBar::PlanRow, where the last league
  // comes before the first.
  return Profile() ? Profile()->GetPreviousLeague() : EnumCount<Enums::LeagueTypes>() - 1;
}
float MenuData::LeaguePercent01() {
  return Profile() ? Profile()->GetLeaguePercent01() : 0.0f;
}
int MenuData::Coins() {
  return Profile() ? Profile()->GetCoins() : 0;
}
int MenuData::Stars() {
  return Profile() ? Profile()->GetStars() : 0;
}
// The amount is passed on as given; this layer checks neither its sign nor its size.
void MenuData::AddCoins(int coins) {
  if (Profile()) Profile()->AddPlayerCoins(coins);
}
void MenuData::RemoveCoins(int coins) {
  if (Profile()) Profile()->RemovePlayerCoins(coins);
}
int MenuData::CompletedStage() {
  return Profile() ? Profile()->GetCompletedStage() : 0;
}
void MenuData::SetCompletedStage(int stageIndex) {
  if (Profile()) Profile()->UpdatePlayerCompletedStageIndex(stageIndex);
}
void MenuData::SetLeague(int league) {
  if (Profile()) Profile()->UpdatePlayerLeagueType(league);
}
int MenuData::LastMissionID() {
  return Profile() ? Profile()->GetLastMissionID() : 0;
}
bool MenuData::IsSoundActive() {
  // Without a profile the answer is true, unlike the other yes-or-no profile reads, which give
  // false.
  return Profile() == nullptr || Profile()->GetisSoundActive();
}
void MenuData::SetIsSoundActive(bool value) {
  if (Profile()) Profile()->UpdateIsSoundActive(value);
}
void MenuData::ResetSavedData() {
  if (Profile()) Profile()->ResetSavedData();
}
bool MenuData::IsModelRewardOffered() {
  return Profile() != nullptr && Profile()->GetModelReward(-1).specificRewardType ==
                                     Enums::GiftMoreSpecificRewardTypes::Model;
}

int MenuData::CurrentColorIndex() {
  return Profile() ? Profile()->GetCurrentColorIndex() : 0;
}
int MenuData::CurrentWalkAnimIndex() {
  return Profile() ? Profile()->GetCurrentWalkAnimIndex() : 0;
}
int MenuData::CurrentModelIndex() {
  return Profile() ? Profile()->GetCurrentModelIndex() : 0;
}
// Bytes become floats before the division, which keeps the fractions: (255, 128, 0, 255) gives
// about (1, 0.5, 0, 1). A missing profile gives opaque white.
glm::vec4 MenuData::CurrentColor() {
  const glm::u8vec4 c = Profile() ? Profile()->GetCurrentColor() : glm::u8vec4(255);
  return glm::vec4(c) / 255.0f;
}
// The list is empty without a profile or for a type outside the three cases, so compare an index
// with its size before reading an entry.
std::vector<bool> MenuData::OwnedItems(Enums::StoreItemTypes type) {
  if (!Profile()) return {};
  switch (type) {
    case Enums::StoreItemTypes::Color:
      return Profile()->GetOwnedColors();
    case Enums::StoreItemTypes::Animation:
      return Profile()->GetOwnedWalkAnims();
    case Enums::StoreItemTypes::Model:
      return Profile()->GetOwnedModels();
  }
  return {};
}
std::vector<bool> MenuData::OwnedCollections() {
  return Profile() ? Profile()->GetOwnedCollections() : std::vector<bool>{};
}
void MenuData::UpdatePlayerCurrentColor(const glm::u8vec4& color) {
  if (Profile()) Profile()->UpdatePlayerCurrentColor(color);
}
void MenuData::UpdatePlayerCurrentColorAndIndex(int index, const glm::u8vec4& color) {
  if (Profile()) Profile()->UpdatePlayerCurrentColorAndIndex(index, color);
}
void MenuData::UpdatePlayerCurrentWalkAnim(int index) {
  if (Profile()) Profile()->UpdatePlayerCurrentWalkAnim(index);
}
void MenuData::UpdatePlayerCurrentModel(int index) {
  if (Profile()) Profile()->UpdatePlayerCurrentModel(index);
}
// Takes no price: coins are changed by the separate RemoveCoins call. A type outside the three
// cases changes nothing.
void MenuData::BuyItem(Enums::StoreItemTypes type, int index) {
  if (!Profile()) return;
  switch (type) {
    case Enums::StoreItemTypes::Color:
      Profile()->UpdatePlayerColorList(index);
      break;
    case Enums::StoreItemTypes::Animation:
      Profile()->UpdatePlayerWalkAnimList(index);
      break;
    case Enums::StoreItemTypes::Model:
      Profile()->UpdatePlayerModelList(index);
      break;
  }
}

bool MenuData::HasDatabase() {
  return Database() != nullptr;
}
// Stage 1 is the fallback, so the usual subtraction still gives a valid first slot, index 0.
int MenuData::CurrentLeagueStage() {
  return Database() ? Database()->CurrentLeagueStage() : 1;
}
Enums::SceneThemeTypes MenuData::MenuSceneTheme() {
  if (!Database()) return Enums::SceneThemeTypes::Beach;
  const auto& themes = Database()->currentActiveTriviaStruct.themeTypesByStagesCount;
  const int index = Database()->CurrentLeagueStage() - 1;
  // Stage 3 reads entry 2. A stage of 0 gives -1 and a stage beyond the list gives an index past
  // its end; both are caught before the cast to size_t.
  if (index < 0 || index >= themes.Count()) return Enums::SceneThemeTypes::Beach;
  return themes[static_cast<size_t>(index)];
}
int MenuData::UntilCurrentLeagueStageCount() {
  return Database() ? Database()->GetUntilCurrentLeagueStageCount() : 0;
}
// The number is cast to the enum without a range check. With no database the count is 0, which
// leaves MainUIProgressBar a row of just the trophy slot.
int MenuData::LeagueStageCount(int league) {
  return Database() ? Database()->GetLeagueMaxStagesCount(static_cast<Enums::LeagueTypes>(league))
                    : 0;
}
void MenuData::UpdateDatabaseFromSave() {
  if (Database()) Database()->UpdateDatabaseFromSave();
}
bool MenuData::SetCurrentSurvivalCategoryType(Enums::SurvivalModeCategoryTypes category) {
  if (!Database()) return false;
  Database()->SetCurrentSurvivalCategoryType(category);
  // True means that the request was handed to the database, not that the category was checked.
  return true;
}
// Both parameters are int, so swapping the stage and the league would still compile.
void MenuData::InitializeLeagueFromSave(int finishedStage, int league) {
  if (Database()) Database()->InitializeLeagueFromSave(finishedStage, league);
}

// Works on the manager passed in, not on either singleton.
bool MenuData::IsObjectUnlocked(const UnlocksManager* manager, int leagueRequired) {
  return manager != nullptr && manager->GetIsObjectUnlocked(leagueRequired);
}

}  // namespace qr
