// The random boxes' chances.
#include "popups/PopupProbability.h"

#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "core/TextSetter.h"
#include "engine/Templates.h"

// Registers a builder that makes the common frame and turns its description label into the whole
// page. The text comes from a TextSetter holding the label and a key, so the class has no filling
// code of its own.
void PopupProbability::RegisterTemplate() {
    engine::Templates::Register(std::string(PopupManager::POPUP_PATH) + "PopupProbability",
                                [](engine::GameObject* parent) {
                                    auto [popup, frame] = BuildWith<PopupProbability>(
                                        parent, "PopupProbability", "Popup/Probability/Title", kPanelSize);
                                    engine::Text* desc = popup->descText.get();
                                    // The frame's own description label serves as the page body,
                                    // so it is enlarged here instead of a second text being added.
                                    desc->rectTransform()->SetSizeDelta({840.0f, 700.0f});
                                    desc->rectTransform()->SetAnchoredPosition({0.0f, 20.0f});
                                    // The text follows the language the page is shown in.
                                    auto* setter = desc->gameObject()->AddComponent<TextSetter>();
                                    setter->text = desc;
                                    setter->key = "Popup/Probability/Desc";
                                    return frame.root;
                                });
}
