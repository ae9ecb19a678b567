#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/LeagueStruct.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "hud/ThemePicturesDisplay.h"

namespace qr {

class PictureLibrary;
class RectTransform;
class Text;
class ThemeImage;

// The win panel's announcement of newly unlocked stage themes: their pictures pop in one after
// the other in a fixed set of slots, under "Enjoy the new theme" ("...themes" for several).
class ThemesImagesManager : public Component, public ThemePicturesDisplay {
 public:
  static constexpr const char* kAnnouncement = "Enjoy the new theme";
  // The standard slot, canvas units.
  static constexpr float kSlotSize = 150.0f;
  static constexpr float kSlotSpacing = 170.0f;
  // The frame overhangs the picture by half this on every side (canvas units).
  static constexpr float kFrameMargin = 12.0f;

  // Slots, all inactive at first.
  std::vector<Ref<ThemeImage>> themesImages;
  Ref<Text> leagueTrophyThemesText;
  // Reads a picture before it is shown (content pictures load lazily). Shared: every copy of the
  // content reaches the same library. Null shows the pictures as they are.
  std::shared_ptr<PictureLibrary> pictures;
  // The standard row: the shown slots are spread evenly about the middle, so one picture sits
  // centred under the label.
  bool centreShownSlots = false;

  // The standard announcement under `area`: the label above a row of `slots` inactive slots.
  // Returns the manager, added to `area`'s object.
  static ThemesImagesManager& CreateStandard(RectTransform& area, int slots);
  // The label for `count` pictures: empty for none.
  [[nodiscard]] static std::string AnnouncementText(size_t count);

  // Each picture takes the first inactive slot and pops in; pictures beyond the free slots are
  // not shown.
  void SetThemesImagesSprites(const std::vector<PictureSprite>& sprites) override;

 private:
  void CentreShownSlots();
};

}  // namespace qr
