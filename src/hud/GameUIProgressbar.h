#pragma once

#include <string>
#include <vector>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class RectTransform;
class RoundProgressSlot;

// The round slots of one stage, shown twice: in the in-play progress area and, smaller, on the
// lose panel. Index = round number - 1. In the leagues mode one extra slot closes the in-play
// row with the gift or the bonus picture; it is in neither list and never changes state.
class GameUIProgressbar : public Component {
 public:
  // Canvas units: the slot of the lose row, and the distance between slot centres in a row.
  static constexpr float kLoseSlotSize = 15.0f;
  static constexpr float kGameSlotSpacing = 50.0f;
  static constexpr float kLoseSlotSpacing = 22.0f;

  // A template of the engine's TemplateLibrary; the standard slot when it is not registered.
  std::string roundSlotTemplate = "RoundProgressSlot";
  Ref<RectTransform> gameProgressbarParent;
  Ref<RectTransform> loseProgressbarParent;
  std::vector<Ref<RoundProgressSlot>> gameRoundSlots;
  std::vector<Ref<RoundProgressSlot>> loseRoundSlots;
  // The gift or bonus slot of a league row; empty in the other modes.
  Ref<RoundProgressSlot> specialSlot;

  void CreateGameProgressbar(Enums::ModesTypes modeType, int roundsAmount);
  void RequestLeagueProgressRoundAnimation(Enums::UIProgressRoundAnimTypes animType,
                                           int currentRound);
  void OnRoundActivated(int roundIndex);
  void OnRoundLost(int roundIndex);
  void OnRoundRevived(int roundIndex);

 private:
  [[nodiscard]] RoundProgressSlot* CreateSlot(RectTransform& parent);
  static void LayOutRow(const std::vector<RectTransform*>& row, float spacing);
};

}  // namespace qr
