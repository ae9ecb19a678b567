#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace qr {

class AIManager;
class CameraManager;
class CanvasGroup;
class Changer;
class GameAnimations;
class GameObject;
class Graphic;
class LogicManager;
class MeshRenderer;
class Player;
class Slider;
class Stage;
class StageWinningManager;
class Text;
class Texture;

// The question area of the game scene and its stage builder: builds the stage layout for the
// answer count when the scene begins and hands it to the match; owns the question and hint
// lines, the timer bar above the picture (with the coin multiplier of a special reveal round),
// the frame around the picture screen and the sky.
//
// The timer bar never forces an answer: when it runs out the player can still choose.
class GameStageManager : public Component {
 public:
  // Multiplier states of the special timer: none, then the thirds of the bar as it runs down.
  static constexpr int kTimerStateNone = 0;
  // Bar shares above which the first and second thirds hold.
  static constexpr float kFirstThirdAbove = 0.66f;
  static constexpr float kSecondThirdAbove = 0.33f;
  // A timer stretch that follows the player's race as it changes (see OnRevealTimer).
  static constexpr float kPaceStretch = 0.0f;
  // Seconds of the timer's fade in or out.
  static constexpr float kTimerFadeSeconds = 1.0f;
  static constexpr const char* kEmptyQuestionText = "What is in the picture?";
  static constexpr const char* kHintPrefix = "HINT:  ";

  // ---- Assembly (editor values).
  Enums::SurpriseDoorObjectType surpriseDoorObjectType = Enums::SurpriseDoorObjectType::None;
  Ref<LogicManager> logicManager;
  Ref<StageWinningManager> stageWinningManager;
  Ref<CameraManager> cameraManager;
  Ref<AIManager> aiManager;
  Ref<Player> player;
  Ref<GameObject> picturesScreen;
  // The land object under the stage, moved per layout.
  Ref<GameObject> beachLand;
  bool isThemedDoors = false;
  // Stage layout templates (TemplateLibrary names): entry n - 2 for n answers.
  std::vector<std::string> stageTemplates;
  // Door textures and inside-door materials by SceneThemeTypes value.
  std::vector<std::shared_ptr<Texture>> sceneTexturesByEnum;
  std::vector<Material> sceneInsideDoorMaterialsByEnum;
  // Local positions of the picture screen and of the land: entry n - 2 for n answers.
  std::vector<glm::vec3> screenPositionByEnum;
  std::vector<glm::vec3> landPositionsByEnum;
  // Found on the same object at creation.
  Ref<Changer> changer;
  Ref<GameAnimations> gameAnimations;
  Ref<Stage> currentStage;

  // ---- Question area (editor values).
  Ref<MeshRenderer> screenFrameRenderer;
  Material defaultScreenFrameMaterial;
  Material activeScreenFrameMaterial;
  Ref<CanvasGroup> timerPanel;
  Ref<Slider> timerSlider;
  Ref<CanvasGroup> timerSliderHandlerImage;
  Ref<CanvasGroup> timerFillBackground;
  Ref<CanvasGroup> timerSeperatorsPanel;
  // The bar's plain fill (an image).
  Ref<Graphic> timerFill;
  Ref<GameObject> timerImagePanel;
  Ref<GameObject> timerCoinImagePanel;
  Ref<Text> timerMultiplierText;
  Ref<CanvasGroup> getReadyPanel;
  Ref<Text> questionText;
  Ref<Text> hintText;

  QR_SCENE_REFERENCES(logicManager, stageWinningManager, cameraManager, aiManager, player,
                      picturesScreen, changer, gameAnimations, currentStage, timerPanel,
                      timerSlider, timerFillBackground, timerSeperatorsPanel, timerFill,
                      timerImagePanel, timerCoinImagePanel, timerMultiplierText, questionText)
  // Skies of the scene's render settings: the lose screen's, and the scene's own (remembered at
  // assembly; none when the scene has no sky).
  std::optional<Material> loseSkyMaterial;
  std::optional<Material> defaultSkyMaterial;
  // Seconds: the full length of the timer run last started, at the game's own pace (a relaxed
  // race runs it longer, ChoiceTimeStretch()).
  float lastUsedMaxTimerTime = 0.0f;
  // Replaced at assembly by the frame's real local scale.
  glm::vec3 screenFrameDefaultScale{0.1f, 0.1f, 0.1f};
  SequenceHandle revealTimerHandle;
  bool isSpecialRevealOrSidesReveal = false;
  // GetTimerMultiplier() as of the last state change.
  int timerMultiplier = 1;

  void Awake() override;
  void Start() override;

  // ---- Assembly.
  // Builds the stage for the database's answer count and starts the match (once per scene).
  void BuildStage();
  void AddListenerToAnswerButtons();
  void SetAnswerButtonsDefaultTexture();

  // ---- Timer and texts.
  [[nodiscard]] float TimerSliderValue() const { return _timerSliderValue; }
  // Clamps to 0..1; with the special look on, derives the multiplier state and fires the
  // "IsTimerCoinsBagExpendText" trigger only when the state changes.
  void SetTimerSliderValue(float value);
  [[nodiscard]] int CurrentTimerStateIndex() const { return _currentTimerStateIndex; }
  void SetCurrentTimerStateIndex(int value);
  // 3 in the first third, 2 in the second, 1 otherwise.
  [[nodiscard]] int GetTimerMultiplier() const;
  void UpdateTimerMultiplierText();
  void OnSpecialRevealCheck(bool isSpecialRevealOrSidesReveal);
  // Runs the bar for `timer` seconds at the game's own pace, stretched while the player's race
  // is relaxed; switching the race mid-run slows or speeds the rest of the run from where the
  // bar stands, so the share reached (and its multiplier) carries over.
  void OnRevealTimer(float timer);
  // Runs the bar for `timer` x `stretch` seconds, the stretch fixed for the run (the answer
  // phase's wait, whose length was settled when the player answered).
  void OnRevealTimer(float timer, float stretch);
  // The bar stays where it is.
  void OnStopRevealTimer();
  void MoreTimeToTimer();
  void SetTimerVisibility(bool isVisible);
  void SetTimerVisibilityWithLerp(bool isVisible);
  void UpdateQuestionAndTriviaHintText(const std::string& question, const std::string& hint);
  void OnScreenFrameActivated();
  void OnScreenFrameDeactivated();
  void SetIsLoseSkyVisibility(bool isTrue);

  [[nodiscard]] Sequence RevealTimer(float timer) { return RevealTimer(timer, kPaceStretch); }
  [[nodiscard]] Sequence RevealTimer(float timer, float stretch);
  [[nodiscard]] Sequence TimerVisibilityWithLerp(bool isVisible);

  // The texts as last written (also without text components).
  [[nodiscard]] const std::string& QuestionLine() const { return _questionLine; }
  [[nodiscard]] const std::string& HintLine() const { return _hintLine; }
  // The timer panel's alpha (1 without a panel unless hidden).
  [[nodiscard]] float TimerAlpha() const;

 private:
  void SetTimerAlpha(float alpha);

  float _timerSliderValue = 1.0f;
  int _currentTimerStateIndex = kTimerStateNone;
  bool _isBuilt = false;
  float _timerAlphaWithoutPanel = 1.0f;
  std::string _questionLine;
  std::string _hintLine;
};

}  // namespace qr
