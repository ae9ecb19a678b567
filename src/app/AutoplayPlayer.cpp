#include "app/AutoplayPlayer.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "app/AutoplayButtons.h"
#include "app/AutoplayDisplay.h"
#include "contestants/Ball.h"
#include "contestants/Player.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "hud/AdOverlay.h"
#include "match/LogicManager.h"
#include "match/Stage.h"

namespace qr {

namespace {

// A panel counts as shown once its groups are (nearly) opaque: a fading panel is not tapped.
constexpr float kShownAlpha = 0.99f;

// The objects of a scene with a button, in the scene's order.
void CollectButtonObjects(const Scene& scene, std::vector<Ref<GameObject>>& out) {
  for (GameObject* object : scene.Objects()) {
    if (object && object->GetComponent<Button>()) out.emplace_back(*object);
  }
}

}  // namespace

// The interface as the pointer meets it, collected once for the many hit tests of one look (each
// CanvasSystem::Raycast walks every canvas again), tested in the same order: the highest sort
// order first, the topmost element of each first.
class InterfaceHits {
 public:
  explicit InterfaceHits(const CanvasSystem& canvases) : _roots(canvases.RootCanvases()) {
    std::reverse(_roots.begin(), _roots.end());
  }

  // Collects a canvas when a test first reaches it: a test that hits the topmost canvas walks
  // only that one, as a raycast does.
  [[nodiscard]] const Graphic* At(const glm::vec2& screenPoint) const {
    for (size_t i = 0; i < _roots.size(); ++i) {
      if (i == _collected.size()) _roots[i]->CollectElements(_collected.emplace_back());
      if (const Graphic* hit = Canvas::RaycastElements(_collected[i], screenPoint)) return hit;
    }
    return nullptr;
  }

