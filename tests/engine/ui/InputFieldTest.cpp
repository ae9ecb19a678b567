/*
 * Checks the editing life of an InputField: gaining focus by tap or call, taking text and keys,
 * and ending the edit. Input goes through Events(), which passes it to the focused field, so a
 * test must focus the field before it types. Results are read from the field's text, from what the
 * label and placeholder show, and from the ended list, which gets one entry per finished edit.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace qr {
namespace {

class InputFieldTest : public UiFixture {
 protected:
  InputFieldTest() {
    RectTransform& rect = Element("name", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 80});
    rect.gameObject().AddComponent<Image>();
    field = &rect.gameObject().AddComponent<InputField>();
    label = &Element("label", &rect.transform(), {0.5f, 0.5f}, {0, 0}, {380, 60})
                 .gameObject()
                 .AddComponent<Text>();
    placeholder = &Element("hint", &rect.transform(), {0.5f, 0.5f}, {0, 0}, {380, 60})
                       .gameObject()
                       .AddComponent<Text>();
    placeholder->SetText("Your name");
    field->SetTextComponent(*label);
    field->SetPlaceholder(*placeholder);
    // The tests rely on this limit of 9: eight letters leave room for exactly one more unit.
    field->SetCharacterLimit(9);
    (void)field->AddEndEditListener([this](const std::string& text) { ended.push_back(text); });
  }

  InputField* field = nullptr;
  Text* label = nullptr;
  Text* placeholder = nullptr;
  std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingStopsAtTheLimitInUtf16UnitsWithoutSplittingACharacter) {
  Tap({360, 640});
  ASSERT_TRUE(field->IsFocused());
  EXPECT_TRUE(Events().WantsTextInput());
  Events().HandleTextInput("abcdefgh");
  Events().HandleTextInput("\xF0\x9F\x98\x80");  // needs 2 units, only 1 left: dropped whole
  EXPECT_EQ(field->GetText(), "abcdefgh");
  // The limit does not count bytes: this character takes two in UTF-8 but one UTF-16 unit, filling
  // the ninth place. Backspace below removes it whole.
  Events().HandleTextInput("é");  // one unit: fits
  EXPECT_EQ(field->GetText(), "abcdefghé");
  Events().HandleTextInput("z");
  EXPECT_EQ(field->GetText(), "abcdefghé");
  Events().HandleKey(EventSystem::EditKey::Backspace);
  EXPECT_EQ(field->GetText(), "abcdefgh");
  EXPECT_EQ(label->GetText(), "abcdefgh|");  // the caret while editing
}

TEST_F(InputFieldTest, SetTextIsCutToTheLimitAndControlCharactersAreNotTyped) {
  field->SetText("PlayerNameLong");
  EXPECT_EQ(field->GetText(), "PlayerNam");
  // Emptied first, since the field is at its limit and would refuse typed text for that reason.
  field->SetText("");
  field->ActivateInputField();
  Events().HandleTextInput("a\nb\tc");
  EXPECT_EQ(field->GetText(), "abc");
}

TEST_F(InputFieldTest, EndEditRunsOnceOnEnterOrATapElsewhere) {
  Tap({360, 640});
  Events().HandleTextInput("Kim");
  Events().HandleKey(EventSystem::EditKey::Enter);
  EXPECT_EQ(ended, (std::vector<std::string>{"Kim"}));
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(Events().WantsTextInput());
  Events().HandleTextInput("ignored");  // nothing is focused
  EXPECT_EQ(field->GetText(), "Kim");

  Tap({360, 640});
  // An edit that changed nothing still reports its end, hence the second "Kim", and the label
  // loses its caret.
  Tap({20, 20});  // outside: the edit ends
  EXPECT_EQ(ended, (std::vector<std::string>{"Kim", "Kim"}));
  EXPECT_EQ(label->GetText(), "Kim");
}

TEST_F(InputFieldTest, ThePlaceholderShowsOnlyWhileTheFieldIsEmptyAndNotEdited) {
  EXPECT_TRUE(placeholder->Enabled());
  // Focus alone hides the hint, even with no text; below, SetText hides it without any focus.
  field->ActivateInputField();
  EXPECT_FALSE(placeholder->Enabled());
  field->DeactivateInputField();
  EXPECT_TRUE(placeholder->Enabled());
  field->SetText("Lee");
  EXPECT_FALSE(placeholder->Enabled());
}

TEST_F(InputFieldTest, ANonInteractableFieldTakesNoFocusAndEndsAnEditInProgress) {
  auto& group = field->gameObject().AddComponent<CanvasGroup>();
  group.SetInteractable(false);
  Tap({360, 640});
  EXPECT_FALSE(field->IsFocused());
  group.SetInteractable(true);
  Tap({360, 640});
  ASSERT_TRUE(field->IsFocused());
  group.SetInteractable(false);
  // The group changes without any event reaching the field, so a frame is run before the edit is
  // expected to be over.
  engine.RunFrame(1.0 / 60.0);
  EXPECT_FALSE(field->IsFocused());
  // The single entry comes from the interrupted edit; the refused first tap never began one.
  EXPECT_EQ(ended.size(), 1u);
}

}  // namespace
}  // namespace qr
