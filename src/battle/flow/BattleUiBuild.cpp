// The battle screen's small widgets.
#include "battle/flow/BattleUiBuild.h"

#include "battle/units/BattleItem.h"
#include "battle/units/Equipment.h"
#include "core/BuffList.h"
#include "core/BuffListItem.h"
#include "core/GameLookups.h"
#include "core/UiBuild.h"
#include "engine/ui/Button.h"
#include "engine/ui/SkeletonGraphic.h"

#include <algorithm>

namespace battle_ui_build {

namespace {

// The icons' pictures are drawn at 100 units.
constexpr float kIconNative = 100.0f;

}  // namespace

// Sizes an icon by scale and leaves its rectangle alone: a side of 80 gives a scale of 0.8. The
// scale is set, not multiplied, so fitting the same icon again does not add up. A null icon is
// ignored.
void FitIcon(engine::Image* icon, float side) {
    if (!icon)
        return;
    const float scale = side / kIconNative;
    icon->transform()->SetLocalScale({scale, scale, 1.0f});
}

// The label starts with an empty text; the caller sets the words.
engine::Text* Text(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                   engine::Vector2 size, int fontSize, engine::Color colour, engine::TextAnchor alignment,
                   engine::Vector2 anchor) {
    engine::Text* text =
        ui_build::Label(ui_build::Box(name, parent, position, size, anchor), "", fontSize, colour);
    text->SetAlignment(alignment);
    return text;
}

engine::Image* Picture(const std::string& name, engine::GameObject* parent, const std::string& sprite,
                       engine::Vector2 position, engine::Vector2 size, engine::Vector2 anchor) {
    auto* image = ui_build::Box(name, parent, position, size, anchor)->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    // Pictures take no touches, so an icon placed on a button does not catch the press meant for
    // the button.
    image->SetRaycastTarget(false);
    return image;
}

// Builds a slot and links its parts to the Equipment component: the frame on the slot itself, and
// the empty cover, icon and tier label as children. No item is set here. The icon is fitted to 80%
// of the width, so a slot 120 wide shows it at 96.
Equipment* EquipmentSlot(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                         engine::Vector2 size, engine::Vector2 anchor) {
    engine::GameObject* slot = ui_build::Box(name, parent, position, size, anchor);
    auto* view = slot->AddComponent<Equipment>();
    auto* frame = slot->AddComponent<engine::Image>();
    frame->SetSprite("Graphic/UI/Frame/Tier1");
    view->frameImage = frame;
    engine::GameObject* none = ui_build::Stretched("Empty", slot);
    none->AddComponent<engine::Image>()->SetColor({0.08f, 0.09f, 0.12f, 0.85f});
    view->noneObj = none;
    auto* icon = ui_build::Box("Icon", slot, {}, {kIconNative, kIconNative})->AddComponent<engine::Image>();
    icon->SetRaycastTarget(false);
    FitIcon(icon, size.x * 0.8f);
    view->iconImage = icon;
    // The label's measures follow the slot: one 100 by 100 gets a box of 50 by 35 with font size
    // 28. The font size is cut to a whole number, so a height of 90 gives 25.
    view->tierText =
        Text("Tier", slot, {-4.0f, 4.0f}, {size.x * 0.5f, size.y * 0.35f}, static_cast<int>(size.y * 0.28f),
             engine::Color::White(), engine::TextAnchor::LowerRight, {1.0f, 0.0f});
    // With the pivot in the lower right corner, the offset (-4, 4) places that corner of the box,
    // not its middle, just inside the slot's corner.
    view->tierText->rectTransform()->SetPivot({1.0f, 0.0f});
    return view;
}

BattleItem* ItemView(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                     engine::Vector2 size, engine::Vector2 anchor) {
    engine::GameObject* root = ui_build::Box(name, parent, position, size, anchor);
    auto* item = root->AddComponent<BattleItem>();
    auto* frame = ui_build::Stretched("Frame", root)->AddComponent<engine::Image>();
    frame->SetSprite("Graphic/UI/Frame/Tier1");
    item->frameImage = frame;
    auto* icon = ui_build::Box("Icon", root, {}, {kIconNative, kIconNative})->AddComponent<engine::Image>();
    icon->SetRaycastTarget(false);
    FitIcon(icon, size.x * 0.8f);
    item->iconImage = icon;
    item->equipment = EquipmentSlot("Equipment", root, {}, size);
    // Init comes last, once the frame, icon and equipment views are linked, so that it can find
    // them.
    item->Init();
    return item;
}

engine::GameObject* Button(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                           engine::Vector2 size, const std::string& label, int fontSize,
                           std::function<void()> onClick, engine::Color colour, const std::string& icon,
                           engine::Vector2 anchor) {
    engine::GameObject* object = ui_build::Box(name, parent, position, size, anchor);
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite("Graphic/UI/Button");
    image->SetColor(colour);
    auto* button = object->AddComponent<engine::Button>();
    // An empty function is not added as a listener; the button is then built without an action.
    if (onClick)
        button->onClick().AddListener(std::move(onClick));
    float textLeft = 0.0f;
    if (!icon.empty()) {
        // The icon takes 70% of the button's height, at most 44: a height of 60 gives 42, a height
        // of 80 would give 56 and is held to 44. Its middle sits 8 plus half a side from the left
        // edge, which leaves a margin of 8.
        const float side = std::min(size.y * 0.7f, 44.0f);
        Picture("Icon", object, icon, {8.0f + side * 0.5f, 0.0f}, {side, side}, {0.0f, 0.5f});
        textLeft = side + 8.0f;
    }
    // The label gives up the icon's share of the width and moves right by half of it. On a button
    // 200 wide with a 42 icon, textLeft is 50, the label is 142 wide and shifted by 25, so it runs
    // from 54 to 196.
    engine::Text* text =
        Text("Label", object, {textLeft * 0.5f, 0.0f}, {size.x - textLeft - 8.0f, size.y}, fontSize);
    text->SetText(label);
    // A label stays on one line; best fit shrinks it into the button instead.
    text->SetHorizontalOverflow(engine::Text::HorizontalWrap::Overflow);
    text->SetResizeTextForBestFit(true);
    // The given font size is the upper limit, so best fit only shrinks a long label, and not below
    // 10.
    text->SetBestFitRange(10, fontSize);
    return object;
}

// The card starts with the tier 1 frames. Its images are returned with it, so the caller can
// change their sprites for another tier.
Card TooltipCard(const std::string& name, engine::GameObject* parent, engine::Vector2 size, float topHeight) {
    Card card;
    card.object = ui_build::Box(name, parent, {0.0f, 40.0f}, size);
    card.back = card.object->AddComponent<engine::Image>();
    card.back->SetSprite(GameLookups::GetTooltipTierFrameSprite(1));
    // Anchored to the middle of the card's upper edge and lowered by half its height, the band
    // lines up with that edge.
    card.top = Picture("TierTop", card.object, GameLookups::GetTooltipTopTierFrameSprite(1),
                       {0.0f, -topHeight * 0.5f}, {size.x, topHeight}, {0.5f, 1.0f});
    return card;
}

// Makes all the rows in advance, hidden, under the object that the BuffList uses as its parent.
// The number of rows is fixed here; only numbered lists get a badge and an idxText.
BuffList* BuffLines(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                    engine::Vector2 rowSize, int rows, bool numbered) {
    const float gap = 4.0f;
    engine::GameObject* lines =
        ui_build::Box(name, parent, position, {rowSize.x, (rowSize.y + gap) * static_cast<float>(rows)});
    auto* list = lines->AddComponent<BuffList>();
    list->listParent = lines;
    // The middle of the first row, measured from the middle of the list. With three rows 26 high
    // the step is 30 and the list is 90 high, so the rows sit at 32, 2 and -28, and the last gap
    // of 4 stays free at the bottom.
    const float top = (rowSize.y + gap) * static_cast<float>(rows) * 0.5f - rowSize.y * 0.5f;
    const float badge = rowSize.y - 4.0f;
    // Room kept for the badge: with rows 26 high the badge is 22 and the text gives up 34 on the
    // left, against 10 without a badge.
    const float textLeft = numbered ? badge + 12.0f : 10.0f;
    for (int i = 0; i < rows; ++i) {
        engine::GameObject* row =
            ui_build::Box("Buff" + std::to_string(i), lines,
                          {0.0f, top - (rowSize.y + gap) * static_cast<float>(i)}, rowSize);
        row->AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.3f});
        auto* line = row->AddComponent<BuffListItem>();
        if (numbered) {
            engine::Image* mark = Picture("Badge", row, "Graphic/Icon/buff",
                                          {-rowSize.x * 0.5f + 4.0f + badge * 0.5f, 0.0f}, {badge, badge});
            line->idxText = Text("idxText", mark->gameObject(), {}, {badge, badge}, 15);
        }
        line->buffText =
            Text("buffText", row, {textLeft * 0.5f, 0.0f}, {rowSize.x - textLeft - 6.0f, rowSize.y - 2.0f},
                 15, {0.75f, 1.0f, 0.75f, 1.0f}, engine::TextAnchor::MiddleLeft);
        row->SetActive(false);
    }
    return list;
}

// Only the empty view is made here; the caller gives it the skeleton to show.
engine::SkeletonGraphic* Figure(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                                engine::Vector2 size, engine::Vector2 anchor) {
    auto* figure =
        ui_build::Box(name, parent, position, size, anchor)->AddComponent<engine::SkeletonGraphic>();
    figure->SetRaycastTarget(false);
    return figure;
}

// Returns the fill, not the background, because the fill amount is what the caller changes. To
// move or hide the whole bar, use the fill's parent object.
engine::Image* Bar(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                   engine::Vector2 size, engine::Color fill, engine::Vector2 anchor) {
    engine::GameObject* back = ui_build::Box(name, parent, position, size, anchor);
    auto* backImage = back->AddComponent<engine::Image>();
    backImage->SetColor({0.05f, 0.05f, 0.07f, 0.85f});
    backImage->SetRaycastTarget(false);
    auto* bar = ui_build::Stretched("Fill", back)->AddComponent<engine::Image>();
    bar->SetColor(fill);
    // A filled image shows part of its picture by the fill amount while its rectangle keeps the
    // full size, so progress needs no resizing. The bar starts at 0, empty.
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.0f);
    bar->SetRaycastTarget(false);
    return bar;
}

}  // namespace battle_ui_build
