#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace qr {

class GameUI;
class InputField;
class Scene;
class Transform;

// The match display's player-name panel. Opening it marks the profile's name as asked for at
// once and shows the panel a second later with the saved name in the field; confirming stores
// the typed name (at most kMaxNameLength UTF-16 units), shows it above the player's pawn and
// closes the panel. An empty confirm keeps the saved name.
class NewInGameName : public Component {
 public:
  // Names are cut to this many UTF-16 units (never inside a character).
  static constexpr size_t kMaxNameLength = 9;
  // Seconds between the request and the panel showing.
  static constexpr float kOpenDelaySeconds = 1.0f;

  Ref<GameObject> namePanel;
  Ref<InputField> newNameInputField;
  // The match display on the same object, taken at creation.
  Ref<GameUI> gameUI;

  void Awake() override;

  // true: sets the profile's name-already-changed flag, then after kOpenDelaySeconds fills the
  // field with the saved name and activates the panel. false: deactivates the panel at once
  // (and drops an opening still waiting).
  void ToggleFirstTimeNameRequestPanel(bool isVisible);
  // The panel's confirm button.
  void OnNewNameButton();

  // Adds the name panel to the match display's object and builds its panel, hidden, over
  // `panelParent` (the display's canvas): a card with a title, the name field and an OK button
  // bound to OnNewNameButton. The control that opens it calls ToggleFirstTimeNameRequestPanel.
  static NewInGameName& CreateStandard(Scene& scene, GameUI& gameUI, Transform& panelParent);

 private:
  [[nodiscard]] Sequence OpenPanelSequence();
  void ShowNameOnPlayer(const std::string& name);

  SequenceHandle _openHandle;
};

}  // namespace qr
