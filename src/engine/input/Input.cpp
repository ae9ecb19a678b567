/*
 * Turns SDL events and injected ones into input state that holds still for a frame. Producers only
 * append to a queue; BeginFrame, run by a hook in the input phase, clears the previous frame's
 * changes and applies events in order. Apply refuses an event that would hide a change already
 * made this frame, and that event and those behind it wait for the next frame. A quick tap is
 * therefore seen as a press in one frame and a release in a later one.
 */
#include "engine/input/Input.h"

#include <memory>
#include <utility>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"

namespace qr {

namespace {
// The virtual portrait screen of a headless run without a Screen service.
constexpr glm::vec2 kFallbackScreenSize{720.0f, 1280.0f};
}  // namespace

Input::Input(const Screen* screen) : _screen(screen) {}

Input& Input::Install(Engine& engine) {
  // Returning the existing service also keeps a second frame hook from being added, which would
  // clear the frame's changes twice.
  if (Input* existing = engine.GetService<Input>()) return *existing;
  Input& input = engine.AddService(std::make_unique<Input>(engine.GetService<Screen>()));
  engine.AddFrameHook(FramePhase::Input, [&input](Engine& e) {
    // The screen is looked up every frame, so one that is added or replaced later is picked up.
    input.SetScreen(e.GetService<Screen>());
    input.BeginFrame();
  });
  return input;
}

void Input::Push(QueuedEvent event) {
  _queue.push_back(std::move(event));
}

void Input::ProcessSdlEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL can also report touches as mouse events; those are dropped because the finger events
      // below already cover them.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      const glm::vec2 position =
          glm::vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y)) *
          _windowToPixel;
      Push({.kind =
                event.type == SDL_MOUSEBUTTONDOWN ? EventKind::PointerDown : EventKind::PointerUp,
            .position = position});
      break;
    }
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      Push({.kind = EventKind::PointerMove,
            .position =
                glm::vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)) *
                _windowToPixel});
      break;
    }
    case SDL_FINGERDOWN:
      // Only the first finger down drives the pointer; others are ignored until it lifts.
      if (_fingerActive) break;
      _fingerActive = true;
      _fingerId = event.tfinger.fingerId;
      // Finger positions arrive as fractions of the window and stay so in the queue; the touch
      // flag makes Apply convert them to pixels.
      Push({.kind = EventKind::PointerDown,
            .position = {event.tfinger.x, event.tfinger.y},
            .touch = true});
      break;
    case SDL_FINGERMOTION:
      if (!_fingerActive || event.tfinger.fingerId != _fingerId) break;
      Push({.kind = EventKind::PointerMove,
            .position = {event.tfinger.x, event.tfinger.y},
            .touch = true});
      break;
    case SDL_FINGERUP:
      if (!_fingerActive || event.tfinger.fingerId != _fingerId) break;
      _fingerActive = false;
      Push({.kind = EventKind::PointerUp,
            .position = {event.tfinger.x, event.tfinger.y},
            .touch = true});
      break;
    case SDL_KEYDOWN:
      // Auto-repeat is not a new press; a text field gets repeated characters as text events.
      if (event.key.repeat != 0) break;
      Push({.kind = EventKind::KeyDown, .key = event.key.keysym.sym});
      break;
    case SDL_KEYUP:
      Push({.kind = EventKind::KeyUp, .key = event.key.keysym.sym});
      break;
    case SDL_TEXTINPUT:
      Push({.kind = EventKind::Text, .text = std::string(event.text.text)});
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Forgetting the finger lets the next touch drive the pointer even if this one's lift is
        // not reported. A late lift is then ignored.
        _fingerActive = false;
        Push({.kind = EventKind::PointerCancel});
        Push({.kind = EventKind::ReleaseAllKeys});
      }
      break;
    default:
      break;
  }
}

void Input::InjectPointer(glm::vec2 position, bool pressed) {
  // A press while held and a release while up are plain moves; Apply sorts that out.
  Push({.kind = pressed ? EventKind::PointerDown : EventKind::PointerUp, .position = position});
}

void Input::InjectPointerCancel() {
  Push({.kind = EventKind::PointerCancel});
}

void Input::InjectKey(KeyCode key, bool down) {
  Push({.kind = down ? EventKind::KeyDown : EventKind::KeyUp, .key = key});
}

void Input::InjectText(std::string utf8) {
  if (utf8.empty()) return;
  Push({.kind = EventKind::Text, .text = std::move(utf8)});
}

