// The screens' widget builders.
#include "core/UiWidgets.h"

#include "core/UiBuild.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Mask.h"

namespace ui_widgets {

// Assembles widgets as small object trees on top of ui_build, from plain boxes up to tab bars and
// scroll views. Positions are offsets from the parent's centre unless another anchor is given.
// Decorative parts turn their raycast target off, so a touch reaches the background image that
// belongs to the button or row. Where a widget has its own component, the builder stores the child
// images and texts in that component's fields, which is how later code reaches them.
engine::GameObject* Box(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                        engine::Vector2 size, engine::Vector2 anchor) {
    return ui_build::Box(name, parent, position, size, anchor);
}

engine::GameObject* RowRoot(const std::string& name, engine::GameObject* parent, engine::Vector2 size,
                            engine::Color color) {
    // Anchor and pivot both sit at the middle of the top edge, so at position zero the row touches
    // its parent's top and extends downwards. Setting the pivot is what keeps the upper half from
    // sticking out above the parent.
    engine::GameObject* root = ui_build::Box(name, parent, {0.0f, 0.0f}, size, {0.5f, 1.0f});
    root->rectTransform()->SetPivot({0.5f, 1.0f});
    root->AddComponent<engine::Image>()->SetColor(color);
    return root;
}

engine::Image* Panel(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                     engine::Vector2 size, engine::Color color, engine::Vector2 anchor) {
    auto* image = Box(name, parent, position, size, anchor)->AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
}

engine::Text* Text(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                   engine::Vector2 size, const std::string& text, int fontSize, engine::Color color,
                   engine::TextAnchor align) {
    engine::Text* label = ui_build::Label(Box(name, parent, position, size), text, fontSize, color);
    // Label has already set the centre alignment, so the caller's choice must be applied after it.
    label->SetAlignment(align);
    return label;
}

engine::Image* Flat(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                    engine::Vector2 size, engine::Color color) {
    engine::Image* image = Panel(name, parent, position, size, color);
    image->SetRaycastTarget(false);
    return image;
}

engine::GameObject* Badge(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                          engine::Vector2 size, const std::string& text, engine::Color color) {
    engine::Image* badge = Flat(name, parent, position, size, color);
    // The font is 62% of the badge height, cut to a whole number: a badge 34 high gets size 21.
    Text("Text", badge->gameObject(), {0.0f, 0.0f}, size, text, static_cast<int>(size.y * 0.62f));
    return badge->gameObject();
}

engine::GameObject* FocusFrame(engine::GameObject* root, engine::Vector2 size) {
    // The frame is 8 larger than the row each way, which leaves a border of 4 on every side. For a
    // row of 200 by 240 it is 208 by 248, centred 120 below the top edge.
    engine::Image* focus = Flat("Focus", root, {0.0f, -size.y / 2.0f}, {size.x + 8.0f, size.y + 8.0f},
                                {0.95f, 0.62f, 0.2f, 0.4f});
    // Flat anchors to the parent's centre. The offset above is measured from the top edge, so both
    // anchors have to move there or the frame would sit half a row too low.
    focus->gameObject()->rectTransform()->SetAnchorMin({0.5f, 1.0f});
    focus->gameObject()->rectTransform()->SetAnchorMax({0.5f, 1.0f});
    focus->gameObject()->SetActive(false);
    return focus->gameObject();
}

engine::Image* Picture(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                       engine::Vector2 size, const std::string& sprite) {
    auto* image = Box(name, parent, position, size)->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    return image;
}

engine::GameObject* Button(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                           engine::Vector2 size, const std::string& label, std::function<void()> onClick,
                           engine::Color color, int fontSize) {
    engine::Button* button =
        ui_build::LabelledButton(name, parent, position, size, label, std::move(onClick), color);
    // LabelledButton always makes its text at size 40, so the requested size is set afterwards on
    // the child found by name. Renaming that child in ui_build would silently leave every button
    // at 40.
    if (engine::GameObject* text = button->gameObject()->Find("Label"))
        text->GetComponent<engine::Text>()->SetFontSize(fontSize);
    return button->gameObject();
}

engine::GameObject* IconButton(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                               float size, const std::string& sprite, const std::string& caption,
                               std::function<void()> onClick) {
    engine::GameObject* object = Box(name, parent, position, {size, size});
    auto* background = object->AddComponent<engine::Image>();
    // Fully transparent, but still the raycast target for the whole square: the icon and the
    // caption below both let touches through.
    background->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    object->AddComponent<engine::Button>()->onClick().AddListener(std::move(onClick));
    // All parts scale with the button. At size 100 the icon is 72 square and 10 above the centre,
    // and the caption is 130 by 26 and 42 below it, so the caption reaches 15 past each side and 5
    // past the bottom edge.
    Picture("Icon", object, {0.0f, size * 0.1f}, {size * 0.72f, size * 0.72f}, sprite);
    Text("Caption", object, {0.0f, -size * 0.42f}, {size * 1.3f, size * 0.26f}, caption,
         static_cast<int>(size * 0.19f));
    return object;
}

ButtonUtil* PriceButton(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                        engine::Vector2 size, const std::string& label, std::function<void()> onClick,
                        engine::Color color) {
    engine::GameObject* object = Box(name, parent, position, size);
    auto* background = object->AddComponent<engine::Image>();
    background->SetColor(color);
    // ButtonUtil stands where the other builders use engine::Button, so the click goes through
    // AddCallback and the looks through the fields filled here.
    auto* button = object->AddComponent<ButtonUtil>();
    button->image = background;
    // The label takes the upper part and the price the lower: on a button 100 high their centres
    // are 18 above and 20 below the middle.
    button->text = Text("Label", object, {0.0f, size.y * 0.18f}, {size.x, size.y * 0.5f}, label, 34);
    CostItemView* price = Currency("Cost", object, {0.0f, -size.y * 0.2f}, {size.x * 0.9f, size.y * 0.42f});
    // The price is part of the button: taps go to the button, not to the price's tooltip.
    price->gameObject()->GetComponent<engine::Image>()->SetRaycastTarget(false);
    // The price starts inactive, so the button shows just its label until the cost object is
    // activated.
    price->gameObject()->SetActive(false);
    button->cost = price;
    button->AddCallback(std::move(onClick));
    return button;
}

engine::Image* Bar(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                   engine::Vector2 size, engine::Color fill) {
    engine::GameObject* track = Box(name, parent, position, size);
    auto* trackImage = track->AddComponent<engine::Image>();
    trackImage->SetColor({0.05f, 0.06f, 0.1f, 0.9f});
    trackImage->SetRaycastTarget(false);
    // The fill covers the whole track and is the image that is returned. A caller that needs the
    // track, for instance to put a text over the bar, takes the fill's parent.
    engine::Image* bar = ui_build::Panel("Fill", track, fill);
    // A filled image is cropped by its fill amount while its rectangle keeps the full width, so
    // 0.25 shows the left or right quarter without any layout change.
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.0f);
    bar->SetRaycastTarget(false);
    return bar;
}

