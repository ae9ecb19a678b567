/*
 * Builds and animates the menu's row of stage slots in one coroutine, StagesProgressLerp. Each
 * pass asks PlanRow which league to show, creates the slots, then lights them from the left. An
 * ordinary pass ends there; a pass for a finished league clears isJustFinishedLeague, takes its
 * row down and loops, so the next pass draws the current league. OnStartProgressBars must set that
 * flag before the coroutine starts, because PlanRow reads it.
 */
#include "menu/MainUIProgressBar.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/sequence/Wait.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "hud/ProgressSlotPanel.h"
#include "menu/MenuData.h"

namespace qr {

namespace {

constexpr float kSlotStepSeconds = 0.1f;
constexpr float kFullRowHoldSeconds = 2.0f;
constexpr float kTakeDownStepSeconds = 0.05f;
constexpr float kSlotSize = 46.0f;
constexpr float kMaxSlotSpacing = 66.0f;

const Sprite kNoBarSprite;

// An index past the end falls back to the first picture, and an empty list to kNoBarSprite, whose
// static lifetime lets a reference be returned.
const Sprite& Entry(const std::vector<Sprite>& list, size_t index) {
  if (index < list.size()) return list[index];
  return list.empty() ? kNoBarSprite : list.front();
}

}  // namespace

void MainUIProgressBar::OnStartProgressBars(bool isLeagueFinished) {
  isJustFinishedLeague = isLeagueFinished;
  // The earlier run is stopped first, since two coroutines would both add to progressSlots.
  StopSequence(_row);
  _row = StartSequence(StagesProgressLerp());
}

MainUIProgressBar::RowPlan MainUIProgressBar::PlanRow() const {
  RowPlan plan;
  const int current = MenuData::CurrentLeague();
  if (isJustFinishedLeague) {
    if (current == static_cast<int>(Enums::LeagueTypes::None)) return plan;
    // The leagues form a circle: NewbieLeague is preceded by GrandMasterLeague, while league 4 is
    // simply preceded by 3.
    plan.league = current == static_cast<int>(Enums::LeagueTypes::NewbieLeague)
                      ? static_cast<int>(Enums::LeagueTypes::GrandMasterLeague)
                      : current - 1;
    plan.stageCount = MenuData::LeagueStageCount(plan.league);
    // Slots run from 0 to stageCount with the trophy last, so this index marks the whole row as
    // reached.
    plan.currentIndex = plan.stageCount;
  } else {
    plan.league = current;
    plan.stageCount = MenuData::LeagueStageCount(current);
    // Stages count from 1 and slots from 0, so stage 3 gives index 2.
    plan.currentIndex = MenuData::CurrentLeagueStage() - 1;
  }
  return plan;
}

const Sprite& MainUIProgressBar::TrophySprite(int league) const {
  if (league >= 0 && static_cast<size_t>(league) < trophySpritesByEnum.size()) {
    return trophySpritesByEnum[static_cast<size_t>(league)];
  }
  return kNoBarSprite;
}

void MainUIProgressBar::SetPanelVisible(bool visible) {
  if (progressSlotsPanel) progressSlotsPanel->SetVisible(visible);
}

ProgressSlotPanel* MainUIProgressBar::CreateSlot(int index, int slotCount, int league) {
  if (!progressSlotsParent) return nullptr;
  Engine& engine = GetEngine();
  GameObject* object = engine.Templates().Instantiate(progressSlotTemplate, gameObject().GetScene(),
                                                      &progressSlotsParent->transform());
  if (object == nullptr) return nullptr;
  ProgressSlotPanel* slot = object->GetComponent<ProgressSlotPanel>();
  if (slot == nullptr) return nullptr;
  // Centred along the container, closer together when many stages must fit.
  const float width = progressSlotsParent->Rect().Width();
  const float spacing =
      std::min(kMaxSlotSpacing, slotCount > 0 ? width / static_cast<float>(slotCount) : 0.0f);
  // Offsets are symmetric about the centre: 5 slots in a width of 400 get spacing min(66, 80) = 66
  // and x from -132 to 132; 10 slots get 40 and run from -180 to 180.
  const float x = (static_cast<float>(index) - static_cast<float>(slotCount - 1) * 0.5f) * spacing;
  if (auto* rect = object->GetComponent<RectTransform>()) {
    rect->Place({0.5f, 0.5f}, {x, 0.0f}, {kSlotSize, kSlotSize});
  }
  const bool isTrophy = index == slotCount - 1;
  const auto kind =
      isTrophy ? Enums::ProgressBarImageTypes::Trophy : Enums::ProgressBarImageTypes::Dot;
  slot->SetProgressSlot(
      kind, isTrophy ? TrophySprite(league) : Entry(spritesByEnum, static_cast<size_t>(kind)));
  progressSlots.emplace_back(*slot);
  return slot;
}

Sequence MainUIProgressBar::StagesProgressLerp() {
  while (true) {
    const RowPlan plan = PlanRow();
    if (plan.league == 0) co_return;
    const int slotCount = plan.stageCount + 1;
    if (progressSlotsParent) progressSlotsParent->SetAnchorMin({1.0f, 0.0f});
    const bool finished = isJustFinishedLeague;
    if (!finished) {
      co_await Wait(1.0f);
      SetPanelVisible(true);
      for (int i = 0; i < slotCount; ++i) {
        if (i > 0) co_await Wait(kSlotStepSeconds);
        CreateSlot(i, slotCount, plan.league);
      }
    } else {
      SetPanelVisible(true);
      for (int i = 0; i < slotCount; ++i)
        CreateSlot(i, slotCount, plan.league);
    }

    // CreateSlot can return without adding a slot, so the bound is the list's size and not
    // slotCount.
    for (int i = 0; i < static_cast<int>(progressSlots.size()); ++i) {
      // With currentIndex 2, slots 0 and 1 light as completed, 2 as current, and the later ones
      // stay empty.
      if (!finished && i > plan.currentIndex) break;
      co_await Wait(kSlotStepSeconds);
      ProgressSlotPanel* slot = progressSlots[static_cast<size_t>(i)].Get();
      if (slot == nullptr) continue;
      const bool isTrophy = slot->imageSlotType == Enums::ProgressBarImageTypes::Trophy;
      slot->ActivateImage(
          i == plan.currentIndex,
          isTrophy ? TrophySprite(plan.league)
                   : Entry(activatedSpritesByEnum, static_cast<size_t>(slot->imageSlotType)));
    }
    if (!finished) co_return;

    // Without this the next PlanRow would choose the finished league again and the loop would
    // never end.
    isJustFinishedLeague = false;
    co_await Wait(kFullRowHoldSeconds);
    // Testing before the decrement lets the unsigned index stop at zero: 3 slots go 2, 1, 0, the
    // trophy first.
    for (size_t i = progressSlots.size(); i-- > 0;) {
      co_await Wait(kTakeDownStepSeconds);
      if (ProgressSlotPanel* slot = progressSlots[i].Get()) slot->DestroySlot();
    }
    progressSlots.clear();
    co_await Wait(kSlotStepSeconds);
    SetPanelVisible(false);
  }
}

}  // namespace qr
