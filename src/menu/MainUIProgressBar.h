#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Sprite.h"

namespace qr {

class CanvasGroup;
class ProgressSlotPanel;
class RectTransform;

// The main menu's row of league stages: one dot per stage and the league's trophy at the end,
// lit up to the current stage. After a finished league it first shows the previous league's
// full row, then takes it down and builds the new league's.
class MainUIProgressBar : public Component {
 public:
  // The slot template (a TemplateLibrary name making a ProgressSlotPanel).
  std::string progressSlotTemplate = "ProgressSlotPanel";
  Ref<RectTransform> progressSlotsParent;
  Ref<CanvasGroup> progressSlotsPanel;
  std::vector<Sprite> spritesByEnum;           // by ProgressBarImageTypes
  std::vector<Sprite> activatedSpritesByEnum;  // by ProgressBarImageTypes
  std::vector<Sprite> trophySpritesByEnum;     // by league number
  std::vector<Ref<ProgressSlotPanel>> progressSlots;
  bool isJustFinishedLeague = false;

  void OnStartProgressBars(bool isLeagueFinished);

  // The league and stage the row shows, as StagesProgressLerp works them out: the previous
  // league, full, just after a finished league; otherwise the current league up to its current
  // stage. `league` 0 means no row.
  struct RowPlan {
    int league = 0;
    int stageCount = 0;
    int currentIndex = 0;  // slot of the player's current stage
  };
  [[nodiscard]] RowPlan PlanRow() const;

 private:
  [[nodiscard]] Sequence StagesProgressLerp();
  [[nodiscard]] const Sprite& TrophySprite(int league) const;
  ProgressSlotPanel* CreateSlot(int index, int slotCount, int league);
  void SetPanelVisible(bool visible);

  SequenceHandle _row;
};

}  // namespace qr