glm::vec2 Input::TouchToPixels(glm::vec2 normalised) const {
  const glm::vec2 size = _screen != nullptr ? glm::vec2(static_cast<float>(_screen->Width()),
                                                        static_cast<float>(_screen->Height()))
                                            : kFallbackScreenSize;
  // For example, (0.5, 0.25) on a 720 by 1280 screen is pixel (360, 320).
  return normalised * size;
}

// Returns true when the event is used up, even if it changed nothing, and false when it must wait.
// Refusals depend only on changes made earlier in the same frame, so the first event of a frame is
// always accepted and the queue keeps moving.
bool Input::Apply(const QueuedEvent& event) {
  const bool pointerChangedThisFrame =
      _pressedThisFrame || _releasedThisFrame || _canceledThisFrame;
  // Moves may follow a press in the same frame but not an end, so the position read with a release
  // is where it happened.
  const bool pointerEndedThisFrame = _releasedThisFrame || _canceledThisFrame;
  const glm::vec2 position = event.touch ? TouchToPixels(event.position) : event.position;
  switch (event.kind) {
    case EventKind::PointerDown:
      if (_held) {
        if (pointerEndedThisFrame) return false;
        _movedThisFrame = _movedThisFrame || position != _position;
        _position = position;
        return true;
      }
      if (pointerChangedThisFrame) return false;
      _held = true;
      _pressedThisFrame = true;
      _isTouch = event.touch;
      _position = position;
      // The press starts a fresh gesture: its delta counts from the press point.
      _previousPosition = position;
      return true;
    case EventKind::PointerUp:
      if (!_held) {
        if (pointerEndedThisFrame) return false;
        _position = position;
        return true;
      }
      // A move earlier in the frame does not delay the release; only a press or another end does.
      if (pointerChangedThisFrame) return false;
      _held = false;
      _releasedThisFrame = true;
      _position = position;
      return true;
    case EventKind::PointerMove:
      if (pointerEndedThisFrame) return false;
      // Moves without a press update the position but do not count as dragging. The comparison has
      // to come before the position is overwritten.
      if (_held) _movedThisFrame = _movedThisFrame || position != _position;
      _position = position;
      return true;
    case EventKind::PointerCancel:
      // With nothing held there is no gesture to cancel, so the event is simply dropped.
      if (!_held) return true;
      if (pointerChangedThisFrame) return false;
      _held = false;
      _canceledThisFrame = true;
      return true;
    case EventKind::KeyDown:
      // Each key changes at most once a frame, so a fast press and release are both seen, one
      // frame apart.
      if (_keysDown.contains(event.key) || _keysUp.contains(event.key)) return false;
      // A down event for a key already held is used up without reporting a new press.
      if (_keysHeld.insert(event.key).second) _keysDown.insert(event.key);
      return true;
    case EventKind::KeyUp:
      if (_keysDown.contains(event.key) || _keysUp.contains(event.key)) return false;
      if (_keysHeld.erase(event.key) > 0) _keysUp.insert(event.key);
      return true;
    case EventKind::ReleaseAllKeys:
      // This check runs before any key is changed: one key pressed this frame postpones the
      // release of all of them, never just a part.
      for (const KeyCode key : _keysHeld) {
        if (_keysDown.contains(key)) return false;
      }
      for (const KeyCode key : _keysHeld)
        _keysUp.insert(key);
      _keysHeld.clear();
      return true;
    case EventKind::Text:
      // Several text events in one frame are joined in order of arrival.
      _text += event.text;
      return true;
  }
  return true;
}

void Input::BeginFrame() {
  // Saved before the queue is applied, so the difference from the new position is this frame's
  // movement.
  _previousPosition = _position;
  _pressedThisFrame = false;
  _releasedThisFrame = false;
  _canceledThisFrame = false;
  _movedThisFrame = false;
  _keysDown.clear();
  _keysUp.clear();
  _text.clear();

  // The refused event stays at the front, so order is kept across frames.
  while (!_queue.empty() && Apply(_queue.front()))
    _queue.pop_front();

  // Ends and presses outrank movement: a press followed by a move in one frame is still Began, and
  // a move followed by a release is Ended.
  if (_canceledThisFrame) {
    _phase = PointerPhase::Canceled;
  } else if (_releasedThisFrame) {
    _phase = PointerPhase::Ended;
  } else if (_pressedThisFrame) {
    _phase = PointerPhase::Began;
  } else if (_held) {
    _phase = _movedThisFrame ? PointerPhase::Moved : PointerPhase::Stationary;
  } else {
    _phase = PointerPhase::None;
  }
}

void Input::SetTextInputActive(bool active) {
  _textInputActive = active;
  // The flag is stored either way, but without SDL's video subsystem, as in a headless run, SDL's
  // text input is left untouched.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (active) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

}  // namespace qr
