// The frame every feature popup starts from: a dimmed backdrop, a panel with the popup's title, a text
// line that says what the popup was opened for, and a close button. A popup class registers its template
// with its title key and fills the panel with its own content.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/Popup.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

class FeaturePopup : public Popup {
public:
    engine::ObjectRef<engine::Text> titleText;
    // One line under the title (what was handed to the popup).
    engine::ObjectRef<engine::Text> descText;

    void SetDesc(const std::string& text);

    // The panel of a popup's template under construction.
    struct Frame {
        engine::GameObject* root = nullptr;
        engine::GameObject* panel = nullptr;
    };
    static constexpr engine::Vector2 kPanelSize{920.0f, 1100.0f};
    // A reward as the popups show one: the standard cost cell without a drop chance (what the player is
    // given, not what he may get).
    static constexpr const char* kRewardItemTemplate = "Prefabs/List/RewardItem";
    static void RegisterRewardItem();

    // Builds the frame with a popup component made by `make` on the root; the title bar sits on the
    // panel's top edge and the close button on its bottom edge.
    static Frame Build(engine::GameObject* parent, const std::string& className, const std::string& titleKey,
                       const std::function<FeaturePopup*(engine::GameObject*)>& make,
                       engine::Vector2 panelSize = kPanelSize);
    // Builds the frame with a popup of class T and answers it with the frame.
    template <typename T>
    static std::pair<T*, Frame> BuildWith(engine::GameObject* parent, const std::string& className,
                                          const std::string& titleKey, engine::Vector2 panelSize) {
        T* popup = nullptr;
        const Frame frame = Build(
            parent, className, titleKey,
            [&popup](engine::GameObject* root) -> FeaturePopup* {
                popup = root->AddComponent<T>();
                return popup;
            },
            panelSize);
        return {popup, frame};
    }
    // Registers "Prefabs/Popup/" + the class name: the frame and nothing more.
    template <typename T>
    static void RegisterFrame(const std::string& className, const std::string& titleKey) {
        RegisterBuilder(className, titleKey,
                        [](engine::GameObject* root) -> FeaturePopup* { return root->AddComponent<T>(); });
    }

private:
    static void RegisterBuilder(const std::string& className, const std::string& titleKey,
                                std::function<FeaturePopup*(engine::GameObject*)> make);
};
