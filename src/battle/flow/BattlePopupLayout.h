// The looks of the battle's popups, in the popup layer's style: a dimmed screen with a framed panel that
// slides in, a title, labels, standard buttons, and the battle-item view an offer shows its goods in.
// Every layout value of these popups lives here.
#pragma once

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Templates.h"
#include "engine/ui/GridLayoutGroup.h"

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
    static engine::GameObject* Frame(Popup& popup, engine::Vector2 panelSize, const std::string& titleKey);
    static engine::GridLayoutGroup* Grid(const std::string& name, engine::GameObject* parent,
                                         engine::Vector2 position, engine::Vector2 size, engine::Vector2 cell,
                                         int columns);

public:
public:
    static constexpr engine::Color kPanelColor{0.16f, 0.18f, 0.26f, 1.0f};
    static constexpr engine::Color kSlotColor{0.23f, 0.25f, 0.34f, 1.0f};
    static constexpr engine::Color kAccent{1.0f, 0.85f, 0.4f, 1.0f};
    static constexpr engine::Color kPositive{0.25f, 0.55f, 0.3f, 1.0f};
    static constexpr engine::Color kNeutral{0.25f, 0.45f, 0.8f, 1.0f};
    static constexpr engine::Color kMuted{0.42f, 0.42f, 0.48f, 1.0f};

    // Registers the popup's template "Prefabs/Popup/" + T::kClassName: its root filling the layer with a
    // popup of class T, the dim, the framed panel that slides in (the popup's showObj) with the title of
    // titleKey (none when empty); build(popup, panel) adds the popup's widgets to the panel.
    template <typename T, typename Build>
    static void Register(engine::Vector2 panelSize, const std::string& titleKey, Build build);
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
    // A list whose rows (made from the row template) are laid out in a grid, columns across.
    template <typename List>
    static List* ListGrid(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                          engine::Vector2 size, engine::Vector2 cell, int columns,
                          const std::string& rowTemplate);
    // Gives every row of the list that has none a focus mark: a bar in the accent colour under the row.
    static void AddFocusMarks(CostList& list);
    // A grid of cost rows (the standard cost row), columns across.
    static CostList* CostGrid(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                              engine::Vector2 size, engine::Vector2 cell, int columns);
};

template <typename T, typename Build>
void BattlePopupLayout::Register(engine::Vector2 panelSize, const std::string& titleKey, Build build) {
    engine::Templates::Register(std::string("Prefabs/Popup/") + T::kClassName,
                                [panelSize, titleKey, build](engine::GameObject* parent) {
                                    T* popup = Stretched(T::kClassName, parent)->template AddComponent<T>();
                                    build(popup, Frame(*popup, panelSize, titleKey));
                                    return popup->gameObject();
                                });
}

template <typename List>
List* BattlePopupLayout::ListGrid(const std::string& name, engine::GameObject* parent,
                                  engine::Vector2 position, engine::Vector2 size, engine::Vector2 cell,
                                  int columns, const std::string& rowTemplate) {
    engine::GridLayoutGroup* grid = Grid(name, parent, position, size, cell, columns);
    auto* list = grid->gameObject()->template AddComponent<List>();
    list->grid = grid;
    list->itemObj = rowTemplate;
    list->itemCountInRow = columns;
    return list;
}
