// A one-line text field: takes the keyboard while selected, filters characters by content type and
// the character limit, shows a placeholder while empty, and reports changes and the end of an edit.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

#include <cstdint>
#include <string>

namespace engine {

class Text;
class Graphic;

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class ContentType {
        Standard = 0,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin,
    };

    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit) and reports the change.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    // Characters allowed (0: no limit), counted in code points.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType type) {
        contentType_ = type;
        RefreshDisplay();
    }
    bool readOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { readOnly_ = value; }
    Text* textComponent() const { return textComponent_; }
    void SetTextComponent(Text* text) {
        textComponent_ = text;
        RefreshDisplay();
    }
    Graphic* placeholder() const { return placeholder_; }
    void SetPlaceholder(Graphic* graphic) {
        placeholder_ = graphic;
        RefreshDisplay();
    }
    bool isFocused() const { return focused_; }

    // Takes the keyboard (as a press on the field does).
    void ActivateInputField();
    // Ends the edit: reports onEndEdit with the text.
    void DeactivateInputField();
    // Types the code point as the keyboard would (filtered; Backspace is U+0008, Return ends the edit).
    void TypeCharacter(std::uint32_t codePoint);

    UIEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
    UIEvent<const std::string&>& onEndEdit() { return onEndEdit_; }

    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool Accepts(std::uint32_t c, const std::u32string& current) const;
    void Assign(std::u32string text, bool notify);
    void RefreshDisplay();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    bool readOnly_ = false;
    bool focused_ = false;
    Text* textComponent_ = nullptr;
    Graphic* placeholder_ = nullptr;
    UIEvent<const std::string&> onValueChanged_;
    UIEvent<const std::string&> onEndEdit_;
};

}  // namespace engine
