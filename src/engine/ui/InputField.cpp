// Input field editing and content-type filters.
#include "engine/ui/InputField.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// Edits text as whole code points while the field stores it as UTF-8. Typed characters go from
// Update through TypeCharacter, which filters them, to Assign, which applies the limit, stores the
// text, refreshes the display and reports a change. Text set by code skips the content filter but
// not the limit. Focus is tied to the event system's selection: activating the field selects its
// object, and deselecting it ends the edit.
std::u32string ToU32(const std::string& s) {
    const auto cps = TextLayouter::Decode(s);
    return std::u32string(cps.begin(), cps.end());
}
std::string ToUtf8(const std::u32string& s) {
    return TextLayouter::Encode(std::vector<std::uint32_t>(s.begin(), s.end()));
}
bool IsDigit(std::uint32_t c) {
    return c >= '0' && c <= '9';
}
bool IsAsciiLetter(std::uint32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsLetter(std::uint32_t c) {
    // A coarse test without a character table: everything from 0xC0 up passes, which lets in
    // accented Latin and other scripts.
    return IsAsciiLetter(c) || c >= 0xC0;
}
}  // namespace

void InputField::SetText(const std::string& text) {
    Assign(ToU32(text), true);
}
void InputField::SetTextWithoutNotify(const std::string& text) {
    Assign(ToU32(text), false);
}

void InputField::SetCharacterLimit(int limit) {
    // Zero means no limit, and negative values become zero. Text already too long is cut at once,
    // without a change event.
    characterLimit_ = limit < 0 ? 0 : limit;
    Assign(ToU32(text_), false);
}

void InputField::Assign(std::u32string text, bool notify) {
    if (characterLimit_ > 0 && text.size() > static_cast<std::size_t>(characterLimit_))
        text.resize(characterLimit_);
    std::string next = ToUtf8(text);
    const bool changed = next != text_;
    text_ = std::move(next);
    RefreshDisplay();
    // Listeners run last, when the stored text and the display are already up to date, and not
    // when the text stayed the same.
    if (changed && notify)
        onValueChanged_.Invoke(text_);
}

void InputField::RefreshDisplay() {
    if (textComponent_) {
        const bool masked = contentType_ == ContentType::Password || contentType_ == ContentType::Pin;
        // One star for each code point, not each byte, so a two-byte letter shows a single star.
        textComponent_->SetText(masked ? std::string(ToU32(text_).size(), '*') : text_);
    }
    if (placeholder_)
        placeholder_->SetRendererAlpha(text_.empty() ? 1.0f : 0.0f);
}

bool InputField::Accepts(std::uint32_t c, const std::u32string& cur) const {
    // Refuses control characters; TypeCharacter has dealt with backspace and line ends before
    // asking.
    if (c < 0x20 || c == 0x7F)
        return false;
    switch (contentType_) {
        case ContentType::Standard:
        case ContentType::Autocorrected:
        case ContentType::Password:
            return true;
        case ContentType::IntegerNumber:
        case ContentType::Pin:
            if (IsDigit(c))
                return true;
            // Typing only appends, so an empty text means the minus would come first. A pin takes
            // digits alone.
            return contentType_ == ContentType::IntegerNumber && c == '-' && cur.empty();
        case ContentType::DecimalNumber:
            if (IsDigit(c))
                return true;
            if (c == '-')
                return cur.empty();
            return c == '.' && cur.find(U'.') == std::u32string::npos;
        case ContentType::Alphanumeric:
            return IsDigit(c) || IsAsciiLetter(c);
        case ContentType::Name:
            if (IsLetter(c))
                return true;
            // A space or apostrophe must follow some other character, so neither can start a name
            // or come twice in a row.
            return (c == ' ' || c == '\'') && !cur.empty() && cur.back() != ' ' && cur.back() != '\'';
        case ContentType::EmailAddress: {
            if (IsDigit(c) || IsAsciiLetter(c))
                return true;
            if (c == '@')
                return cur.find(U'@') == std::u32string::npos;
            if (c == '.')
                return !cur.empty() && cur.back() != '.';
            return std::u32string_view(U"!#$%&'*+-/=?^_`{|}~").find(static_cast<char32_t>(c)) !=
                   std::u32string_view::npos;
        }
    }
    return false;
}

void InputField::TypeCharacter(std::uint32_t c) {
    if (!focused_ || readOnly_) {
        // A read-only field takes no text, yet a line end still finishes its edit.
        if (focused_ && (c == '\n' || c == '\r'))
            DeactivateInputField();
        return;
    }
    std::u32string cur = ToU32(text_);
    // Comes before the limit check, so a full field can still be shortened. It removes the last
    // code point and does nothing on empty text.
    if (c == 0x08) {
        if (!cur.empty()) {
            cur.pop_back();
            Assign(cur, true);
        }
        return;
    }
    if (c == '\n' || c == '\r') {
        DeactivateInputField();
        return;
    }
    if (characterLimit_ > 0 && cur.size() >= static_cast<std::size_t>(characterLimit_))
        return;
    if (!Accepts(c, cur))
        return;
    cur.push_back(static_cast<char32_t>(c));
    Assign(cur, true);
}

void InputField::Update() {
    if (!focused_)
        return;
    for (std::uint32_t c : Input::inputString())
        TypeCharacter(c);
    if (Input::GetKeyDown(KeyCode::Backspace))
        TypeCharacter(0x08);
    // A line end among the typed characters may already have finished the edit in the loop above.
    if (focused_ && Input::GetKeyDown(KeyCode::Return))
        DeactivateInputField();
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable())
        return;
    // Selecting runs the select handlers, so it is skipped when this object is already selected.
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() != gameObject())
        es->SetSelectedGameObject(gameObject());
    // Set here as well as in OnSelect, so the field also gets focus when there is no event system
    // or the object was selected before.
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_)
        return;
    // Cleared before the selection changes: deselecting calls OnDeselect, which comes back into
    // this method, and the check at the top then stops it. With the order reversed, onEndEdit_
    // would be raised twice.
    focused_ = false;
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
        es->SetSelectedGameObject(nullptr);
    onEndEdit_.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}
void InputField::OnSelect() {
    if (isActiveAndEnabled() && IsInteractable())
        focused_ = true;
}
void InputField::OnDeselect() {
    DeactivateInputField();
}
void InputField::OnDisable() {
    Selectable::OnDisable();
    // Disabling a focused field finishes its edit too, so listeners still receive the final text.
    DeactivateInputField();
}

}  // namespace engine
