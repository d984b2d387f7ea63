// The developer console's panel.
#include "core/dev/CheatPanel.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>

#include "core/CostItemView.h"
#include "core/UiBuild.h"
#include "core/dev/CheatManager.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

namespace {

using engine::Color;
using engine::Vector2;

// Sections, lists and the scroll content share this width. Rows inside a section start at x = 20
// and are sized to end by 980, which leaves the same margin on the right.
constexpr float kWidth = 1000.0f;
// The gap above the first section, between neighbours and below the last.
constexpr float kSpacing = 16.0f;
// The height kept free between the cover's top edge and the scroll view.
constexpr float kTopMargin = 150.0f;
// The share of the screen's height left open under the panel.
constexpr float kToastBand = 0.24f;
constexpr Color kShade{0.03f, 0.04f, 0.07f, 0.93f};
constexpr Color kSection{0.13f, 0.16f, 0.24f, 1.0f};
constexpr Color kTitle{0.98f, 0.72f, 0.3f, 1.0f};
constexpr Color kCaption{0.72f, 0.76f, 0.86f, 1.0f};
constexpr Color kCommand{0.25f, 0.45f, 0.8f, 1.0f};
constexpr Color kGrant{0.22f, 0.58f, 0.36f, 1.0f};
constexpr Color kCheck{0.3f, 0.85f, 0.45f, 1.0f};
constexpr Color kToggle{0.85f, 0.35f, 0.15f, 0.9f};
// Field rows: a caption line over each field, then the field.
constexpr float kCaptionY = 58.0f;
// The 32 units between caption and field hold a caption box 30 high, with 2 to spare.
constexpr float kFieldY = 90.0f;
// A first-row field reaches from 90 to 162, so the second row at 182 clears it by 20. Change these
// values together.
constexpr float kRowHeight = 72.0f;
constexpr float kSecondRowY = 182.0f;

// A box of that size whose top-left corner sits at (x, y) below the parent's top-left corner.
engine::GameObject* At(const std::string& name, engine::GameObject* parent, float x, float y, Vector2 size) {
    // Anchored positions grow upwards, so y is negated to let callers count downwards. The pivot
    // goes to the top-left corner as well; otherwise (x, y) would not name the corner of the box.
    engine::GameObject* object = ui_build::Box(name, parent, {x, -y}, size, {0.0f, 1.0f});
    object->rectTransform()->SetPivot({0.0f, 1.0f});
    return object;
}

engine::Text* LeftLabel(engine::GameObject* element, const std::string& text, int fontSize, Color color) {
    engine::Text* label = ui_build::Label(element, text, fontSize, color);
    label->SetAlignment(engine::TextAnchor::MiddleLeft);
    return label;
}

// A section of the panel: a titled box of that height, stacked by Relayout.
engine::GameObject* Section(CheatManager& manager, const std::string& name, const std::string& title,
                            float height) {
    // The position is only a start value, as Relayout sets the real one. The parent is
    // manager.sectionsObj, which must therefore be filled before the first section is built.
    engine::GameObject* section =
        ui_build::Box(name, manager.sectionsObj.get(), {0.0f, 0.0f}, {kWidth, height}, {0.5f, 1.0f});
    // With the pivot on the top edge, the offset Relayout assigns is where the section begins,
    // whatever its height.
    section->rectTransform()->SetPivot({0.5f, 1.0f});
    section->AddComponent<engine::Image>()->SetColor(kSection);
    // The title takes the strip from 8 to 52, just above the captions at 58.
    LeftLabel(At("Title", section, 20.0f, 8.0f, {900.0f, 44.0f}), title, 32, kTitle);
    return section;
}

// An input field with its caption above it, on the first field row of the section (or at y).
engine::InputField* Field(const std::string& name, engine::GameObject* section, float x, float width,
                          const std::string& caption, float y = kFieldY) {
    // The caption keeps its distance of 32 when y is given: a field at 90 has its caption at 58,
    // one at 190 would have it at 158.
    LeftLabel(At(name + "Caption", section, x, y - (kFieldY - kCaptionY), {width, 30.0f}), caption, 24,
              kCaption);
    engine::GameObject* box = At(name, section, x, y, {width, kRowHeight});
    box->AddComponent<engine::Image>()->SetColor({0.92f, 0.93f, 0.96f, 1.0f});
    auto* input = box->AddComponent<engine::InputField>();
    // The text area is 24 units narrower than the box, which keeps typed text off the edges.
    engine::GameObject* textArea = ui_build::Stretched("Text", box);
    textArea->rectTransform()->SetSizeDelta({-24.0f, 0.0f});
    // The label starts empty; the input field shows the typed text through it.
    input->SetTextComponent(LeftLabel(textArea, "", 32, Color::Black()));
    return input;
}

// A command button; its label is what a tester reads, its name the command it runs.
engine::Button* Command(const std::string& name, engine::GameObject* section, float x, float y, float width,
                        const std::string& label, std::function<void()> onClick, Color color = kCommand) {
    // The button is placed first and then re-anchored below, so that (x, y) counts from the
    // section's top-left corner as it does in At. Without that, buttons and fields given the same
    // y would not line up.
    engine::Button* button = ui_build::LabelledButton(name, section, {x, -y}, {width, kRowHeight}, label,
                                                      std::move(onClick), color);
    engine::RectTransform* rect = button->gameObject()->rectTransform();
    // Both anchors sit on one point, so the button keeps its own size rather than stretching with
    // the parent.
    rect->SetAnchorMin({0.0f, 1.0f});
    rect->SetAnchorMax({0.0f, 1.0f});
    rect->SetPivot({0.0f, 1.0f});
    if (engine::Text* text = button->gameObject()->GetComponentInChildren<engine::Text>())
        text->SetFontSize(30);
    return button;
}

// The check mark at the right end of a switch's button, hidden while the switch is off.
engine::GameObject* CheckMark(engine::Button* button) {
    // The width can be read from sizeDelta because Command put both anchors on one point. For a
    // button 470 wide the mark starts at 394 and ends at 458, 12 units from the right edge; its 48
    // units of height leave 12 above and below in a row of 72.
    const float width = button->gameObject()->rectTransform()->sizeDelta().x;
    engine::GameObject* mark = At("Check", button->gameObject(), width - 76.0f, 12.0f, {64.0f, 48.0f});
    auto* image = mark->AddComponent<engine::Image>();
    image->SetColor(kCheck);
    // Keeps the mark's image from catching taps that are meant for the button beneath it.
    image->SetRaycastTarget(false);
    ui_build::Label(mark, "ON", 26, Color::Black());
    // Starts hidden. The caller stores the returned object in the manager, which needs it to
    // switch the mark on and off.
    mark->SetActive(false);
    return mark;
}

// One input field of a row: its name, its caption, its width and the console's field it fills.
struct FieldEntry {
    // Used for the field's object and, with "Caption" appended, for the caption's.
    const char* name;
    const char* caption;
    float width;
    // A pointer to member, so a row can be written as plain data and FieldRow can still fill the
    // right field of whichever manager it is given.
    engine::ObjectRef<engine::InputField> CheatManager::*field;
};

// Fields side by side on the section's first field row, from its left.
void FieldRow(CheatManager& manager, engine::GameObject* section, std::initializer_list<FieldEntry> fields) {
    float x = 20.0f;
    for (const FieldEntry& entry : fields) {
        manager.*(entry.field) = Field(entry.name, section, x, entry.width, entry.caption);
        // Each field starts 15 units after the last one ends. The item row, with widths 230, 230,
        // 230 and 225, starts at 20, 265, 510 and 755 and ends at 980.
        x += entry.width + 15.0f;
    }
}

// One button of a row of commands: its name, its label and the command it runs.
struct CommandButton {
    const char* name;
    const char* label;
    // Takes no arguments and returns nothing, so that every command of a row fits one type.
    void (CheatManager::*command)();
};

// Buttons of one width side by side from the section's left, step apart.
void CommandRow(CheatManager& manager, engine::GameObject* section, float y, float width, float step,
                std::initializer_list<CommandButton> buttons) {
    // The click handlers keep this pointer, so the manager has to outlive the buttons.
    CheatManager* m = &manager;
    float x = 20.0f;
    for (const CommandButton& button : buttons) {
        // Copied out because the entries belong to the initializer list, which is gone by the time
        // a button is clicked.
        auto command = button.command;
        Command(button.name, section, x, y, width, button.label, [m, command] { (m->*command)(); });
        // The step covers the button and the gap after it. Clock buttons 225 wide with a step of
        // 240 start at 20, 260, 500 and 740.
        x += step;
    }
}

// A grid of rows made from a template, five to a line, as tall as its rows; hidden while empty.
template <typename List>
List* GridList(CheatManager& manager, const std::string& name, const std::string& rowTemplate) {
    // A direct child of the sections object, so Relayout stacks it like a section. Its height
    // starts at 0 and Relayout takes whatever height it has later.
    engine::GameObject* object =
        ui_build::Box(name, manager.sectionsObj.get(), {0.0f, 0.0f}, {kWidth, 0.0f}, {0.5f, 1.0f});
    object->rectTransform()->SetPivot({0.5f, 1.0f});
    auto* grid = object->AddComponent<engine::GridLayoutGroup>();
    // Five cells of 180, four gaps of 15 and 10 of padding on either side make 980, which fits the
    // panel's 1000.
    grid->SetCellSize({180.0f, 220.0f});
    grid->SetSpacing({15.0f, 15.0f});
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    // Has to agree with itemCountInRow below, which tells the list the same number.
    grid->SetConstraintCount(5);
    grid->SetPadding({10, 10, 10, 10});
    auto* list = object->AddComponent<List>();
    list->grid = grid;
    list->itemObj = rowTemplate;
    list->itemCountInRow = 5;
    list->isContentSizeFit = true;
    // While inactive the list takes no room, since Relayout passes over it.
    object->SetActive(false);
    return list;
}

// Registers how a row of the deploy list is built: a clickable background with the hero's frame,
// picture, level and name on top. The builder captures nothing, so it does not depend on the panel
// that registered it.
void RegisterHeroRow() {
    // Registered templates are looked up by key and not tied to one panel, so a second Build must
    // not register the row again.
    if (engine::Templates::Exists(CheatPanel::kHeroRowTemplate))
        return;
    engine::Templates::Register(CheatPanel::kHeroRowTemplate, [](engine::GameObject* parent) {
        engine::GameObject* root = ui_build::Box("CheatHeroListItem", parent, {0.0f, 0.0f}, {180.0f, 220.0f});
        root->AddComponent<engine::Image>()->SetColor({0.2f, 0.24f, 0.34f, 1.0f});
        auto* row = root->AddComponent<HeroListItem>();
        // The listener may hold the bare pointer because button and row are components of the same
        // object.
        root->AddComponent<engine::Button>()->onClick().AddListener([row] { row->ClickItem(); });
        engine::GameObject* has = ui_build::Stretched("Has", root);
        // Frame, picture and both texts hang under this one object, so switching it off hides them
        // together and leaves the background.
        row->hasObj = has;
        row->frameImage = ui_build::Stretched("Frame", has)->AddComponent<engine::Image>();
        // Frame and picture ignore raycasts, so taps reach the button on the root.
        row->frameImage->SetRaycastTarget(false);
        engine::GameObject* picture = ui_build::Box("Character", has, {0.0f, 16.0f}, {140.0f, 140.0f});
        row->characterImage = picture->AddComponent<engine::Image>();
        row->characterImage->SetRaycastTarget(false);
        row->levelText = ui_build::Label(ui_build::Box("Level", has, {0.0f, 88.0f}, {170.0f, 36.0f}), "", 26);
        row->nameText = ui_build::Label(ui_build::Box("Name", has, {0.0f, -84.0f}, {176.0f, 40.0f}), "", 24);
        return root;
    });
}

void BuildClock(CheatManager& manager) {
    engine::GameObject* section = Section(manager, "Clock", "Game clock", 200.0f);
    // The time shares the title's line. The title's box runs underneath it, so there is room only
    // because the title text is short.
    manager.timeText =
        LeftLabel(At("timeText", section, 380.0f, 8.0f, {600.0f, 44.0f}), "", 32, Color::White());
    CommandRow(manager, section, 90.0f, 225.0f, 240.0f,
               {{"ClickAdd1Sec", "+1 sec", &CheatManager::ClickAdd1Sec},
                {"ClickAdd1Min", "+1 min", &CheatManager::ClickAdd1Min},
                {"ClickAdd1Hour", "+1 hour", &CheatManager::ClickAdd1Hour},
                {"ClickAdd1Day", "+1 day", &CheatManager::ClickAdd1Day}});
}

void BuildHero(CheatManager& manager) {
    engine::GameObject* section = Section(manager, "Hero", "Hero cards", 200.0f);
    // The fields end at 635 and the button starts at 660, on the same line.
    FieldRow(manager, section,
             {{"heroId", "hero id", 300.0f, &CheatManager::heroId},
              {"heroCount", "count", 300.0f, &CheatManager::heroCount}});
    CheatManager* m = &manager;
    Command(
        "ClickChargeHero", section, 660.0f, kFieldY, 320.0f, "Grant hero", [m] { m->ClickChargeHero(); },
        kGrant);
}

void BuildItem(CheatManager& manager) {
    engine::GameObject* section = Section(manager, "Item", "Item (currencies are set to the amount)", 290.0f);
    FieldRow(manager, section,
             {{"productType", "category", 230.0f, &CheatManager::productType},
              {"costType", "item type", 230.0f, &CheatManager::costType},
              {"typeId", "type id", 230.0f, &CheatManager::typeId},
              {"amount", "amount", 225.0f, &CheatManager::amount}});
    CheatManager* m = &manager;
    // The second row lies at 192 and ends at 264, inside the section's 290.
    Command(
        "ClickChargeCostItem", section, 20.0f, kSecondRowY + 10.0f, 960.0f, "Grant item",
        [m] { m->ClickChargeCostItem(); }, kGrant);
}

void BuildGrantLists(CheatManager& manager) {
    // The section holds only the amount field and the buttons; the entries appear in a separate
    // list under it.
    engine::GameObject* section =
        Section(manager, "GrantLists", "Grant lists (tap an entry to grant it)", 290.0f);
    FieldRow(manager, section, {{"costAmountField", "amount", 300.0f, &CheatManager::costAmountField}});
    CommandRow(manager, section, kSecondRowY + 10.0f, 180.0f, 195.0f,
               {{"ClickHero", "Heroes", &CheatManager::ClickHero},
                {"ClickSpirit", "Spirits", &CheatManager::ClickSpirit},
                {"ClickArtifact", "Artifacts", &CheatManager::ClickArtifact},
                {"ClickItem", "Currencies", &CheatManager::ClickItem},
                {"ClickRandombox", "Boxes", &CheatManager::ClickRandombox}});
    // Created right after its section, because child order is stacking order: the list opens
    // between the grant buttons and the stage section.
    manager.costList = GridList<CostList>(manager, "costList", CostItemView::kTemplateKey);
}

void BuildStage(CheatManager& manager) {
    engine::GameObject* section = Section(manager, "Stage", "Stage clear", 290.0f);
    FieldRow(manager, section,
             {{"dungeonTypeField", "dungeon type", 220.0f, &CheatManager::dungeonTypeField},
              {"battleTypeField", "battle type", 180.0f, &CheatManager::battleTypeField},
              {"chapterField", "chapter", 170.0f, &CheatManager::chapterField},
              {"stageField", "stage", 170.0f, &CheatManager::stageField},
              {"lifeField", "lives", 160.0f, &CheatManager::lifeField}});
    CheatManager* m = &manager;
    Command(
        "ClearStage", section, 20.0f, kSecondRowY + 10.0f, 960.0f, "Clear stage", [m] { m->ClearStage(); },
        kGrant);
}

void BuildBattle(CheatManager& manager) {
    engine::GameObject* section = Section(manager, "Battle", "Battle", 250.0f);
    // No captions in this section, so the first row moves up to 70. It ends at 142, and the
    // second, from 160 to 232, stays within the height of 250.
    CommandRow(manager, section, 70.0f, 225.0f, 240.0f,
               {{"RandomEquipment", "Random eq.", &CheatManager::RandomEquipment},
                {"SwordEquipment", "Sword", &CheatManager::SwordEquipment},
                {"BowEquipment", "Bow", &CheatManager::BowEquipment},
                {"ArmorEquipment", "Armor", &CheatManager::ArmorEquipment}});
    CommandRow(manager, section, 160.0f, 300.0f, 320.0f,
               {{"RoundDown", "Round -1", &CheatManager::RoundDown},
                {"RoundUp", "Round +1", &CheatManager::RoundUp},
                {"ClickShowHeroList", "Deploy list", &CheatManager::ClickShowHeroList}});
    // Must be done before the list makes its first row, as the list knows its rows only by the
    // template's key.
    RegisterHeroRow();
    manager.heroList = GridList<HeroList>(manager, "heroList", CheatPanel::kHeroRowTemplate);
}

void BuildTutorial(CheatManager& manager) {
    engine::GameObject* section = Section(manager, "Tutorial", "Tutorial", 200.0f);
    manager.guideInputField = Field("guideInputField", section, 20.0f, 200.0f, "index");
    // The index cannot be typed; the two buttons beside it are the way to change it.
    manager.guideInputField->SetReadOnly(true);
    CheatManager* m = &manager;
    Command("ClickGuideDown", section, 240.0f, kFieldY, 200.0f, "Index -1", [m] { m->ClickGuideDown(); });
    Command("ClickGuideUp", section, 455.0f, kFieldY, 200.0f, "Index +1", [m] { m->ClickGuideUp(); });
    engine::Button* skip =
        Command("ClickSkipGuide", section, 670.0f, kFieldY, 310.0f, "Skip", [m] { m->ClickSkipGuide(); });
    // Skip is a switch as well as a command, so it carries a check mark like those of the test
    // switches.
    manager.guideSkipCheckObj = CheckMark(skip);
}

void BuildSwitches(CheatManager& manager) {
    engine::GameObject* section = Section(manager, "Switches", "Test switches", 170.0f);
    CheatManager* m = &manager;
    // Two buttons of 470 fill the line, from 20 to 490 and from 510 to 980.
    engine::Button* roulette = Command("ClickRoulette", section, 20.0f, 70.0f, 470.0f, "Roulette ad always",
                                       [m] { m->ClickRoulette(); });
    manager.rouletteCheckObj = CheckMark(roulette);
    engine::Button* cool = Command("ClickSpiritCool", section, 510.0f, 70.0f, 470.0f, "Spirit skill, no cool",
                                   [m] { m->ClickSpiritCool(); });
    manager.spiritCoolIgnoreObj = CheckMark(cool);
}

void BuildAlert(CheatManager& manager) {
    engine::GameObject* section = Section(manager, "Alert", "Test notification", 290.0f);
    // Widths 380, 380 and 170 with their gaps end at 980, so a wider field would need another to
    // shrink.
    FieldRow(manager, section,
             {{"alertTitleField", "title", 380.0f, &CheatManager::alertTitleField},
              {"alertDescField", "text", 380.0f, &CheatManager::alertDescField},
              {"alertTimeField", "seconds", 170.0f, &CheatManager::alertTimeField}});
    CheatManager* m = &manager;
    Command("ClickAlert", section, 20.0f, kSecondRowY + 10.0f, 960.0f, "Send notification",
            [m] { m->ClickAlert(); });
}

void BuildOffer(CheatManager& manager) {
    engine::GameObject* section = Section(manager, "Offer", "Recommended offer", 200.0f);
    FieldRow(manager, section, {{"unlockShopIdField", "shop id", 300.0f, &CheatManager::unlockShopIdField}});
    CheatManager* m = &manager;
    Command("ClickUnlockShopItem", section, 340.0f, kFieldY, 640.0f, "Unlock offer",
            [m] { m->ClickUnlockShopItem(); });
}

// The panel: a dark cover with a vertical scroll view over the sections.
void BuildSections(CheatManager& manager, engine::GameObject* canvas) {
    engine::Image* cover = ui_build::Panel("cheatObjs", canvas, kShade);
    // The bottom band stays open: the popup layer's toasts, below this canvas, show there.
    cover->gameObject()->rectTransform()->SetAnchorMin({0.0f, kToastBand});
    // Covers the shade and the scroll view but not the DEV toggle, which is a sibling on the
    // canvas and stays visible when this object is switched off.
    manager.cheatObjs = cover->gameObject();
    engine::GameObject* view = ui_build::Stretched("CheatScroll", cover->gameObject());
    // Size and offset work together. The view is 170 shorter than the cover and its middle lies 65
    // lower, so with a centred pivot 150 stay free at the top and 20 at the bottom.
    view->rectTransform()->SetSizeDelta({-40.0f, -(kTopMargin + 20.0f)});
    view->rectTransform()->SetAnchoredPosition({0.0f, -(kTopMargin - 20.0f) / 2.0f});
    // The mask needs a graphic to clip the sections to; it is fully clear and not shown, so only
    // its shape counts.
    view->AddComponent<engine::Image>()->SetColor(Color::Clear());
    view->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    // Scrolling stops at the ends of the content instead of swinging past them.
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    engine::GameObject* content = ui_build::Box("Sections", view, {0.0f, 0.0f}, {kWidth, 0.0f}, {0.5f, 1.0f});
    // The top edge stays put, so the content grows downwards when Relayout sets its height.
    content->rectTransform()->SetPivot({0.5f, 1.0f});
    scroll->SetContent(content->rectTransform());
    scroll->SetViewport(view->rectTransform());
    // Has to be set before the calls below, as Section and GridList take their parent from it.
    manager.sectionsObj = content;

    // The order of these calls is the order on screen, since Relayout walks the children as they
    // were added.
    BuildClock(manager);
    BuildHero(manager);
    BuildItem(manager);
    BuildGrantLists(manager);
    BuildStage(manager);
    BuildBattle(manager);
    BuildTutorial(manager);
    BuildSwitches(manager);
    BuildAlert(manager);
    BuildOffer(manager);
}

}  // namespace

