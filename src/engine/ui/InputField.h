#pragma once
// InputField: a one-line text box. Pressing it selects it, and a selected, interactable field has the
// focus: the text typed each frame (engine/input/Input.h) is appended, Backspace removes the last
// character, Enter ends the edit. Pressing anywhere else ends the edit too (the selection moves).
// The field shows its text through `textComponent` (dots for passwords) and shows `placeholder` only
// while the text is empty.
//
// Content types filter what may be typed or set: Standard takes anything; IntegerNumber digits with
// an optional leading '-'; EmailAddress letters, digits, one '@' and the symbols allowed in
// addresses, no spaces; Password anything, shown as dots. characterLimit (0: none) counts characters
// (UTF-8 code points), not bytes. Line breaks are never taken.
//
// Events: onValueChanged(text) after every change of the text; onEndEdit(text) when the focus ends.
//
// Template fields: those of Selectable, "text", "characterLimit", "contentType" ("Standard",
// "IntegerNumber", "EmailAddress", "Password"), "textComponent" and "placeholder" ("@path").
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class Reflector;

enum class ContentType { Standard, IntegerNumber, EmailAddress, Password };

class InputField : public Selectable, public ISelectHandler, public IDeselectHandler {
public:
    Ref<Engine::Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    static void Reflect(Reflector& r);

    const std::string& GetText() const { return text_; }
    // Sets the text, filtered by the content type and cut to the limit; onValueChanged on a change.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    bool IsFocused() const { return focused_; }
    // Selects the field through the event system (focusing it), or ends the edit.
    void ActivateInputField();
    void DeactivateInputField();

    // What the field accepts of `typed` when appended to `current` (filters and limit applied).
    static std::string Accept(const std::string& current, const std::string& typed, ContentType type,
                              int limit);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnSelect() override;
    void OnDeselect() override;

private:
    void Change(std::string value, bool notify);
    void EndEdit();
    void RefreshLabel();
    std::string text_;
    bool focused_ = false;
};

}  // namespace Engine
