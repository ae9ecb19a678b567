#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "data/Enums.h"
#include "data/Levels.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace qr {

class GameStageManager;
class LogicManager;
class MeshRenderer;
class PictureLibrary;
class Stage;

// The picture display on the big screen of the game scene: writes a question's texts, puts its
// picture on the screen and runs the round's reveal: a zoom from the close-up to the whole
// picture, a painted-in picture, or a mask sweeping off it.
//
// Reveal progress is the shader value "Vector1_PositionValue": -0.2 shows nothing of a painted
// picture and uncovers a masked one completely; 1 is a fully painted picture and a fully
// covering mask.
class Changer : public Component {
 public:
  // Shader properties of the reveal materials.
  static constexpr const char* kPositionValue = "Vector1_PositionValue";
  static constexpr const char* kPaintTexture = "Texture2D_Texture2D";
  static constexpr const char* kIsPaintingStyle = "Boolean_IsPaintingStyle";
  static constexpr const char* kIsSideToSide = "Boolean_IsSideToSide";
  static constexpr const char* kIsReversed = "Boolean_IsReversed";
  // 1: the reveal fades the whole picture in evenly instead of painting or sweeping it (calm
  // motion); the progress values mean the same.
  static constexpr const char* kIsFading = "Boolean_IsFading";
  // Reveal progress bounds.
  static constexpr float kRevealHidden = -0.2f;
  static constexpr float kRevealFull = 1.0f;
  // Seconds between the steps of a zoom; each step advances the zoom by as much time.
  static constexpr float kZoomStep = 0.01f;
  // Length of the reveal's zoom-out; the clue's zoom covers a tenth of its nominal length.
  static constexpr float kZoomOutLength = 0.5f;
  static constexpr float kClueZoomLength = 15.0f;
  static constexpr float kClueZoomShare = 0.1f;

  // Seconds an animated reveal (and its timer) takes at speed 1, at the game's own pace; a
  // relaxed race stretches both alike (ChoiceTimeStretch).
  float specialRevealTimerCount = 8.0f;
  // Speed factor of the running animated reveal: 1 while it runs, 1.5 once a clue sped it up,
  // 0 after it finished.
  float specialRevealTimerSpeedMultiplier = 1.0f;
  Ref<LogicManager> logicManager;
  Ref<Stage> currentStage;
  // The picture screen and the mask laid over it.
  Ref<MeshRenderer> rend;
  Ref<MeshRenderer> maskRend;
  // Entry 1: the painting reveal ("PictureReveal"); entry 2: the directional mask
  // ("PictureMask"). Entry 0 is not read.
  std::vector<Material> revealMaterialsList;
  // Found on the same object at creation.
  Ref<GameStageManager> gameStageManager;

  QR_SCENE_REFERENCES(logicManager, currentStage, rend, maskRend, gameStageManager, pictures)
  PictureMaterial zoomOutMat;
  // This question's reveal material, a copy of an entry of revealMaterialsList.
  std::optional<Material> revealMat;
  SequenceHandle maskRevealHandle;
  SequenceHandle paintRevealHandle;
  Levels currentLevelStruct;
  bool isMaskedReveal = false;
  // The remote flags "specialReveal" and "sidesReveal", copied at creation by whoever creates
  // the display (false without an A/B manager).
  bool isSpecialReveal = false;
  bool isSidesReveal = false;
  // Reads a question's pictures before they are shown (content pictures load lazily). Shared:
  // the content's every copy reaches the same library. Null shows the pictures as they are.
  std::shared_ptr<PictureLibrary> pictures;

  void Awake() override;

  // Shows a new question and prepares its reveal.
  void ChangeByLevelStruct(const Levels& levelStruct, Enums::ModesTypes modeType);
  // A new material for an animated reveal, or none for RevealTypes::None.
  [[nodiscard]] std::optional<Material> GetRevealMaterial(Enums::RevealTypes revealType) const;
  [[nodiscard]] bool GetIsUsingRevealMask(Enums::RevealTypes revealType) const;

  // The choice opened: in a special reveal round start the reveal and its timer.
  void OnActivateSpecialReveal();
  void OnUnknownSpecialReveal(bool isActivating);
  void OnRevealAnimatedMask(bool isActivating);
  void OnPaintedReveal(bool isActivating);
  // Stops the running reveal of this question's kind where it is.
  void OnStopSpecialReveal();
  void OnRevealAnimatedMaskStop();
  void OnPaintedRevealStop();
  void ChangeToZoomOutPicture(bool isChangePictureByLerp);
  // The clue power-up on a picture question.
  void OnClueZoomOut();

  [[nodiscard]] Sequence AnimatedMaskRevealLerp();
  [[nodiscard]] Sequence PaintedRevealLerp();
  [[nodiscard]] Sequence ZoomPictureLerp();
  [[nodiscard]] Sequence ZoomPictureLerpByClue();

 private:
  // True when this question gets an animated reveal in `modeType`.
  [[nodiscard]] bool IsAnimatedRevealQuestion(Enums::ModesTypes modeType) const;
  void SetMaskActive(bool active) const;
  // Reveal progress of one frame of game time: the speed factor, slowed in a relaxed race.
  [[nodiscard]] float RevealStep() const;
  void SetRevealValue(Material& material, float value) const;
  void SetScreenPositionValue(float value) const;
  void SetMaskPositionValue(float value) const;

  // The mode of the question on display.
  Enums::ModesTypes _currentModeType = Enums::ModesTypes::LeaguesMode;
  SequenceHandle _zoomHandle;
  SequenceHandle _clueZoomHandle;
};

}  // namespace qr
