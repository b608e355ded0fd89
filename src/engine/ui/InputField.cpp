/*
 * Edits the string in text_ and mirrors it to a label. Typed input, the setters and the template's
 * text pass through Accept, which takes one code point at a time if the content type and the limit
 * let it in. For input and setters, Change then stores the result, redraws the label and raises
 * onValueChanged, in that order. OnSelect sets focused_, and the different ways of losing the
 * focus meet in EndEdit.
 */
#include "engine/ui/InputField.h"

#include <array>
#include <cstring>

#include "engine/assets/FieldCodec.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/NamedEnum.h"

namespace Engine {

namespace {

// A name's position is cast straight to ContentType, so the order must match the enum: index 2 is
// EmailAddress in both.
constexpr std::array<std::string_view, 4> kContentTypeNames{"Standard", "IntegerNumber", "EmailAddress",
                                                            "Password"};
constexpr const char* kPasswordDot = "\xE2\x80\xA2";  // U+2022 bullet

// Splits UTF-8 text into code points (each a string of 1 to 4 bytes). Stray continuation bytes are
// dropped: they cannot start a character.
std::vector<std::string> CodePoints(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the length: 0xC3 starts with 110, so it leads two
        // bytes. Length 0 marks a byte that cannot lead.
        size_t length = lead < 0x80           ? 1
                        : (lead >> 5) == 0x6  ? 2
                        : (lead >> 4) == 0xE  ? 3
                        : (lead >> 3) == 0x1E ? 4
                                              : 0;
        if (length == 0 || i + length > text.size()) {
            ++i;
            continue;
        }
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}

bool IsAsciiAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether `ch` may follow `current` for the content type.
bool Allowed(const std::string& current, const std::string& ch, ContentType type) {
    if (ch == "\n" || ch == "\r") return false;
    switch (type) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::IntegerNumber:
            if (ch.size() != 1) return false;
            // A minus passes only while the text is empty: "-5" is kept, "5-" becomes "5".
            if (ch[0] == '-') return current.empty();
            return ch[0] >= '0' && ch[0] <= '9';
        case ContentType::EmailAddress:
            if (ch.size() != 1) return false;
            if (ch[0] == '@') return current.find('@') == std::string::npos;
            return IsAsciiAlnum(ch[0]) || std::strchr("!#$%&'*+-/=?^_`{|}~.", ch[0]) != nullptr;
    }
    return false;
}

}  // namespace

void ReadValue(const Json& j, ContentType& out, ReadContext& ctx) {
    ReadNamedEnum(j, out, kContentTypeNames, ctx);
}
void WriteValue(Json& j, ContentType v, WriteContext& ctx) {
    WriteNamedEnum(j, v, kContentTypeNames, ctx);
}

void InputField::Reflect(Reflector& r) {
    Selectable::Reflect(r);
    r.Field("text", &InputField::text_);
    r.Field("characterLimit", &InputField::characterLimit);
    r.Field("contentType", &InputField::contentType);
    r.Field("textComponent", &InputField::textComponent);
    r.Field("placeholder", &InputField::placeholder);
}

// With IntegerNumber and a limit of 3, "1-2345" gives "123": the minus is skipped without using up
// the limit, and the loop ends at '4'. `current` itself is not filtered or shortened, so the
// setters pass "" to have the whole value checked.
std::string InputField::Accept(const std::string& current, const std::string& typed, ContentType type,
                               int limit) {
    std::string result = current;
    size_t count = CodePoints(current).size();
    for (const std::string& ch : CodePoints(typed)) {
        if (limit > 0 && count >= static_cast<size_t>(limit)) break;
        if (!Allowed(result, ch, type)) continue;
        result += ch;
        ++count;
    }
    return result;
}

void InputField::SetText(std::string value) {
    Change(Accept("", value, contentType, characterLimit), true);
}

void InputField::SetTextWithoutNotify(std::string value) {
    Change(Accept("", value, contentType, characterLimit), false);
}

void InputField::ActivateInputField() {
    EventSystem::SetSelected(GetSceneObject());
}

// The edit ends before the selection is cleared, so an OnDeselect that follows finds focused_
// false and onEndEdit is not raised twice. The second test leaves the selection alone if an
// onEndEdit listener has already moved it.
void InputField::DeactivateInputField() {
    EndEdit();
    if (EventSystem::CurrentSelected() == GetSceneObject()) EventSystem::SetSelected(nullptr);
}

void InputField::Awake() {
    Selectable::Awake();
    // Text set in a template skipped the filters; apply them once.
    text_ = Accept("", text_, contentType, characterLimit);
    RefreshLabel();
}

void InputField::Update() {
    if (!focused_) return;
    if (!IsInteractable()) return DeactivateInputField();
    std::string next = text_;
    if (Input::KeyDown(Key::Backspace)) {
        std::vector<std::string> chars = CodePoints(next);
        // text_ has been through Accept, so its last code point ends where the string does, and
        // cutting that many bytes removes one character.
        if (!chars.empty()) next.resize(next.size() - chars.back().size());
    }
    if (!Input::TextTyped().empty()) next = Accept(next, Input::TextTyped(), contentType, characterLimit);
    Change(std::move(next), true);
    // Enter comes after Change so that onEndEdit carries the characters typed in the same frame.
    if (Input::KeyDown(Key::Enter)) DeactivateInputField();
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    RefreshLabel();
}

void InputField::OnDisable() {
    EndEdit();
    Selectable::OnDisable();
}

void InputField::OnSelect() {
    if (IsInteractable()) focused_ = true;
}

void InputField::OnDeselect() {
    EndEdit();
}

// An equal value returns early, which lets Update call this on each focused frame without raising
// events.
void InputField::Change(std::string value, bool notify) {
    if (value == text_) return;
    text_ = std::move(value);
    RefreshLabel();
    if (notify) onValueChanged.Invoke(text_);
}

// Clearing focused_ before the event keeps a listener that calls DeactivateInputField from raising
// it again.
void InputField::EndEdit() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::RefreshLabel() {
    if (Engine::Text* label = textComponent.Get()) {
        if (contentType == ContentType::Password) {
            std::string dots;
            for (size_t i = CodePoints(text_).size(); i > 0; --i) dots += kPasswordDot;
            label->text = std::move(dots);
        } else {
            label->text = text_;
        }
    }
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text_.empty());
}

}  // namespace Engine
