// The looks of the battle's popups.
#include "battle/flow/BattlePopupLayout.h"

#include "battle/units/BattleItem.h"
#include "battle/units/Equipment.h"
#include "core/ButtonUtil.h"
#include "core/CostItemView.h"
#include "core/CostList.h"
#include "core/Popup.h"
#include "core/TextManager.h"
#include "core/TextSetter.h"
#include "core/UiBuild.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::Vector2;

constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kFrameColor{0.34f, 0.3f, 0.2f, 1.0f};
constexpr float kFrameWidth = 6.0f;
constexpr float kPriceIconScale = 0.5f;
// The title's centre below the panel's top edge.
constexpr float kTitleInset = 70.0f;

// Lets presses pass through the object and everything under it, inactive children included.
void NotTouched(engine::GameObject* object) {
    for (engine::Graphic* graphic : object->GetComponentsInChildren<engine::Graphic>(true))
        graphic->SetRaycastTarget(false);
}

}  // namespace

engine::GameObject* BattlePopupLayout::Stretched(const std::string& name, engine::GameObject* parent) {
    return ui_build::Stretched(name, parent);
}

engine::GameObject* BattlePopupLayout::Frame(Popup& popup, Vector2 panelSize, const std::string& titleKey) {
    engine::GameObject* root = popup.gameObject();
    ui_build::Panel("Dim", root, kDim);
    // The frame is larger than the content by its border on both sides: a panel 600 wide gets a
    // frame of 612, leaving 6 visible at each edge.
    engine::GameObject* frame = ui_build::Box("Panel", root, {0.0f, 0.0f},
                                              {panelSize.x + 2 * kFrameWidth, panelSize.y + 2 * kFrameWidth});
    frame->AddComponent<engine::Image>()->SetColor(kFrameColor);
    engine::GameObject* panel = ui_build::Box("Content", frame, {0.0f, 0.0f}, panelSize);
    panel->AddComponent<engine::Image>()->SetColor(kPanelColor);
    // Only the frame slides in; the dim is its sibling under the root and stays in place.
    popup.showObj = frame;
    // Positions count from the panel's centre, so in a panel 800 high the title sits at 400 - 70 =
    // 330.
    if (!titleKey.empty())
        KeyText("Title", panel, {0.0f, panelSize.y * 0.5f - kTitleInset}, {700.0f, 90.0f}, 54, titleKey,
                kAccent);
    return panel;
}

engine::Text* BattlePopupLayout::Text(const std::string& name, engine::GameObject* parent, Vector2 position,
                                      Vector2 size, int fontSize, Color color) {
    engine::Text* text = ui_build::Label(ui_build::Box(name, parent, position, size), "", fontSize, color);
    // Long texts break into lines at the box's width instead of running past it.
    text->SetHorizontalOverflow(engine::Text::HorizontalWrap::Wrap);
    return text;
}

engine::Text* BattlePopupLayout::KeyText(const std::string& name, engine::GameObject* parent,
                                         Vector2 position, Vector2 size, int fontSize, const std::string& key,
                                         Color color) {
    engine::Text* text = Text(name, parent, position, size, fontSize, color);
    // The setter keeps the key so the text can be redrawn in another language; the first text is
    // set directly below and does not wait for that.
    auto* setter = text->gameObject()->AddComponent<TextSetter>();
    setter->text = text;
    setter->key = key;
    text->SetText(TextManager::Get(key));
    return text;
}

ButtonUtil* BattlePopupLayout::Button(const std::string& name, engine::GameObject* parent, Vector2 position,
                                      Vector2 size, const std::string& key, Color color,
                                      std::function<void()> action) {
    engine::GameObject* object = ui_build::Box(name, parent, position, size);
    auto* background = object->AddComponent<engine::Image>();
    background->SetColor(color);
    auto* button = object->AddComponent<ButtonUtil>();
    button->image = background;
    button->text = KeyText("Label", object, {0.0f, 0.0f}, size, 38, key);
    // The label covers the whole button, so it must let presses through to the background image.
    NotTouched(button->text->gameObject());
    // An empty function is not added, since calling it on a click would throw.
    if (action)
        button->callback.AddListener(std::move(action));
    return button;
}

