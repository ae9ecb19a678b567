#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class Button;
class InterfaceHits;
class LogicManager;

// The built-in player of autoplay runs. Once the choice opens it waits a moment, then presses
// the answer button of the right door with probability `accuracy` (else of a random wrong one),
// through the same call the on-screen buttons make; now and then, in the modes played on the
// stage, it taps that door's answer ball in the 3D scene instead, through the pointer (pressed
// and released over the ball), and uses the button after all when the tap did not answer. With
// `pressesButtons` it also plays the interface as a person does: it taps (through the event system,
// at the button's centre) the buttons a player could tap, after looking at them a moment: the
// panels' steps on, the offers or their refusals (AutoplayButtons), now and then a power-up. Its
// draws come from its own generator, so they do not shift the match's.
class AutoplayPlayer : public Component {
 public:
  // Chance that the player answers by tapping the ball rather than the button.
  static constexpr double kBallTapChance = 0.3;

  struct Settings {
    double accuracy = 1.0;
    uint64_t seed = 1;
    bool pressesButtons = false;
    // Takes the rewarded-video offers and power-ups (else turns the offers down).
    bool takesOffers = false;
    // Chance that a round is answered by tapping the ball rather than the button.
    double ballTapChance = kBallTapChance;
  };

  AutoplayPlayer(double accuracy, uint64_t seed)
      : AutoplayPlayer(Settings{.accuracy = accuracy, .seed = seed}) {}
  explicit AutoplayPlayer(const Settings& settings)
      : _settings(settings), _random(settings.seed), _tapRandom(settings.seed ^ kTapSeedSalt) {}

  // Called once when the player's scene is left (or the player removed), before the next scene
  // is built: the stage's last panels have paid by then.
  std::function<void()> onLeave;

  void Update() override;
  void OnDestroy() override;

  // Seconds a button must have been tappable before the player taps it.
  static constexpr float kLookSeconds = 0.5f;
  // Seconds before a player who takes the offers turns one down: offers that show after a delay
  // (the skip-round offer, the revive buttons fading in) get their chance first.
  static constexpr float kDeclineLookSeconds = 2.5f;
  // Taps of one offer within a scene after which the player leaves it alone (a video that keeps
  // failing, a wheel that keeps offering a spin).
  static constexpr int kMaxTapsPerButton = 3;
  // Seconds between two looks at the buttons on screen.
  static constexpr float kGlanceSeconds = 0.25f;
  // Chance that the player takes a power-up offered in a round.
  static constexpr double kPowerUpChance = 0.25;
  // Frames a ball tap has to answer (the press and the release take one frame each) before the
  // player uses the button after all.
  static constexpr int kBallTapFrames = 8;

 private:
  // Seconds the player thinks before it answers.
  static constexpr float kMinThinking = 0.4f;
  static constexpr float kMaxThinking = 1.2f;

  struct Seen {
    Ref<Button> button;
    std::string name;
    float since = 0.0f;
  };

  void Answer();
  // Presses and releases the pointer over the answer ball of `door`; false when the ball is not
  // on screen in the open (behind the camera, under the interface).
  bool TapBall(const LogicManager& logic, int door);
  void AnswerByButton(LogicManager& logic, int door);
  // Tells the autoplay display how the round was answered ("ball" or "button").
  void NoteAnsweredBy(std::string_view by) const;
  void PressButtons();
  // Buttons a player could tap now and would: shown, interactable, the topmost thing at their
  // centre, and of a kind the player knows.
  [[nodiscard]] std::vector<Button*> TappableButtons();
  // `hits` is the interface as this look found it.
  [[nodiscard]] bool IsTappable(Button& button, const InterfaceHits& hits) const;
  void Tap(Button& button);
  [[nodiscard]] Seen& SeenOf(Button& button);
  // The button may be tapped now: looked at long enough, not tapped too often, and for an
  // advertisement's close, a rewarded video watched to its end when offers are taken.
  [[nodiscard]] bool IsReady(const Seen& seen, float now) const;

  // Mixed into the seed of the ball-or-button draws.
  static constexpr uint64_t kTapSeedSalt = 0x9e3779b97f4a7c15ULL;

  Settings _settings;
  std::mt19937_64 _random;
  // Ball or button: drawn apart, so the answers a seed gives are the same either way.
  std::mt19937_64 _tapRandom;
  // Game time at which the player answers the open choice; negative while none is open.
  float _answerAt = -1.0f;
  std::vector<Seen> _seen;
  // Game time of the next look at the buttons.
  float _nextLookAt = 0.0f;
  // Taps per offer name in this scene.
  std::map<std::string, int, std::less<>> _taps;
  // The round whose power-up offer the player already weighed.
  int _powerUpRound = -1;
  // The door of a ball tap still waiting to answer (-1: none), and the frames it has waited.
  int _ballTapDoor = -1;
  int _ballTapWaited = 0;
  // The objects with a button in the active scene, then the kept one, in the order a walk over
  // them meets them, as of the engine's structure version and scenes noted beside them: a look
  // tests these instead of every object.
  std::vector<Ref<GameObject>> _buttonObjects;
  uint64_t _buttonsVersion = ~uint64_t{0};
  const Scene* _buttonsActive = nullptr;
  const Scene* _buttonsKept = nullptr;
};

}  // namespace qr
