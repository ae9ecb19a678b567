/*
 * Builds the two rows of round slots and passes round events on to both. CreateGameProgressbar
 * fills gameRoundSlots and loseRoundSlots through CreateSlot, then centres each row with
 * LayOutRow. The later calls look their slots up by index in those lists, so they do nothing until
 * the rows exist. The animation request counts rounds from 1, the three state handlers from 0.
 */
#include "hud/GameUIProgressbar.h"

#include "data/GameDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/RectTransform.h"
#include "hud/RoundProgressSlot.h"

namespace qr {

// The standard slot also steps in when Instantiate returns null. The result can still be null if
// the object has no RoundProgressSlot, so callers test it.
RoundProgressSlot* GameUIProgressbar::CreateSlot(RectTransform& parent) {
  Engine& engine = GetEngine();
  Scene& scene = parent.gameObject().GetScene();
  GameObject* object = nullptr;
  if (engine.Templates().Has(roundSlotTemplate))
    object = engine.Templates().Instantiate(roundSlotTemplate, scene, &parent.transform());
  if (!object) object = &RoundProgressSlot::CreateStandard(scene, &parent.transform());
  return object->GetComponent<RoundProgressSlot>();
}

void GameUIProgressbar::CreateGameProgressbar(Enums::ModesTypes modeType, int roundsAmount) {
  if (!gameProgressbarParent || !loseProgressbarParent) return;
  std::vector<RectTransform*> gameRow;
  std::vector<RectTransform*> loseRow;
  for (int round = 0; round < roundsAmount; ++round) {
    if (RoundProgressSlot* slot = CreateSlot(*gameProgressbarParent)) {
      gameRoundSlots.emplace_back(*slot);
      gameRow.push_back(slot->gameObject().GetComponent<RectTransform>());
    }
    if (RoundProgressSlot* slot = CreateSlot(*loseProgressbarParent)) {
      auto* rect = slot->gameObject().GetComponent<RectTransform>();
      if (rect) rect->SetSizeDelta({kLoseSlotSize, kLoseSlotSize});
      loseRoundSlots.emplace_back(*slot);
      loseRow.push_back(rect);
    }
  }
  if (modeType == Enums::ModesTypes::LeaguesMode) {
    if (RoundProgressSlot* slot = CreateSlot(*gameProgressbarParent)) {
      const GameDatabase* database = GameDatabase::Instance();
      const bool isGiftTurn = database && database->GetIsGiftTurn();
      slot->OnSpecialRound(isGiftTurn ? Enums::ProgressBarImageTypes::Gift
                                      : Enums::ProgressBarImageTypes::Bonus);
      specialSlot = Ref<RoundProgressSlot>(*slot);
      // Joins only the layout row, so it counts for the centring but has no round index. With 5
      // rounds the six centres run from -125 to 125.
      gameRow.push_back(slot->gameObject().GetComponent<RectTransform>());
    }
  }
  LayOutRow(gameRow, kGameSlotSpacing);
  LayOutRow(loseRow, kLoseSlotSpacing);
}

void GameUIProgressbar::LayOutRow(const std::vector<RectTransform*>& row, float spacing) {
  // Puts the row's middle at 0: five slots 50 apart start at -100 and end at 100. The size test
  // keeps the unsigned size() - 1 from wrapping round on an empty row.
  const float first = -0.5f * spacing * static_cast<float>(row.size() > 0 ? row.size() - 1 : 0);
  for (size_t i = 0; i < row.size(); ++i) {
    // A slot without a rect keeps its place as a gap, so the others don't shift.
    if (!row[i]) continue;
    row[i]->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    row[i]->SetAnchoredPosition({first + spacing * static_cast<float>(i), 0.0f});
  }
}

void GameUIProgressbar::RequestLeagueProgressRoundAnimation(
    Enums::UIProgressRoundAnimTypes animType, int currentRound) {
  // Round 1 is index 0; with 5 slots, rounds 0 and 6 are ignored.
  if (currentRound < 1 || currentRound > static_cast<int>(gameRoundSlots.size())) return;
  const auto index = static_cast<size_t>(currentRound - 1);
  if (gameRoundSlots[index]) gameRoundSlots[index]->RoundAnimations(animType);
  if (index < loseRoundSlots.size() && loseRoundSlots[index])
    loseRoundSlots[index]->RoundAnimations(animType);
}

namespace {

// Calls the same action on the in-play slot and its lose-panel twin. The in-play list sets the
// valid range; the lose list is checked separately because its slots are created independently and
// it may be shorter.
template <class Call>
void ForBothRows(const std::vector<Ref<RoundProgressSlot>>& game,
                 const std::vector<Ref<RoundProgressSlot>>& lose, int roundIndex, Call call) {
  if (roundIndex < 0 || roundIndex >= static_cast<int>(game.size())) return;
  const auto index = static_cast<size_t>(roundIndex);
  if (game[index]) call(*game[index]);
  if (index < lose.size() && lose[index]) call(*lose[index]);
}

}  // namespace

void GameUIProgressbar::OnRoundActivated(int roundIndex) {
  ForBothRows(gameRoundSlots, loseRoundSlots, roundIndex,
              [](RoundProgressSlot& slot) { slot.OnActivate(); });
}

void GameUIProgressbar::OnRoundLost(int roundIndex) {
  ForBothRows(gameRoundSlots, loseRoundSlots, roundIndex,
              [](RoundProgressSlot& slot) { slot.OnLost(); });
}

void GameUIProgressbar::OnRoundRevived(int roundIndex) {
  ForBothRows(gameRoundSlots, loseRoundSlots, roundIndex,
              [](RoundProgressSlot& slot) { slot.OnRevive(); });
}

}  // namespace qr
