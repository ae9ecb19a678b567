/*
 * Turns text typed into debug fields into changes of the state MenuData keeps, each handler
 * parsing first and changing nothing when the text is not a whole number.
 */
#include "menu/MainMenuDebug.h"

#include <algorithm>
#include <charconv>

#include "data/Enums.h"
#include "menu/MainUI.h"
#include "menu/MenuData.h"

namespace qr {

std::optional<int> MainMenuDebug::ParseWholeNumber(const std::string& text) {
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  // from_chars takes a leading minus but not a plus, so the plus is stepped over here.
  if (begin != end && *begin == '+') ++begin;
  int value = 0;
  const auto [ptr, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || ptr != end || begin == end) return std::nullopt;
  return value;
}

void MainMenuDebug::OnDebugCoinsChange(const std::string& amount) {
  const std::optional<int> coins = ParseWholeNumber(amount);
  if (!coins) return;
  MenuData::AddCoins(*coins);
  if (mainUI) mainUI->UpdateCoinsText();
}

void MainMenuDebug::OnDebugLeagueChange(const std::string& index) {
  const std::optional<int> number = ParseWholeNumber(index);
  if (!number) return;
  // Keeps n - 1 from league 1 up to the enum's count less one: 0 and 1 both give league 1.
  const int n = std::clamp(*number + 1, 2, EnumCount<Enums::LeagueTypes>());
  if (n > EnumCount<Enums::LeagueTypes>()) return;
  MenuData::SetLeague(n - 1);
  MenuData::SetCompletedStage(0);
  MenuData::InitializeLeagueFromSave(0, n - 1);
}

void MainMenuDebug::OnDebugTournamentChange(const std::string& index) {
  const std::optional<int> number = ParseWholeNumber(index);
  if (!number) return;
  MenuData::SetCompletedStage(*number);
}

}  // namespace qr
