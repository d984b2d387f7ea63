// The consent popup.
#include "popups/PopupTerms.h"

#include "base/PrefsKey.h"
#include "core/OptionManager.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "core/TitleManager.h"
#include "core/UiBuild.h"
#include "engine/Settings.h"

// Stores the two consents as integer settings and lets the player past the title only when both
// are there. Each accept button writes its own key, while Close asks TitleManager::HasConsents and
// either shows a message and stays or closes and calls the title's LoadComplete. Accepting
// everything goes through the same handlers, so both keys must be written before Close runs its
// check. The template builds the widgets and ties each button to one of these methods.
void PopupTerms::ClickAcceptAll() {
    if (OptionManager* options = OptionManager::Instance()) {
        options->Set(OptionManager::Type::DAY_PUSH, true);
        options->Set(OptionManager::Type::NIGHT_PUSH, true);
    }
    ClickAcceptTerms();
    ClickAcceptPrivacy();
    Close();
}

// Only writes the flag and leaves the popup open, so the player still has to press Close; pressing
// again just writes 1 once more.
void PopupTerms::ClickAcceptTerms() {
    engine::Settings::SetInt(PrefsKey::ACCEPT_TERMS, 1);
}

void PopupTerms::ClickAcceptPrivacy() {
    engine::Settings::SetInt(PrefsKey::ACCEPT_PRIVACY, 1);
}

void PopupTerms::Close() {
    // With one consent stored and the other missing this branch is taken: the popup stays open,
    // and the message is skipped when no popup manager exists.
    if (!TitleManager::HasConsents()) {
        if (PopupManager* popups = PopupManager::Instance())
            popups->SimpleMessage(TextManager::Get(kRequiredToast));
        return;
    }
    CloseComplete();
    // The title goes on only after the popup has closed. Without a title instance the popup simply
    // closes.
    if (TitleManager::HasInstance())
        TitleManager::Instance()->LoadComplete();
}

void PopupTerms::RegisterTemplate() {
    engine::Templates::Register(
        std::string(PopupManager::POPUP_PATH) + "PopupTerms", [](engine::GameObject* parent) {
            engine::GameObject* root = ui_build::Stretched("PopupTerms", parent);
            root->AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.7f});
            auto* popup = root->AddComponent<PopupTerms>();
            engine::GameObject* panel = ui_build::Box("Panel", root, {0.0f, 0.0f}, {900.0f, 900.0f});
            panel->AddComponent<engine::Image>()->SetColor({0.14f, 0.2f, 0.26f, 1.0f});
            // The dimming image sits on the full-screen root, while showObj gets the inner panel.
            popup->showObj = panel;
            auto* title = ui_build::Label(ui_build::Box("Title", panel, {0.0f, 370.0f}, {840.0f, 90.0f}),
                                          TextManager::Get("Popup/Terms/Title"), 48);
            auto* desc = ui_build::Label(ui_build::Box("Desc", panel, {0.0f, 180.0f}, {800.0f, 260.0f}),
                                         TextManager::Get("Popup/Terms/Desc"), 34);
            popup->fontUpdateTexts = {title, desc};
            ui_build::LabelledButton("Terms", panel, {-200.0f, -60.0f}, {360.0f, 100.0f},
                                     TextManager::Get("Popup/Terms/Terms"),
                                     [popup] { popup->ClickAcceptTerms(); });
            ui_build::LabelledButton("Privacy", panel, {200.0f, -60.0f}, {360.0f, 100.0f},
                                     TextManager::Get("Popup/Terms/Privacy"),
                                     [popup] { popup->ClickAcceptPrivacy(); });
            ui_build::LabelledButton("AcceptAll", panel, {0.0f, -200.0f}, {760.0f, 110.0f},
                                     TextManager::Get("Popup/Terms/AcceptAll"),
                                     [popup] { popup->ClickAcceptAll(); }, {0.2f, 0.6f, 0.35f, 1.0f});
            ui_build::LabelledButton("Close", panel, {0.0f, -340.0f}, {360.0f, 100.0f},
                                     TextManager::Get("Popup/Terms/Close"), [popup] { popup->Close(); },
                                     {0.45f, 0.45f, 0.5f, 1.0f});
            return root;
        });
}