engine::GameObject* Dot(engine::GameObject* parent, engine::Vector2 position) {
    engine::Image* dot = Panel("Alert", parent, position, {30.0f, 30.0f}, {0.9f, 0.15f, 0.15f, 1.0f});
    dot->SetSprite("Graphic/UI/Icon/Notice");
    dot->SetRaycastTarget(false);
    return dot->gameObject();
}

Scroll ScrollView(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                  engine::Vector2 size, bool horizontal, bool vertical) {
    engine::GameObject* viewObject = Box(name, parent, position, size);
    // This image gives the mask its clipping shape and is also what a drag hits where the content
    // has no graphic of its own. The mask does not draw it.
    auto* clip = viewObject->AddComponent<engine::Image>();
    clip->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    viewObject->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    auto* view = viewObject->AddComponent<engine::ScrollRect>();
    view->SetHorizontal(horizontal);
    view->SetVertical(vertical);
    view->SetMovementType(engine::ScrollRect::MovementType::Elastic);
    engine::GameObject* content = engine::GameObject::CreateUI("Content", viewObject);
    engine::RectTransform* rect = content->rectTransform();
    // A view that scrolls only sideways pins its content to the middle of the left edge. Every
    // other combination, scrolling both ways included, pins it to the middle of the top edge.
    // Using the same point as pivot makes the content grow away from that edge, so its start stays
    // in place as rows are added.
    const engine::Vector2 anchor =
        horizontal && !vertical ? engine::Vector2{0.0f, 0.5f} : engine::Vector2{0.5f, 1.0f};
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(anchor);
    // The content starts as large as the view, so there is nothing to scroll until it grows.
    // StackRows adds a fitter that does this for vertical lists; other content must be sized by
    // its owner.
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition({0.0f, 0.0f});
    view->SetContent(rect);
    view->SetViewport(viewObject->rectTransform());
    return {view, content};
}

