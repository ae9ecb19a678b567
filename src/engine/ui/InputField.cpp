#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace qr {

void InputField::ApplyText(std::string value) {
  if (_characterLimit > 0) value = std::string(Utf8::TruncateUtf16(value, _characterLimit));
  if (value == _text) return;
  _text = std::move(value);
  RefreshLabels();
  _onValueChanged.Raise(_text);
}

void InputField::SetText(std::string_view value) {
  ApplyText(std::string(value));
  RefreshLabels();
}

void InputField::SetCharacterLimit(size_t units) {
  _characterLimit = units;
  ApplyText(_text);
}

void InputField::SetTextComponent(Text& text) {
  _textComponent = Ref<Text>(text);
  text.SetRichTextEnabled(false);
  RefreshLabels();
}

void InputField::SetPlaceholder(Text& placeholder) {
  _placeholder = Ref<Text>(placeholder);
  RefreshLabels();
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  if (!_focused) {
    _focused = true;
    EventSystem::Of(GetEngine()).SetFocus(this);
  }
  RefreshLabels();
}

void InputField::DeactivateInputField() {
  EndEdit(true);
}

void InputField::EndEdit(bool notify) {
  if (!_focused) return;
  _focused = false;
  if (auto* events = GetEngine().GetService<EventSystem>();
      events && events->FocusedField() == this) {
    events->SetFocus(nullptr);
  }
  RefreshLabels();
  if (notify) _onEndEdit.Raise(_text);
}

void InputField::AppendText(std::string_view utf8) {
  if (!_focused || !IsInteractable()) return;
  // Control characters (a pasted line break, a tab) have no place in a one-line field.
  std::string clean;
  for (size_t i = 0; i < utf8.size();) {
    const char32_t cp = Utf8::Decode(utf8, i);
    if (cp >= 0x20 && cp != 0x7F) Utf8::Append(clean, cp);
  }
  ApplyText(_text + clean);
}

void InputField::Backspace() {
  if (!_focused || !IsInteractable() || _text.empty()) return;
  std::string shorter = _text;
  Utf8::PopBack(shorter);
  ApplyText(std::move(shorter));
}

void InputField::OnPointerClick() {
  ActivateInputField();
}

void InputField::Update() {
  Selectable::Update();
  // A field whose panel stops being interactable while it is being edited ends the edit.
  if (_focused && !IsInteractable()) DeactivateInputField();
}

void InputField::OnDisable() {
  // The panel closing (or the scene ending) is not the player finishing the edit: focus goes
  // without the end-edit listeners, which may belong to objects being torn down.
  EndEdit(false);
  Selectable::OnDisable();
}

void InputField::RefreshLabels() {
  if (Text* label = _textComponent.Get()) {
    // A steady caret: a blinking one would shift centred text with every blink.
    label->SetText(_focused ? _text + "|" : _text);
  }
  if (Text* placeholder = _placeholder.Get()) {
    placeholder->SetEnabled(_text.empty() && !_focused);
  }
}

}  // namespace qr