 private:
  std::vector<Canvas*> _roots;
  mutable std::vector<std::vector<CanvasElement>> _collected;
};

void AutoplayPlayer::Update() {
  Answer();
  if (_settings.pressesButtons) PressButtons();
}

void AutoplayPlayer::OnDestroy() {
  if (!onLeave) return;
  auto leave = std::move(onLeave);
  onLeave = nullptr;
  leave();
}

void AutoplayPlayer::Answer() {
  LogicManager* logic = LogicManager::Instance();
  if (!logic || !logic->player) return;
  const Player& player = *logic->player;
  if (_ballTapDoor >= 0) {
    // A ball tap on its way: it answered, or after a few frames the button answers instead.
    if (player.ChosenAnswer() >= 0) {
      _ballTapDoor = -1;
      NoteAnsweredBy("ball");
    } else if (++_ballTapWaited > kBallTapFrames) {
      const int door = _ballTapDoor;
      _ballTapDoor = -1;
      if (logic->IsPlayerCanChooseState() && !player.IsFell()) AnswerByButton(*logic, door);
    }
    return;
  }
  const bool canAnswer = logic->IsPlayerCanChooseState() && !logic->isGameStarted &&
                         logic->isLoadingPlayersFinished && !player.IsFell() &&
                         player.ChosenAnswer() < 0;
  if (!canAnswer) {
    _answerAt = -1.0f;
    return;
  }
  const float now = GetTime().GameTime();
  if (_answerAt < 0.0f) {
    std::uniform_real_distribution<float> thinking(kMinThinking, kMaxThinking);
    _answerAt = now + thinking(_random);
    return;
  }
  if (now < _answerAt) return;
  _answerAt = -1.0f;

  const int roundIndex = logic->CurrentRoundID() - 1;
  const int correct = logic->GetCorrectAnswerByPhaseIndex(roundIndex);
  const std::vector<int> wrong = logic->GetWrongAnswersByPhaseIndex(roundIndex);
  std::uniform_real_distribution<double> chance(0.0, 1.0);
  // Accuracy 1 is always right and 0 always wrong (when there is a wrong door).
  const bool right = wrong.empty() || chance(_random) < _settings.accuracy;
  int door = correct;
  if (!right) {
    std::uniform_int_distribution<size_t> pick(0, wrong.size() - 1);
    door = wrong[pick(_random)];
  }
  // Now and then the ball on the stage, as a player taps it (the bonus mode has none).
  if (logic->currentModeType != Enums::ModesTypes::BonusMode &&
      chance(_tapRandom) < _settings.ballTapChance && TapBall(*logic, door)) {
    _ballTapDoor = door;
    _ballTapWaited = 0;
    return;
  }
  AnswerByButton(*logic, door);
}

void AutoplayPlayer::AnswerByButton(LogicManager& logic, int door) {
  NoteAnsweredBy("button");
  // Through the door's answer button when a player could tap it; else the call it makes.
  const Stage* stage = logic.currentStage.Get();
  if (_settings.pressesButtons && stage && door >= 0 &&
      door < static_cast<int>(stage->answerButtons.size())) {
    if (Button* button = stage->answerButtons[static_cast<size_t>(door)].Get();
        button && IsTappable(*button, InterfaceHits(CanvasSystem::Of(GetEngine())))) {
      Tap(*button);
      return;
    }
  }
  logic.CheckStartOfPhaseFromPlayerByButton(door);
}

bool AutoplayPlayer::TapBall(const LogicManager& logic, int door) {
  Engine& engine = GetEngine();
  Input* input = engine.GetService<Input>();
  const Camera* camera = Camera::Main(engine);
  const Physics* physics = engine.GetService<Physics>();
  const Stage* stage = logic.currentStage.Get();
  if (!input || !camera || !physics || !stage) return false;
  const auto& balls = stage->ballsAnswers;
  if (door < 0 || door >= static_cast<int>(balls.size()) || !balls[static_cast<size_t>(door)]) {
    return false;
  }
  const GameObject& ball = balls[static_cast<size_t>(door)]->gameObject();
  const auto* collider = ball.GetComponent<SphereCollider>();
  if (!collider) return false;
  // A person taps a part of the ball they can see: a competitor may stand in front of its middle.
  // The tap goes where the first collider on the ray is the ball itself, as the game tests it.
  const WorldShape shape = collider->Shape();
  const float r = shape.radius * 0.6f;
  const std::array<glm::vec3, 7> offsets{glm::vec3{0.0f, 0.0f, 0.0f},
                                         {0.0f, r, 0.0f},
                                         {-r, 0.0f, 0.0f},
                                         {r, 0.0f, 0.0f},
                                         {0.0f, 0.0f, -r},
                                         {-r, r * 0.5f, 0.0f},
                                         {r, r * 0.5f, 0.0f}};
  for (const glm::vec3& offset : offsets) {
    const glm::vec3 screen = camera->WorldToScreenPoint(shape.center + offset);
    const glm::vec2 at{screen.x, screen.y};
    if (screen.z <= 0.0f || CanvasSystem::Of(engine).IsPointerOverInterface(at)) continue;
    const auto hit = physics->Raycast(camera->ScreenPointToRay(at));
    if (!hit || &hit->gameObject() != &ball) continue;
    input->InjectPointer(at, true);
    input->InjectPointer(at, false);
    return true;
  }
  return false;
}

void AutoplayPlayer::NoteAnsweredBy(std::string_view by) const {
  if (auto* display = dynamic_cast<AutoplayDisplay*>(GetEngine().GetService<MatchDisplay>())) {
    display->NoteAnsweredBy(by);
  }
}

std::vector<Button*> AutoplayPlayer::TappableButtons() {
  Engine& engine = GetEngine();
  const Scene& active = engine.Scenes().ActiveScene();
  const Scene& kept = engine.Scenes().KeptScene();
  if (_buttonsVersion != engine.StructureVersion() || _buttonsActive != &active ||
      _buttonsKept != &kept) {
    _buttonObjects.clear();
    CollectButtonObjects(active, _buttonObjects);
    CollectButtonObjects(kept, _buttonObjects);
    _buttonsVersion = engine.StructureVersion();
    _buttonsActive = &active;
    _buttonsKept = &kept;
  }
  // The active buttons the player has a use for (their names say which).
  std::vector<Button*> buttons;
  for (const Ref<GameObject>& object : _buttonObjects) {
    if (!object || object->IsDestroyPending() || !object->ActiveInHierarchy()) continue;
    auto* button = object->GetComponent<Button>();
    if (button && AutoplayButtons::KindOf(object->Name()) != AutoplayButtons::Kind::Unknown)
      buttons.push_back(button);
  }
  if (buttons.empty()) return buttons;
  const InterfaceHits hits(CanvasSystem::Of(engine));
  std::erase_if(buttons, [&](Button* button) { return !IsTappable(*button, hits); });
  return buttons;
}

bool AutoplayPlayer::IsTappable(Button& button, const InterfaceHits& hits) const {
  if (!button.gameObject().ActiveInHierarchy() || !button.IsInteractable()) return false;
  const CanvasGroupState groups = CanvasGroup::StateAt(button.gameObject());
  if (groups.alpha < kShownAlpha || !groups.blocksRaycasts) return false;
  const auto* rect = button.gameObject().GetComponent<RectTransform>();
  if (!rect) return false;
  // Covered by another element (a panel in front, an advertisement): not tappable.
  const Graphic* hit = hits.At(rect->ScreenRect().Center());
  return hit && hit->gameObject().GetComponentInParent<Selectable>() == &button;
}

AutoplayPlayer::Seen& AutoplayPlayer::SeenOf(Button& button) {
  for (Seen& seen : _seen) {
    if (seen.button == &button) return seen;
  }
  return _seen.emplace_back(
      Seen{Ref<Button>(button), button.gameObject().Name(), GetTime().GameTime()});
}

bool AutoplayPlayer::IsReady(const Seen& seen, float now) const {
  const AutoplayButtons::Kind kind = AutoplayButtons::KindOf(seen.name);
  const bool patient = _settings.takesOffers && kind == AutoplayButtons::Kind::Decline;
  if (now - seen.since < (patient ? kDeclineLookSeconds : kLookSeconds)) return false;
  if (const auto taps = _taps.find(seen.name); kind == AutoplayButtons::Kind::Offer &&
                                               taps != _taps.end() &&
                                               taps->second >= kMaxTapsPerButton) {
    return false;
  }
  if (kind == AutoplayButtons::Kind::AdClose && seen.button) {
    const auto* overlay = seen.button->gameObject().GetComponentInParent<AdOverlay>();
    if (overlay && overlay->IsRewarded() && _settings.takesOffers &&
        overlay->SecondsLeft() > 0.0f) {
      return false;
    }
  }
  return true;
}

void AutoplayPlayer::PressButtons() {
  const float now = GetTime().GameTime();
  // A person glances at the screen, not at every frame: the scan of the scene's buttons is the
  // player's main cost.
  if (now < _nextLookAt) return;
  _nextLookAt = now + kGlanceSeconds;
  const std::vector<Button*> tappable = TappableButtons();
  // Buttons that stopped being tappable are looked at anew when they come back.
  std::erase_if(_seen, [&](const Seen& seen) {
    return std::find(tappable.begin(), tappable.end(), seen.button.Get()) == tappable.end();
  });
  // Every tappable button gets its entry first: adding entries moves them.
  for (Button* button : tappable)
    (void)SeenOf(*button);
  std::vector<Seen*> ready;
  for (Seen& seen : _seen) {
    if (IsReady(seen, now)) ready.push_back(&seen);
  }
  if (ready.empty()) return;

  const auto tap = [this](Seen& seen) {
    ++_taps[seen.name];
    LogDebug("autoplay: taps \"{}\"", seen.name);
    Ref<Button> button = seen.button;
    // What comes next on screen is looked at anew.
    _seen.clear();
    if (button) Tap(*button);
  };

  // A power-up, weighed once per round while the choice is open.
  if (_settings.takesOffers) {
    const LogicManager* logic = LogicManager::Instance();
    const int round = logic ? logic->CurrentRoundID() : -1;
    for (Seen* seen : ready) {
      if (AutoplayButtons::KindOf(seen->name) != AutoplayButtons::Kind::PowerUp) continue;
      if (round == _powerUpRound) break;
      _powerUpRound = round;
      std::uniform_real_distribution<double> chance(0.0, 1.0);
      if (chance(_random) < kPowerUpChance) {
        tap(*seen);
        return;
      }
      break;
    }
  }

  std::vector<std::string_view> names;
  names.reserve(ready.size());
  for (const Seen* seen : ready)
    names.emplace_back(seen->name);
  if (const std::optional<size_t> choice = AutoplayButtons::Choose(names, _settings.takesOffers)) {
    tap(*ready[*choice]);
  }
}

void AutoplayPlayer::Tap(Button& button) {
  const auto* rect = button.gameObject().GetComponent<RectTransform>();
  if (!rect) return;
  const glm::vec2 at = rect->ScreenRect().Center();
  EventSystem& events = EventSystem::Of(GetEngine());
  // The tap may load a scene or destroy this player; nothing of it is used afterwards.
  events.HandlePointer(at, PointerPhase::Began);
  events.HandlePointer(at, PointerPhase::Ended);
}

}  // namespace qr
