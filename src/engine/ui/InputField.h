#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace qr {

class Text;

// A one-line text entry. A tap focuses it (the EventSystem then asks the platform for text
// input); typed text arrives as UTF-8 through AppendText, Backspace removes one character, and
// Enter, a tap elsewhere or DeactivateInputField ends the edit, which runs the end-edit
// listeners with the text. The character limit counts UTF-16 code units (a character outside
// the Basic Multilingual Plane counts 2) and never cuts inside a character.
class InputField : public Selectable {
 public:
  [[nodiscard]] const std::string& GetText() const { return _text; }
  // Replaces the text (cut to the limit); runs the value-changed listeners, not end-edit.
  void SetText(std::string_view value);
  // 0 = no limit.
  [[nodiscard]] size_t CharacterLimit() const { return _characterLimit; }
  void SetCharacterLimit(size_t units);

  // The label that shows the text (rich text is turned off on it, so "<" shows as typed) and
  // the one shown while the text is empty.
  void SetTextComponent(Text& text);
  void SetPlaceholder(Text& placeholder);

  [[nodiscard]] bool IsFocused() const { return _focused; }
  void ActivateInputField();
  // Ends the edit when focused: the end-edit listeners run once. Disabling the field drops the
  // focus without them.
  void DeactivateInputField();

  // Typing, when focused and interactable; what exceeds the limit is dropped whole.
  void AppendText(std::string_view utf8);
  void Backspace();

  [[nodiscard]] int AddEndEditListener(std::function<void(const std::string&)> listener) {
    return _onEndEdit.Add(std::move(listener));
  }
  void RemoveEndEditListener(int token) { _onEndEdit.Remove(token); }
  [[nodiscard]] int AddValueChangedListener(std::function<void(const std::string&)> listener) {
    return _onValueChanged.Add(std::move(listener));
  }
  void RemoveValueChangedListener(int token) { _onValueChanged.Remove(token); }

  void OnPointerClick() override;
  // Ends the edit when the field stops being interactable.
  void Update() override;
  void OnDisable() override;

 private:
  void ApplyText(std::string value);
  void EndEdit(bool notify);
  void RefreshLabels();

  std::string _text;
  size_t _characterLimit = 0;
  Ref<Text> _textComponent;
  Ref<Text> _placeholder;
  bool _focused = false;
  Signal<const std::string&> _onEndEdit;
  Signal<const std::string&> _onValueChanged;
};

}  // namespace qr