ButtonUtil* BattlePopupLayout::PriceButton(const std::string& name, engine::GameObject* parent,
                                           Vector2 position, Vector2 size, const std::string& key,
                                           Color color, std::function<void()> action) {
    engine::GameObject* object = ui_build::Box(name, parent, position, size);
    auto* background = object->AddComponent<engine::Image>();
    background->SetColor(color);
    auto* button = object->AddComponent<ButtonUtil>();
    button->image = background;
    // Without a label the price fills the whole button. With one they share it: on a button 300
    // wide the label is centred at -66 and the price box, 150 wide, at 75.
    Vector2 priceAt{0.0f, 0.0f};
    Vector2 priceSize = size;
    if (!key.empty()) {
        KeyText("Label", object, {-size.x * 0.22f, 0.0f}, {size.x * 0.56f, size.y}, 34, key);
        priceAt = {size.x * 0.25f, 0.0f};
        priceSize = {size.x * 0.5f, size.y};
    }
    engine::GameObject* price = ui_build::Box("Price", object, priceAt, priceSize);
    auto* view = price->AddComponent<CostItemView>();
    view->currencyScale = kPriceIconScale;
    // Icon and amount are placed relative to the price box, so they shift and narrow with it: in a
    // box 150 wide the icon is at -37.5 and the amount at 18.
    engine::GameObject* icon = ui_build::Box("Icon", price, {-priceSize.x * 0.25f, 0.0f}, {50.0f, 50.0f});
    view->iconImage = icon->AddComponent<engine::Image>();
    view->priceText =
        Text("Amount", price, {priceSize.x * 0.12f, 0.0f}, {priceSize.x * 0.6f, priceSize.y}, 38);
    // The button's text is the amount here, not the key label, which no field of the button refers
    // to.
    button->text = view->priceText;
    button->cost = view;
    // This also switches off the background, as it sits on the object itself, so the next line
    // must come after it to keep the button pressable.
    NotTouched(object);
    background->SetRaycastTarget(true);
    if (action)
        button->callback.AddListener(std::move(action));
    return button;
}

BattleItem* BattlePopupLayout::ItemView(const std::string& name, engine::GameObject* parent, Vector2 position,
                                        Vector2 size) {
    engine::GameObject* root = ui_build::Box(name, parent, position, size);
    auto* frame = root->AddComponent<engine::Image>();
    frame->SetColor(kSlotColor);
    auto* item = root->AddComponent<BattleItem>();
    // The plain icon and the equipment view share this place and size. The icon is square and
    // sized by the width alone: an item of 200 by 260 gets an icon of 120 by 120, centred 31.2
    // above the middle.
    const Vector2 iconAt{0.0f, size.y * 0.12f};
    const Vector2 iconSize{size.x * 0.6f, size.x * 0.6f};
    engine::GameObject* icon = ui_build::Box("Icon", root, iconAt, iconSize);
    item->iconImage = icon->AddComponent<engine::Image>();
    engine::GameObject* equipmentObject = ui_build::Box("Equipment", root, iconAt, iconSize);
    auto* equipment = equipmentObject->AddComponent<Equipment>();
    equipment->iconImage =
        ui_build::Box("Icon", equipmentObject, {0.0f, 0.0f}, iconSize)->AddComponent<engine::Image>();
    equipment->tierText =
        Text("Tier", equipmentObject, {iconSize.x * 0.42f, iconSize.y * 0.42f}, {60.0f, 50.0f}, 34, kAccent);
    const Vector2 nameAt{0.0f, -size.y * 0.36f};
    const Vector2 nameSize{size.x - 10.0f, size.y * 0.24f};
    // This name hangs under the equipment object, which is itself shifted by iconAt. Taking that
    // shift off puts it exactly over the root's name: at height 260, -93.6 - 31.2 = -124.8 from
    // the equipment is -93.6 from the root.
    equipment->nameText =
        Text("Name", equipmentObject, {nameAt.x - iconAt.x, nameAt.y - iconAt.y}, nameSize, 28);
    item->nameText = Text("Name", root, nameAt, nameSize, 28);
    item->equipment = equipment;
    // The item's own frame is included, so whatever lies behind the item receives the press.
    NotTouched(root);
    // Runs last, when the icon, the name and the equipment view have all been assigned.
    item->Init();
    return item;
}

engine::GridLayoutGroup* BattlePopupLayout::Grid(const std::string& name, engine::GameObject* parent,
                                                 Vector2 position, Vector2 size, Vector2 cell, int columns) {
    auto* grid = ui_build::Box(name, parent, position, size)->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize(cell);
    // The gaps add to the width needed: three columns of 200 take 3 * 200 + 2 * 24 = 648.
    grid->SetSpacing({24.0f, 24.0f});
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(columns);
    grid->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    return grid;
}

CostList* BattlePopupLayout::CostGrid(const std::string& name, engine::GameObject* parent, Vector2 position,
                                      Vector2 size, Vector2 cell, int columns) {
    return ListGrid<CostList>(name, parent, position, size, cell, columns, CostItemView::kTemplateKey);
}

void BattlePopupLayout::AddFocusMarks(CostList& list) {
    // The grid's cell size is what the rows are really laid out with; itemSize serves a list
    // without a grid.
    const Vector2 cell = list.grid ? list.grid->cellSize() : list.itemSize;
    for (ListItem<CostItem::Data>* row : list.listItems) {
        // Rows that already have a mark are left alone, so this can be called again after the list
        // has gained rows.
        if (row->focusObj)
            continue;
        engine::GameObject* mark =
            ui_build::Box("Focus", row->gameObject(), {0.0f, -cell.y * 0.5f - 14.0f}, {cell.x, 10.0f});
        auto* bar = mark->AddComponent<engine::Image>();
        bar->SetColor(kAccent);
        bar->SetRaycastTarget(false);
        // Starts hidden; it shows once the row's focusObj is activated.
        mark->SetActive(false);
        row->focusObj = mark;
    }
}
