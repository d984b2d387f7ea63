// The looks of the battle's popups, in the popup layer's style: a dimmed screen with a framed panel that
// slides in, a title, labels, standard buttons, and the battle-item view an offer shows its goods in.
// Every layout value of these popups lives here.
#pragma once

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"

class BattleItem;
class ButtonUtil;
class CostList;
class Popup;
namespace engine {
class Text;
}

class BattlePopupLayout {
private:
    static engine::GameObject* Stretched(const std::string& name, engine::GameObject* parent);
    static engine::GameObject* Frame(Popup& popup, engine::Vector2 panelSize);

public:
public:
    static constexpr engine::Color kPanelColor{0.16f, 0.18f, 0.26f, 1.0f};
    static constexpr engine::Color kSlotColor{0.23f, 0.25f, 0.34f, 1.0f};
    static constexpr engine::Color kAccent{1.0f, 0.85f, 0.4f, 1.0f};
    static constexpr engine::Color kPositive{0.25f, 0.55f, 0.3f, 1.0f};
    static constexpr engine::Color kNeutral{0.25f, 0.45f, 0.8f, 1.0f};
    static constexpr engine::Color kMuted{0.42f, 0.42f, 0.48f, 1.0f};

    // The popup's root filling the layer: a popup of class T on it, the dim and the framed panel that
    // slides in (the popup's showObj). The popup's widgets go on the panel.
    template <typename T>
    static T* Root(engine::GameObject* parent, engine::Vector2 panelSize, engine::GameObject*& panel);
    // A centred text of the given element size.
    static engine::Text* Text(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                              engine::Vector2 size, int fontSize,
                              engine::Color color = engine::Color::White());
    // A text that shows a text key in the current language, redrawn when the language changes.
    static engine::Text* KeyText(const std::string& name, engine::GameObject* parent,
                                 engine::Vector2 position, engine::Vector2 size, int fontSize,
                                 const std::string& key, engine::Color color = engine::Color::White());
    // A standard button with a label from a text key; its click runs the action.
    static ButtonUtil* Button(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                              engine::Vector2 size, const std::string& key, engine::Color color,
                              std::function<void()> action);
    // A standard button showing a price (a cost item), after a label from a text key when one is given.
    static ButtonUtil* PriceButton(const std::string& name, engine::GameObject* parent,
                                   engine::Vector2 position, engine::Vector2 size, const std::string& key,
                                   engine::Color color, std::function<void()> action);
    // A battle item's view for screens: the icon with its tier frame, the equipment's tier and the name.
    static BattleItem* ItemView(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                                engine::Vector2 size);
    // A grid of cost rows (the standard cost row), columns across.
    static CostList* CostGrid(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                              engine::Vector2 size, engine::Vector2 cell, int columns);
};

template <typename T>
T* BattlePopupLayout::Root(engine::GameObject* parent, engine::Vector2 panelSize,
                           engine::GameObject*& panel) {
    engine::GameObject* root = Stretched(T::kClassName, parent);
    T* popup = root->AddComponent<T>();
    panel = Frame(*popup, panelSize);
    return popup;
}
