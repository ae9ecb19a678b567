#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/type_precision.hpp>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace qr {

class AISpot;
class AnswerDoorAnimations;
class Animator;
class Ball;
class Button;
class CanvasGroup;
class GameObject;
class Graphic;
class MeshRenderer;
class ParticleSystem;
class RoundWinningManager;
class SurpriseDoorObject;
class Text;
class Texture;

// The component of an instantiated stage layout: its doors, answer balls, labels, buttons,
// hazard anchors and start spots (per-index lists, one entry per answer, in door order), and the
// answer state each door shows (default, pressed, correct, wrong).
//
// The answer buttons' looks are textures: the button image shows one whole texture.
class Stage : public Component {
 public:
  static inline const glm::u8vec4 kDefaultOutlineColor{42, 116, 255, 255};
  static inline const glm::u8vec4 kPressedOutlineColor{255, 175, 90, 255};
  static inline const glm::u8vec4 kCorrectOutlineColor{79, 189, 134, 255};
  static inline const glm::u8vec4 kWrongOutlineColor{236, 90, 81, 255};
  // The colour property of the outline material.
  static constexpr const char* kOutlineColorProperty = "_Color";

  std::vector<Ref<AnswerDoorAnimations>> answerDoors;
  // The answer balls (platforms) by answer index.
  std::vector<Ref<Ball>> ballsAnswers;
  std::vector<Ref<GameObject>> screenTransforms;
  std::vector<Ref<GameObject>> cameraPlatformFollowers;
  std::vector<Ref<Text>> optionsBalls;
  std::vector<Ref<MeshRenderer>> ballsOutlineRenderers;
  std::vector<Ref<MeshRenderer>> insideDoorsRenderers;
  std::vector<Ref<GameObject>> surpriseDoorObjectsTransforms;
  std::vector<Ref<Button>> answerButtons;
  // The group of the answer buttons: hidden while the round's end panels show over the stage.
  Ref<CanvasGroup> answerButtonsGroup;
  // Entry t - 1: the hazard template (TemplateLibrary name) for SurpriseDoorObjectType value t.
  std::vector<std::string> surpriseDoorObjectsTemplates;
  std::vector<Ref<AISpot>> aiSpots;
  Ref<GameObject> playerSpot;
  std::vector<Ref<SurpriseDoorObject>> surpriseDoorObjects;
  std::shared_ptr<Texture> correctAnswerTexture;
  std::shared_ptr<Texture> wrongAnswerTexture;
  std::shared_ptr<Texture> pressedAnswerButtonSprite;
  std::shared_ptr<Texture> correctAnswerButtonSprite;
  std::shared_ptr<Texture> wrongAnswerButtonSprite;
  glm::u8vec4 defaultOutlineColor = kDefaultOutlineColor;
  glm::u8vec4 pressedOutlineColor = kPressedOutlineColor;
  glm::u8vec4 correctOutlineColor = kCorrectOutlineColor;
  glm::u8vec4 wrongOutlineColor = kWrongOutlineColor;
  std::vector<Ref<ParticleSystem>> answersParticlesByIndex;
  std::vector<Ref<Animator>> ballButtonsAnimatorsByIndex;
  // Found on the same object at creation.
  Ref<RoundWinningManager> roundWinningManager;

  QR_SCENE_REFERENCES(answerDoors, ballsAnswers, screenTransforms, cameraPlatformFollowers,
                      optionsBalls, aiSpots, playerSpot, answersParticlesByIndex,
                      ballButtonsAnimatorsByIndex, roundWinningManager)
  std::shared_ptr<Texture> defaultDoorTexture;
  std::shared_ptr<Texture> defaultAnswerButtonSprite;

  // What tells an answer slot apart beyond its colour. The badges (the slot's letter and shape)
  // show while the player's answer-markers option is on; the tick shows with the correct look
  // and the cross with the wrong look whatever the option says. Any of them may be absent.
  struct AnswerMarks {
    Ref<GameObject> buttonBadge;
    Ref<GameObject> ballBadge;
    Ref<GameObject> doorBadge;
    Ref<GameObject> buttonTick;
    Ref<GameObject> doorTick;
    Ref<GameObject> buttonCross;
    Ref<GameObject> doorCross;
  };
  // By answer index.
  std::vector<AnswerMarks> answerMarks;

  void Awake() override;
  // Follows the player's access settings, when the engine has them.
  void Start() override;
  void OnDestroy() override;

  // Instantiates the hazard of `doorObjectsType` under every anchor, in anchor order.
  void CreateSurpriseDoorObjects(Enums::SurpriseDoorObjectType doorObjectsType);
  // Starts the hazard of every door but `correctAnswerByIndex`.
  void ActivateSurpriseDoorObject(int correctAnswerByIndex);
  void SetDoorsAndAnswersCosmetics(std::shared_ptr<Texture> texture);
  // `doorIndex` -1: Pressed and Wrong change nothing, Correct shows every door as wrong.
  void UpdateDoorsAndAnswersCosmetics(int doorIndex, Enums::AnswerStateType answerState);
  // Shows or hides the answer buttons with their group (also their taps).
  void SetAnswerButtonsVisible(bool isVisible);
  // Without a material, nothing.
  void UpdateInsideDoorsMaterials(const Material* mat);
  // Shows or hides every slot's letter-and-shape badges (the ticks and crosses stay as they are).
  void SetAnswerMarkersVisible(bool isVisible);
  [[nodiscard]] bool AnswerMarkersVisible() const { return _markersVisible; }

  // What door `index` shows now (for whoever draws or checks the stage).
  enum class Verdict { None, Correct, Wrong };
  struct DoorLook {
    std::shared_ptr<Texture> doorTexture;
    // Follows the door texture: the tick with the correct one, the cross with the wrong one.
    Verdict verdict = Verdict::None;
    std::shared_ptr<Texture> buttonSprite;
    glm::u8vec4 outlineColor{0};
  };
  [[nodiscard]] DoorLook GetDoorLook(int index) const;
  [[nodiscard]] int AnswerCount() const { return static_cast<int>(ballsAnswers.size()); }

 private:
  // Without a door texture the door and its verdict stay as they are.
  void ShowLook(size_t index, const std::shared_ptr<Texture>* doorTexture, Verdict verdict,
                const std::shared_ptr<Texture>& buttonSprite, glm::u8vec4 outlineColor);
  void ShowVerdict(size_t index, Verdict verdict);

  std::vector<DoorLook> _looks;
  bool _markersVisible = true;
  int _accessToken = 0;
};

}  // namespace qr