// Creates the canvas, then the sections, then the toggle, and stacks everything at the end. Tap
// actions for the two lists are not set here; SetListHandlers adds them to the lists this leaves
// in the manager.
void CheatPanel::Build(CheatManager& manager) {
    engine::GameObject* canvasObject = engine::GameObject::CreateUI("CheatCanvas", manager.gameObject());
    canvasObject->AddComponent<engine::Canvas>()->SetSortingOrder(CheatManager::kCanvasSortingOrder);
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    // All sizes in this panel are units of the reference resolution, and the scaler fits them to
    // the actual screen.
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(ui_build::kReferenceResolution);
    BuildSections(manager, canvasObject);
    CheatManager* m = &manager;
    // Added after the cover, so it lies above it and can still be tapped while the panel is open.
    engine::Button* toggle = Command(
        "ShowToggle", canvasObject, 4.0f, 4.0f, 100.0f, "DEV", [m] { m->ShowToggle(); }, kToggle);
    // Command gives every button the row height of 72; the toggle is cut down to 52 afterwards.
    toggle->gameObject()->rectTransform()->SetSizeDelta({100.0f, 52.0f});
    manager.toggleObj = toggle->gameObject();
    // Until this runs, the sections all sit at the same place at the top.
    Relayout(manager);
}

// Places the active children one below the other and fits the content to them. Call it after a
// list is shown, hidden or refilled, or sections would overlap or leave a hole.
void CheatPanel::Relayout(CheatManager& manager) {
    engine::GameObject* content = manager.sectionsObj.get();
    // Without a built panel there is nothing to stack, so callers need not check first.
    if (!content)
        return;
    // With Clock and Hero 200 high and Item 290, the tops come to 16, 232 and 448, and the next
    // section starts at 754.
    float y = kSpacing;
    for (engine::GameObject* section : content->children()) {
        // A hidden list costs neither height nor gap. With the grant list hidden, Stage starts at
        // 1060; with a list 240 high shown there, it starts at 1316.
        if (!section->activeSelf())
            continue;
        engine::RectTransform* rect = section->rectTransform();
        rect->SetAnchoredPosition({0.0f, -y});
        // A negative height counts as 0, so it cannot pull the following sections up over this
        // one.
        y += std::max(rect->sizeDelta().y, 0.0f) + kSpacing;
    }
    // The sum already includes the gap after the last section. This height decides how far the
    // view can scroll.
    content->rectTransform()->SetSizeDelta({kWidth, y});
}