engine::GridLayoutGroup* Grid(engine::GameObject* object, engine::Vector2 cell, engine::Vector2 spacing,
                              int count, engine::TextAnchor align, bool byColumns) {
    auto* grid = object->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize(cell);
    grid->SetSpacing(spacing);
    // The count fixes one direction and the number of children decides the other: 10 children with
    // a count of 4 make 3 rows by columns, or 3 columns by rows.
    grid->SetConstraint(byColumns ? engine::GridLayoutGroup::Constraint::FixedColumnCount
                                  : engine::GridLayoutGroup::Constraint::FixedRowCount);
    grid->SetConstraintCount(count);
    grid->SetChildAlignment(align);
    return grid;
}

void StackRows(engine::GameObject* content, float spacing) {
    auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(spacing);
    layout->SetChildAlignment(engine::TextAnchor::UpperCenter);
    // The layout sets each row's height but leaves its width alone, so rows keep the width they
    // were built with. With forced expansion off, spare room is not shared out among the rows.
    layout->SetChildControlHeight(true);
    layout->SetChildControlWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildForceExpandWidth(false);
    // Fits the content to the rows, which gives the scroll view its range: three rows of 100 with
    // a spacing of 10 make it 320 high.
    content->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
}

TabButtons* Tabs(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                 engine::Vector2 size, const std::vector<std::string>& labels) {
    engine::GameObject* bar = Box(name, parent, position, size);
    auto* tabs = bar->AddComponent<TabButtons>();
    const float width = size.x / static_cast<float>(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Centre of the tab's equal share of the bar, measured from the bar's middle. With three
        // tabs on a bar of 600 the shares are 200 wide and the centres -200, 0 and 200. Each tab
        // is 8 narrower than its share, which leaves the gaps. Without labels the loop does not
        // run and the bar has no tabs.
        const float x = -size.x / 2.0f + width * (static_cast<float>(i) + 0.5f);
        engine::GameObject* tab = Box(std::to_string(i), bar, {x, 0.0f}, {width - 8.0f, size.y});
        // A nearly invisible image is the tab's touch area, because both looks below have their
        // raycasts off.
        tab->AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.01f});
        engine::GameObject* tabObject = tab;
        // Both captured pointers belong to the same bar tree as the button that holds the handler.
        tab->AddComponent<engine::Button>()->onClick().AddListener(
            [tabs, tabObject] { tabs->ClickButton(tabObject); });
        // Each look has its own copy of the label in its own colour, so changing the look only
        // means switching these two objects. Both are left active here.
        engine::Image* on = ui_build::Panel("activate", tab, kAccent);
        on->SetRaycastTarget(false);
        ui_build::Label(ui_build::Stretched("Label", on->gameObject()), labels[i], 38,
                        {0.1f, 0.08f, 0.05f, 1.0f});
        engine::Image* off = ui_build::Panel("deactivate", tab, kPanelLight);
        off->SetRaycastTarget(false);
        ui_build::Label(ui_build::Stretched("Label", off->gameObject()), labels[i], 38, kMuted);
    }
    return tabs;
}

CostItemView* Currency(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                       engine::Vector2 size) {
    engine::GameObject* object = Box(name, parent, position, size);
    auto* background = object->AddComponent<engine::Image>();
    background->SetColor({0.04f, 0.05f, 0.09f, 0.75f});
    auto* view = object->AddComponent<CostItemView>();
    // The icon is a square as high as the bar, and the price starts exactly where it ends. On a
    // bar of 300 by 100 the icon spans -145 to -45 and the price -45 to 135, leaving 15 free on
    // the right. The width must exceed 1.2 times the height, or no room is left for the price.
    engine::GameObject* icon = Box("Icon", object, {-size.x / 2.0f + size.y * 0.55f, 0.0f}, {size.y, size.y});
    view->iconImage = icon->AddComponent<engine::Image>();
    view->iconImage->SetRaycastTarget(false);
    view->priceText =
        Text("Price", object, {size.y * 0.45f, 0.0f}, {size.x - size.y * 1.2f, size.y}, "",
             static_cast<int>(size.y * 0.5f), engine::Color::White(), engine::TextAnchor::MiddleRight);
    // A height of 100 counts as scale 1, so a bar 42 high gets 0.42.
    view->currencyScale = size.y / 100.0f;
    return view;
}

}  // namespace ui_widgets
