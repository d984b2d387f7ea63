// The localised text of a fixed key.
#include "core/TextSetter.h"

#include "core/TextManager.h"
#include "engine/SceneManager.h"

void TextSetter::OnEnable() {
    if (!text)
        text = GetComponent<engine::Text>();
    UpdateText();
}

void TextSetter::UpdateText() {
    engine::Text* view = text.get();
    if (!view)
        return;
    view->SetText(TextManager::Get(key));
    if (updateFont && TextManager::HasInstance())
        view->SetFont(TextManager::Instance()->GetFont());
}

void TextSetter::UpdateAllTexts() {
    // Hidden setters read their text again when they are shown.
    for (TextSetter* setter : engine::SceneManager::FindObjectsOfType<TextSetter>())
        setter->UpdateText();
}
