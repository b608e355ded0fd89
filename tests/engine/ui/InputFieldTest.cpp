/*
 * Checks how a text field filters, stores, shows and reports what is typed. The fixture builds a
 * field with a label and a placeholder and records its two callbacks in lists. Typed text and keys
 * are injected into Input and take effect in the following Step(), and only while the field has
 * focus, so tests that type tap the field first. The filter, InputField::Accept(), is also tested
 * by itself, without a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

namespace {

using Engine::ContentType;
using Engine::InputField;

class InputFieldTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Engine::Canvas* canvas = MakeCanvas();
        Engine::Image* box = MakeImage(canvas, "email", {0, 0}, {600, 100});
        field = box->GetSceneObject()->AddComponent<InputField>();
        label = MakeRect(box, "Text", {0, 0}, {580, 90})->AddComponent<Engine::Text>();
        hint = MakeRect(box, "Placeholder", {0, 0}, {580, 90})->AddComponent<Engine::Text>();
        // Neither text takes ray casts, so a tap at the centre reaches the box that carries the
        // field.
        label->raycastTarget = hint->raycastTarget = false;
        hint->text = "Enter your e-mail";
        field->textComponent = label;
        field->placeholder = hint;
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
        Step();
    }
    void Type(const std::string& text) {
        Engine::Input::InjectText(text);
        Step();
    }
    void Press(Engine::Key key) {
        Engine::Input::InjectKey(key);
        Step();
    }

    InputField* field = nullptr;
    Engine::Text* label = nullptr;
    Engine::Text* hint = nullptr;
    // Filled by the listeners from SetUp(): one entry in changes per reported change, one in ends
    // per finished edit.
    std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, ContentTypeAndLimitDecideWhatIsTaken) {
    struct Case {
        ContentType type;
        std::string current, typed;
        // Counts the characters of the whole text, current part included; 0 means no limit. With
        // 5, "h\xC3\xA9" already uses two, so three more fit. Counting bytes would have stopped
        // one letter earlier.
        int limit;
        std::string expected;
    };
    // A minus sign counts only at the start of the whole text, so "-" typed after "5" is dropped.
    // In an e-mail address, spaces, a second @ and non-ASCII letters are dropped one by one while
    // the rest is kept.
    const std::vector<Case> cases = {
        {ContentType::Standard, "", "h\xC3\xA9llo w\xC3\xB6rld", 0, "h\xC3\xA9llo w\xC3\xB6rld"},
        {ContentType::Standard, "h\xC3\xA9", "llo w\xC3\xB6rld", 5, "h\xC3\xA9llo"},  // characters, not bytes
        {ContentType::Standard, "", "two\nlines\r", 0, "twolines"},
        {ContentType::IntegerNumber, "", "-12a3-4", 0, "-1234"},
        {ContentType::IntegerNumber, "5", "-", 0, "5"},
        {ContentType::EmailAddress, "", "a b@c@d.e", 0, "ab@cd.e"},
        {ContentType::EmailAddress, "", "j\xC3\xB6rg@x", 0, "jrg@x"},
        {ContentType::Password, "", "pass word!", 4, "pass"},
        {ContentType::Standard, "",
         "\x80\xBF"
         "ok",
         0, "ok"},  // stray continuation bytes are dropped
    };
    for (const Case& c : cases)
        EXPECT_EQ(InputField::Accept(c.current, c.typed, c.type, c.limit), c.expected)
            << "typing \"" << c.typed << "\" after \"" << c.current << "\"";
}

TEST_F(InputFieldTest, TypingGoesIntoTheFocusedFieldOnly) {
    Type("ignored");
    EXPECT_EQ(field->GetText(), "");
    EXPECT_TRUE(hint->Enabled());

    Engine::EventSystem::TapObject(field->GetSceneObject());
    EXPECT_TRUE(field->IsFocused());
    Type("bob@");
    Type("mail.com");
    Press(Engine::Key::Backspace);
    EXPECT_EQ(field->GetText(), "bob@mail.co");
    EXPECT_EQ(label->text, "bob@mail.co");
    EXPECT_FALSE(hint->Enabled());
    // One entry per step that changed the text, each holding the full new text. The unfocused
    // "ignored" left no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"bob@", "bob@mail.com", "bob@mail.co"}));

    // Enter ends the edit and also clears the selection, so the text typed afterwards has no field
    // to go to.
    Press(Engine::Key::Enter);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(Engine::EventSystem::CurrentSelected(), nullptr);
    EXPECT_EQ(ends, (std::vector<std::string>{"bob@mail.co"}));
    Type("more");
    EXPECT_EQ(field->GetText(), "bob@mail.co");
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEdit) {
    Engine::EventSystem::TapObject(field->GetSceneObject());
    Type("x");
    // The box spans y -50 to 50, so -700 is well outside it.
    Tap(ScreenAt({0, -700}));  // empty space
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"x"}));
    Tap(ScreenAt({0, -600}));  // nothing to end a second time
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(InputFieldTest, PasswordShowsDotsAndEmptyTextShowsThePlaceholder) {
    field->contentType = ContentType::Password;
    // The literal is split because a hex escape takes in every hex digit that follows: without the
    // break, the "c" of "cret" would become part of \xA9.
    field->SetText(
        "s\xC3\xA9"
        "cret");
    std::string sixDots;
    for (int i = 0; i < 6; ++i) sixDots += "\xE2\x80\xA2";
    EXPECT_EQ(label->text, sixDots);  // one per character, not per byte
    EXPECT_FALSE(hint->Enabled());
    field->SetTextWithoutNotify("");
    EXPECT_EQ(label->text, "");
    EXPECT_TRUE(hint->Enabled());
    // Only SetText() is reported; clearing the text through SetTextWithoutNotify() adds no second
    // entry, though label and placeholder still update.
    EXPECT_EQ(changes, (std::vector<std::string>{"s\xC3\xA9"
                                                 "cret"}));
}

}  // namespace
