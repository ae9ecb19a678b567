#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <SDL_keycode.h>
#include <glm/vec2.hpp>

#include "engine/core/EngineService.h"

union SDL_Event;

namespace qr {

class Engine;
class Screen;

// The life of the primary pointer (the left mouse button or the first finger down), as seen by
// the frame. Began and Ended last exactly one frame each; Canceled replaces Ended when the
// pointer was lost (focus lost, a touch cancelled) rather than released.
enum class PointerPhase { None, Began, Moved, Stationary, Ended, Canceled };

// SDL key codes (SDL_Keycode values), named for the keys the game and its tools use. Any other
// SDL key code works as a plain integer.
using KeyCode = int32_t;
enum class Key : KeyCode {
  Backspace = SDLK_BACKSPACE,
  Tab = SDLK_TAB,
  Return = SDLK_RETURN,
  Escape = SDLK_ESCAPE,
  Space = SDLK_SPACE,
  Delete = SDLK_DELETE,
  Left = SDLK_LEFT,
  Right = SDLK_RIGHT,
  Up = SDLK_UP,
  Down = SDLK_DOWN,
  Home = SDLK_HOME,
  End = SDLK_END,
  AcBack = SDLK_AC_BACK,  // the phone's back button
  F1 = SDLK_F1,
  F12 = SDLK_F12,
  A = SDLK_a,
  D = SDLK_d,
  S = SDLK_s,
  W = SDLK_w,
};

// Pointer, keys and text of one engine, frame by frame. Events arrive at any time (the window
// forwards every SDL event; tests and bots inject) and wait in one queue; the Input frame hook
// applies them at the start of the frame, so a frame sees one consistent state. A queue that
// holds both a press and a release (or a key down and up) applies only up to the second change:
// the rest waits for the next frame, so every press is seen in one frame and its release in a
// later one. Works without SDL initialised (headless runs only inject).
//
// Positions are screen pixels with the origin at the top left, in the Screen service's size.
class Input : public EngineService {
 public:
  // `screen` converts normalised touch positions to pixels; may be null (then 720 x 1280).
  explicit Input(const Screen* screen = nullptr);

  // Adds the service to `engine` (reading its Screen service, if any) and the frame hook that
  // applies the queued events in FramePhase::Input. Returns the service.
  static Input& Install(Engine& engine);

  // Queues one SDL event: mouse buttons and motion, finger touches, keys, text input, focus
  // loss. Mouse events SDL synthesises from touches are dropped (the touch itself counts).
  void ProcessSdlEvent(const SDL_Event& event);

  // Injection, through the same queue. `pressed` true presses (or moves while pressed) the
  // primary pointer at `position`; false releases it there (or moves it while up).
  void InjectPointer(glm::vec2 position, bool pressed);
  // Loses the pointer without a release (phase Canceled, no release this frame).
  void InjectPointerCancel();
  void InjectKey(KeyCode key, bool down);
  void InjectKey(Key key, bool down) { InjectKey(static_cast<KeyCode>(key), down); }
  // UTF-8 text as typed (one or more characters).
  void InjectText(std::string utf8);

  // Applies queued events for a new frame. The frame hook calls it; tests without an engine
  // may call it directly.
  void BeginFrame();

  // The primary pointer.
  [[nodiscard]] PointerPhase Phase() const { return _phase; }
  [[nodiscard]] glm::vec2 PointerPosition() const { return _position; }
  // The pointer's movement since the previous frame, pixels.
  [[nodiscard]] glm::vec2 PointerDelta() const { return _position - _previousPosition; }
  [[nodiscard]] bool PointerPressedThisFrame() const { return _pressedThisFrame; }
  [[nodiscard]] bool PointerReleasedThisFrame() const { return _releasedThisFrame; }
  [[nodiscard]] bool PointerHeld() const { return _held; }
  // True when the pointer comes from a finger rather than a mouse.
  [[nodiscard]] bool PointerIsTouch() const { return _isTouch; }

  [[nodiscard]] bool KeyDownThisFrame(KeyCode key) const { return _keysDown.contains(key); }
  [[nodiscard]] bool KeyHeld(KeyCode key) const { return _keysHeld.contains(key); }
  [[nodiscard]] bool KeyUpThisFrame(KeyCode key) const { return _keysUp.contains(key); }
  [[nodiscard]] bool KeyDownThisFrame(Key key) const {
    return KeyDownThisFrame(static_cast<KeyCode>(key));
  }
  [[nodiscard]] bool KeyHeld(Key key) const { return KeyHeld(static_cast<KeyCode>(key)); }
  [[nodiscard]] bool KeyUpThisFrame(Key key) const {
    return KeyUpThisFrame(static_cast<KeyCode>(key));
  }

  // UTF-8 text typed this frame, in order (empty when none).
  [[nodiscard]] std::string_view TextThisFrame() const { return _text; }

  // Asks SDL for text events (and the phone's on-screen keyboard) while a text field is
  // focused. Without SDL video it only records the wish.
  void SetTextInputActive(bool active);
  [[nodiscard]] bool TextInputActive() const { return _textInputActive; }

  // Window coordinates times this factor give pixels of the drawable (1 unless the window is
  // high-DPI). The window sets it when it opens or resizes.
  void SetWindowToPixelScale(glm::vec2 scale) { _windowToPixel = scale; }

  // The Screen service that sizes touch positions; Install keeps it current every frame.
  void SetScreen(const Screen* screen) { _screen = screen; }

  // Events waiting for a later frame.
  [[nodiscard]] size_t PendingEventCount() const { return _queue.size(); }

 private:
  enum class EventKind {
    PointerDown,
    PointerUp,
    PointerMove,
    PointerCancel,
    KeyDown,
    KeyUp,
    ReleaseAllKeys,
    Text
  };
  struct QueuedEvent {
    EventKind kind;
    // Pixels for the mouse and injection; normalised 0..1 for touches (sized when applied).
    glm::vec2 position{0.0f};
    bool touch = false;
    KeyCode key = 0;
    std::string text;
  };

  void Push(QueuedEvent event);
  [[nodiscard]] glm::vec2 TouchToPixels(glm::vec2 normalised) const;
  // Applies one event; false when it must wait for the next frame.
  bool Apply(const QueuedEvent& event);

  const Screen* _screen;
  std::deque<QueuedEvent> _queue;

  PointerPhase _phase = PointerPhase::None;
  glm::vec2 _position{0.0f};
  glm::vec2 _previousPosition{0.0f};
  bool _held = false;
  bool _isTouch = false;
  bool _pressedThisFrame = false;
  bool _releasedThisFrame = false;
  bool _canceledThisFrame = false;
  bool _movedThisFrame = false;
  // The SDL finger that owns the primary pointer while a touch is held.
  bool _fingerActive = false;
  int64_t _fingerId = 0;

  std::unordered_set<KeyCode> _keysHeld;
  std::unordered_set<KeyCode> _keysDown;
  std::unordered_set<KeyCode> _keysUp;
  std::string _text;

  bool _textInputActive = false;
  glm::vec2 _windowToPixel{1.0f};
};

}  // namespace qr
