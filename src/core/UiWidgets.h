// Builders of the screens' widgets in code on the reference canvas, shared by the lobby and the popups:
// texts, coloured panels, icon buttons, standard buttons with a price, fill bars, scroll views, tab bars
// and currency widgets.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/ButtonUtil.h"
#include "core/CostItemView.h"
#include "core/TabButtons.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace ui_widgets {

// The screens' colours.
inline constexpr engine::Color kPanel{0.13f, 0.17f, 0.26f, 0.96f};
inline constexpr engine::Color kPanelLight{0.2f, 0.26f, 0.38f, 1.0f};
inline constexpr engine::Color kAccent{0.95f, 0.62f, 0.2f, 1.0f};
inline constexpr engine::Color kGood{0.25f, 0.62f, 0.38f, 1.0f};
inline constexpr engine::Color kBlue{0.25f, 0.45f, 0.8f, 1.0f};
inline constexpr engine::Color kMuted{0.75f, 0.8f, 0.9f, 1.0f};
inline constexpr engine::Color kDark{0.07f, 0.09f, 0.14f, 1.0f};
inline constexpr engine::Color kShade{0.0f, 0.0f, 0.0f, 0.55f};

engine::GameObject* Box(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                        engine::Vector2 size, engine::Vector2 anchor = {0.5f, 0.5f});
// The root of a row template: a coloured box of that size hanging from its parent's top.
engine::GameObject* RowRoot(const std::string& name, engine::GameObject* parent, engine::Vector2 size,
                            engine::Color color);
// A tap anywhere on the row is the row's click.
template <typename Row>
void ClickRow(engine::GameObject* root, Row* row) {
    root->AddComponent<engine::Button>()->onClick().AddListener([row] { row->ClickItem(); });
}
// A coloured box.
engine::Image* Panel(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                     engine::Vector2 size, engine::Color color, engine::Vector2 anchor = {0.5f, 0.5f});
engine::Text* Text(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                   engine::Vector2 size, const std::string& text, int fontSize,
                   engine::Color color = engine::Color::White(),
                   engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
// A coloured box that touches pass through.
engine::Image* Flat(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                    engine::Vector2 size, engine::Color color);
// A small coloured badge with a short text (touches pass through).
engine::GameObject* Badge(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                          engine::Vector2 size, const std::string& text, engine::Color color);
// The focus frame around a row hanging from its parent's top, hidden until the row is focused.
engine::GameObject* FocusFrame(engine::GameObject* root, engine::Vector2 size);
// A picture of a sprite (not hit by touches).
engine::Image* Picture(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                       engine::Vector2 size, const std::string& sprite);
// A coloured button with a label; its click runs onClick.
engine::GameObject* Button(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                           engine::Vector2 size, const std::string& label, std::function<void()> onClick,
                           engine::Color color = kBlue, int fontSize = 40);
// A round icon button with a small caption under the icon.
engine::GameObject* IconButton(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                               float size, const std::string& sprite, const std::string& caption,
                               std::function<void()> onClick);
// The standard button with enabled and disabled looks, a label and a price widget.
ButtonUtil* PriceButton(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                        engine::Vector2 size, const std::string& label, std::function<void()> onClick,
                        engine::Color color = kGood);
// A horizontal fill bar on a dark track; answers the fill.
engine::Image* Bar(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                   engine::Vector2 size, engine::Color fill);
// A small red dot.
engine::GameObject* Dot(engine::GameObject* parent, engine::Vector2 position);

struct Scroll {
    engine::ScrollRect* view = nullptr;
    engine::GameObject* content = nullptr;
};
// A clipped scroll view of that size; its content starts at the view's top (vertical) or left edge.
Scroll ScrollView(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                  engine::Vector2 size, bool horizontal, bool vertical);

// A grid layout on the object: `count` columns (or rows) of cells of that size.
engine::GridLayoutGroup* Grid(engine::GameObject* object, engine::Vector2 cell, engine::Vector2 spacing,
                              int count, engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                              bool byColumns = true);
// A list on the object whose rows, made from the template, sit in a grid of `columns` columns.
template <typename List>
List* GridList(engine::GameObject* object, const std::string& rowTemplate, engine::Vector2 cell,
               engine::Vector2 spacing, int columns,
               engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    auto* list = object->AddComponent<List>();
    list->grid = Grid(object, cell, spacing, columns, align);
    list->itemObj = rowTemplate;
    return list;
}
// Rows stacked from the top of a scroll view's content, each as tall as its layout element asks, the
// content growing with them.
void StackRows(engine::GameObject* content, float spacing);

// A tab bar of labelled tabs named "0", "1", ... under `name`; the bar calls its handler by index.
TabButtons* Tabs(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                 engine::Vector2 size, const std::vector<std::string>& labels);

// A currency widget: icon and amount on a rounded bar.
CostItemView* Currency(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                       engine::Vector2 size);

}  // namespace ui_widgets
