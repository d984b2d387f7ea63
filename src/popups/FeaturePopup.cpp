// The feature popups' common frame.
#include "popups/FeaturePopup.h"

#include "core/CostItemView.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "core/UiBuild.h"
#include "engine/Templates.h"

// Builds the frame that feature popups share and registers templates made from it. RegisterBuilder
// stores a factory under the popup path plus the class name; when it runs, Build creates the root,
// lets `make` add the popup component, and hands that component its panel and texts. The
// description starts out empty and is filled through SetDesc.
void FeaturePopup::SetDesc(const std::string& text) {
    if (engine::Text* desc = descText.get())
        desc->SetText(text);
}

FeaturePopup::Frame FeaturePopup::Build(engine::GameObject* parent, const std::string& className,
                                        const std::string& titleKey,
                                        const std::function<FeaturePopup*(engine::GameObject*)>& make,
                                        engine::Vector2 panelSize) {
    // Offsets count from the panel's centre. At a height of 1100 top is 550: the title bar's
    // centre lies at 480, the description's at 300 and the close button's at -460.
    const float top = panelSize.y / 2.0f;
    Frame frame;
    frame.root = ui_build::Stretched(className, parent);
    frame.root->AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.7f});
    // Must return a popup, not null: the lines below store the panel and texts in it without a
    // test.
    FeaturePopup* popup = make(frame.root);
    frame.panel = ui_build::Box("Panel", frame.root, {0.0f, 0.0f}, panelSize);
    frame.panel->AddComponent<engine::Image>()->SetColor({0.14f, 0.19f, 0.27f, 1.0f});
    popup->showObj = frame.panel;
    engine::GameObject* bar =
        ui_build::Box("TitleBar", frame.panel, {0.0f, top - 70.0f}, {panelSize.x, 140.0f});
    bar->AddComponent<engine::Image>()->SetColor({0.22f, 0.3f, 0.45f, 1.0f});
    popup->titleText = ui_build::Label(ui_build::Stretched("Title", bar), TextManager::Get(titleKey), 52);
    popup->descText =
        ui_build::Label(ui_build::Box("Desc", frame.panel, {0.0f, top - 250.0f}, {840.0f, 120.0f}), "", 36,
                        {0.85f, 0.88f, 0.95f, 1.0f});
    popup->fontUpdateTexts = {popup->titleText, popup->descText};
    ui_build::LabelledButton("Close", frame.panel, {0.0f, 90.0f - top}, {360.0f, 110.0f},
                             TextManager::Get("Common/Close"), [popup] { popup->Close(); },
                             {0.45f, 0.45f, 0.5f, 1.0f});
    return frame;
}

void FeaturePopup::RegisterBuilder(const std::string& className, const std::string& titleKey,
                                   std::function<FeaturePopup*(engine::GameObject*)> make) {
    // The factory runs later, so it keeps its own copies of the strings and of `make`.
    engine::Templates::Register(std::string(PopupManager::POPUP_PATH) + className,
                                [className, titleKey, make](engine::GameObject* parent) {
                                    return Build(parent, className, titleKey, make).root;
                                });
}

void FeaturePopup::RegisterRewardItem() {
    // The reward template is made from the standard cost cell, which must be registered before the
    // factory below instantiates it.
    CostItemView::RegisterTemplate();
    engine::Templates::Register(kRewardItemTemplate, [](engine::GameObject* parent) {
        engine::GameObject* item = engine::Templates::Instantiate(CostItemView::kTemplateKey, parent);
        if (auto* view = item ? item->GetComponent<CostItemView>() : nullptr) {
            // The label is hidden first and its reference dropped after, since the reference is
            // needed to reach it. Code that goes through percentText then no longer finds the
            // label.
            if (engine::Text* percent = view->percentText.get())
                percent->gameObject()->SetActive(false);
            view->percentText = nullptr;
        }
        return item;
    });
}
