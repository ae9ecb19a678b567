#pragma once

#include "data/LeagueStruct.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace qr {

class Image;

// One picture slot of the win panel's theme announcement: it pops in from nothing to full size.
class ThemeImage : public Component {
 public:
  // The pop-in: from 0.02 of full size in steps of 0.02 every kStepSeconds, over kGrowSeconds.
  static constexpr float kStepSeconds = 0.01f;
  static constexpr float kGrowSeconds = 0.5f;

  Ref<Image> themeImage;

  // Takes the image of its own object.
  void Awake() override;

  // Shows `sprite` and starts the pop-in (a running one starts over).
  void ActivateImageAnimation(const PictureSprite& sprite);

 private:
  [[nodiscard]] Sequence ActivateThemeImageSequence(PictureSprite sprite);

  SequenceHandle _popHandle;
};

}  // namespace qr
