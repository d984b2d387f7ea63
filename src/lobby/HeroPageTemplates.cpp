// The hero page's row templates.
#include "lobby/HeroPageTemplates.h"

#include <string>

#include "battle/flow/SpiritAttackListItem.h"
#include "core/ArtifactListItem.h"
#include "core/TextManager.h"
#include "core/UiBuild.h"
#include "core/UnitRowTemplates.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "lobby/HeroSortListItem.h"
#include "lobby/LobbyUi.h"

namespace {

using engine::Color;
using engine::Vector2;
using namespace lobby_ui;

// Supplies the row templates for sort options, artifact lines and artifacts, plus two views built
// directly for fixed slots. A registered factory creates the object tree under the given parent,
// points the row component's fields at the children and returns the root; images and texts that
// depend on data stay empty until the row is filled. Register has to run before a template is
// instantiated, including the line template that ArtifactView refers to by name. ToggleRow serves
// the sort template, turning a list of names into tappable on/off icons.
std::vector<engine::ObjectRef<ToggleObj>> ToggleRow(HeroSortListItem* row, engine::GameObject* parent,
                                                    const std::vector<std::string>& names,
                                                    const std::string& folder, bool attributes) {
    // One slot more than there are names: names[i] goes to slot i + 1 and slot 0 stays unset, so
    // code that walks the vector must allow for an empty first entry.
    std::vector<engine::ObjectRef<ToggleObj>> toggles(names.size() + 1);
    const float step = 64.0f;
    // Centres the row on the parent. Five names start at -64 * 4 / 2 = -128 and end at 128; four
    // run from -96 to 96.
    float x = -step * static_cast<float>(names.size() - 1) / 2.0f;
    for (size_t i = 0; i < names.size(); ++i, x += step) {
        engine::GameObject* box = Box(names[i], parent, {x, 0.0f}, {58.0f, 58.0f});
        box->AddComponent<engine::Image>()->SetColor(kShade);
        engine::GameObject* object = box;
        // The handler passes the tapped box to the row, which has to work out from that object
        // which toggle was meant. Everything is captured by value because the locals are gone by
        // the time of a tap.
        box->AddComponent<engine::Button>()->onClick().AddListener([row, object, attributes] {
            if (attributes)
                row->ClickAttribute(object);
            else
                row->ClickCharacterClass(object);
        });
        auto* toggle = box->AddComponent<ToggleObj>();
        toggle->activateObj =
            Picture("On", box, {0.0f, 0.0f}, {54.0f, 54.0f}, folder + names[i])->gameObject();
        // Off uses the same sprite as On, tinted grey, so one picture per name is enough.
        engine::Image* off = Picture("Off", box, {0.0f, 0.0f}, {54.0f, 54.0f}, folder + names[i]);
        off->SetColor({0.35f, 0.35f, 0.4f, 0.8f});
        toggle->deactivateObj = off->gameObject();
        // Comes after both objects are assigned, so that the toggle has something to switch; it
        // starts in the off state.
        toggle->Activate(false);
        toggles[i + 1] = toggle;
    }
    return toggles;
}

// One template serves three kinds of option. The direction switch, the attribute icons and the
// class icons share the same place in the row, and the row component holds a reference to each
// group so that it can show the fitting one.
void RegisterSort() {
    engine::Templates::Register(HeroPageTemplates::kSort, [](engine::GameObject* parent) {
        const Vector2 size{420.0f, 150.0f};
        engine::GameObject* root = RowRoot("HeroSortListItem", parent, size, kPanelLight);
        auto* row = root->AddComponent<HeroSortListItem>();
        ClickRow(root, row);
        row->focusObj = FocusFrame(root, size);
        row->typeText = Text("Type", root, {0.0f, 37.0f}, {400.0f, 56.0f}, "", 36);
        engine::GameObject* common = Box("Common", root, {0.0f, -33.0f}, {400.0f, 70.0f});
        row->commonObj = common;
        HeroSortListItem* self = row;
        engine::GameObject* upDown = Box("UpDown", common, {0.0f, 0.0f}, {220.0f, 60.0f});
        upDown->AddComponent<engine::Image>()->SetColor(kShade);
        upDown->AddComponent<engine::Button>()->onClick().AddListener([self] { self->ClickUpDownToggle(); });
        // The active state stands for descending: activateObj is the descending label and
        // deactivateObj the ascending one.
        auto* up = upDown->AddComponent<ToggleObj>();
        up->activateObj = Text("Down", upDown, {0.0f, 0.0f}, {220.0f, 60.0f},
                               TextManager::Get("Hero/Sort/Descending"), 30, kAccent)
                              ->gameObject();
        up->deactivateObj = Text("Up", upDown, {0.0f, 0.0f}, {220.0f, 60.0f},
                                 TextManager::Get("Hero/Sort/Ascending"), 30, kAccent)
                                ->gameObject();
        row->upObj = up;
        engine::GameObject* attribute = Box("Attributes", root, {0.0f, -33.0f}, {400.0f, 70.0f});
        row->attributeObj = attribute;
        // The order fixes the slots, from White in 1 to Yellow in 5, so inserting a name shifts
        // those after it. The names also complete the sprite path, so a renamed entry needs a
        // picture of that name.
        row->attributeObjs = ToggleRow(row, attribute, {"White", "Black", "Blue", "Red", "Yellow"},
                                       "Graphic/UI/Attribute/", true);
        engine::GameObject* classes = Box("Classes", root, {0.0f, -33.0f}, {400.0f, 70.0f});
        row->characterClassObj = classes;
        // Tanker lands in slot 1 and Support in slot 4. The false sends taps to
        // ClickCharacterClass instead of ClickAttribute.
        row->classObjs =
            ToggleRow(row, classes, {"Tanker", "Melee", "Ranger", "Support"}, "Graphic/UI/Class/", false);
        // Leaves the direction switch as the visible group of a fresh row.
        attribute->SetActive(false);
        classes->SetActive(false);
        return root;
    });
}

// A row for one artifact line: grade picture, text and lock badge. It is used by the smelt panel's
// list and by the list inside ArtifactView.
void RegisterPoten() {
    engine::Templates::Register(HeroPageTemplates::kPoten, [](engine::GameObject* parent) {
        const Vector2 size{900.0f, 70.0f};
        engine::GameObject* root = RowRoot("ArtifactPotenListItem", parent, size, kDark);
        auto* row = root->AddComponent<ArtifactPotenListItem>();
        ClickRow(root, row);
        row->gradeImage = Picture("Grade", root, {-410.0f, 0.0f}, {56.0f, 56.0f}, "");
        row->typeText = Text("Type", root, {-20.0f, 0.0f}, {680.0f, 60.0f}, "", 30, Color::White(),
                             engine::TextAnchor::MiddleLeft);
        // The badge has no text; the lock icon is its child, so switching the badge switches both.
        row->lockObj = Badge("Lock", root, {390.0f, 0.0f}, {90.0f, 50.0f}, "", kAccent);
        Picture("Icon", row->lockObj.get(), {0.0f, 0.0f}, {44.0f, 44.0f}, "Graphic/UI/Icon/Lock");
        return root;
    });
}

// The frame, the frame overlay and the icon are stacked in that order, so the icon is drawn on
// top. The plus and lock pictures are left active here, so filling the row has to settle which of
// them shows.
void RegisterArtifact() {
    engine::Templates::Register(HeroPageTemplates::kArtifact, [](engine::GameObject* parent) {
        const Vector2 size{200.0f, 230.0f};
        engine::GameObject* root = RowRoot("ArtifactListItem", parent, size, kDark);
        auto* row = root->AddComponent<ArtifactListItem>();
        ClickRow(root, row);
        row->defaultFrameSprite = "Graphic/UI/Artifact/FrameDefault";
        row->frameImage = Picture("Frame", root, {0.0f, 20.0f}, {170.0f, 170.0f}, "");
        row->frameOverImage = Picture("FrameOver", root, {0.0f, 20.0f}, {170.0f, 170.0f}, "");
        row->iconImage = Picture("Icon", root, {0.0f, 20.0f}, {120.0f, 120.0f}, "");
        row->nameText = Text("Name", root, {0.0f, -90.0f}, {196.0f, 40.0f}, "", 22);
        row->noneObj =
            Picture("None", root, {0.0f, 20.0f}, {80.0f, 80.0f}, "Graphic/UI/Icon/Plus")->gameObject();
        row->lockObj =
            Picture("Lock", root, {0.0f, 20.0f}, {80.0f, 80.0f}, "Graphic/UI/Icon/Lock")->gameObject();
        // Created last so that the tint and its mark cover the whole cell, and hidden until the
        // row is checked.
        engine::Image* check = Flat("Check", root, {0.0f, 0.0f}, size, {0.95f, 0.62f, 0.2f, 0.35f});
        Picture("Mark", check->gameObject(), {60.0f, 80.0f}, {60.0f, 60.0f}, "Graphic/UI/Icon/Check");
        check->gameObject()->SetActive(false);
        row->checkObj = check->gameObject();
        return root;
    });
}

}  // namespace

// Builds an ArtifactListItem for a fixed place, without the template's click handling and check
// mark; a caller that wants taps adds its own button. Without withLines, descText and potenList
// are not assigned, so code that fills such a view must cope with that.
ArtifactListItem* HeroPageTemplates::ArtifactView(const char* name, engine::GameObject* parent,
                                                  Vector2 position, Vector2 size, bool withLines) {
    engine::GameObject* root = Box(name, parent, position, size);
    root->AddComponent<engine::Image>()->SetColor(kDark);
    auto* view = root->AddComponent<ArtifactListItem>();
    view->defaultFrameSprite = "Graphic/UI/Artifact/FrameDefault";
    // A plain 200 x 200 slot gets an icon of 144 at (0, 16), leaving room for the name below. With
    // lines, the icon goes to the top left corner with a margin of 14: at 600 x 560 it is 252 wide
    // and centred at (-160, 140).
    const float icon = withLines ? size.x * 0.42f : size.x * 0.72f;
    const Vector2 iconAt =
        withLines ? Vector2{-size.x / 2.0f + icon / 2.0f + 14.0f, size.y / 2.0f - icon / 2.0f - 14.0f}
                  : Vector2{0.0f, size.y * 0.08f};
    view->frameImage = Picture("Frame", root, iconAt, {icon, icon}, "");
    view->frameOverImage = Picture("FrameOver", root, iconAt, {icon, icon}, "");
    view->iconImage = Picture("Icon", root, iconAt, {icon * 0.7f, icon * 0.7f}, "");
    view->noneObj =
        Picture("None", root, iconAt, {icon * 0.45f, icon * 0.45f}, "Graphic/UI/Icon/Plus")->gameObject();
    // The icon and the unlock text are children of this box, so they appear and disappear with it.
    view->lockObj = Box("Lock", root, {0.0f, 0.0f}, size);
    Picture("Icon", view->lockObj.get(), iconAt, {icon * 0.45f, icon * 0.45f}, "Graphic/UI/Icon/Lock");
    view->unlockConditionText =
        Text("Unlock", view->lockObj.get(), {0.0f, -size.y * 0.38f}, {size.x - 10.0f, 40.0f}, "", 22, kMuted);
    if (withLines) {
        // The text fills the space to the right of the icon, with margins of 12. At a width of 600
        // it starts at -160 + 126 + 12 = -22 and is 300 + 22 - 12 = 310 wide.
        const float textX = iconAt.x + icon / 2.0f + 12.0f;
        const float textW = size.x / 2.0f - textX - 12.0f;
        view->nameText = Text("Name", root, {textX + textW / 2.0f, iconAt.y + icon * 0.25f}, {textW, 50.0f},
                              "", 34, Color::White(), engine::TextAnchor::MiddleLeft);
        view->descText = Text("Desc", root, {textX + textW / 2.0f, iconAt.y - icon * 0.2f}, {textW, 80.0f},
                              "", 24, kMuted, engine::TextAnchor::MiddleLeft);
    } else {
        view->nameText = Text("Name", root, {0.0f, -size.y * 0.38f}, {size.x - 8.0f, 36.0f}, "", 22);
    }
    if (withLines) {
        engine::GameObject* lines = Box("Lines", root, {0.0f, iconAt.y - icon / 2.0f - 14.0f},
                                        {size.x - 20.0f, 230.0f}, {0.5f, 0.5f});
        // With the pivot at the top edge, the box's y is where the lines begin, and they extend
        // downwards from there. At 600 x 560 that is 140 - 126 - 14 = 0, just under the icon.
        lines->rectTransform()->SetPivot({0.5f, 1.0f});
        auto* grid = lines->AddComponent<engine::GridLayoutGroup>();
        grid->SetCellSize({size.x - 20.0f, 56.0f});
        grid->SetSpacing({0.0f, 6.0f});
        grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetConstraintCount(1);
        grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
        auto* list = lines->AddComponent<ArtifactPotenList>();
        list->grid = grid;
        list->itemObj = HeroPageTemplates::kPoten;
        view->potenList = list;
    }
    return view;
}

// Sizes derive from the one size given, apart from a few fixed margins and heights. Creation order
// is drawing order: icon, line, selection glow, cooldown shade and text, then the lock over them.
SpiritAttackListItem* HeroPageTemplates::SkillView(const char* name, engine::GameObject* parent,
                                                   Vector2 position, float size) {
    engine::GameObject* root = Box(name, parent, position, {size, size});
    root->AddComponent<engine::Image>()->SetColor(kDark);
    auto* view = root->AddComponent<SpiritAttackListItem>();
    // A default; a caller may overwrite it, as HeroPageBuilder does for the spirit skills.
    view->showSelectDuration = 0.2f;
    view->iconImage = Picture("Icon", root, {0.0f, 8.0f}, {size * 0.72f, size * 0.72f}, "");
    view->lineImage = Bar("Line", root, {0.0f, -size / 2.0f + 8.0f}, {size - 16.0f, 10.0f}, kAccent);
    engine::GameObject* select = Box("Select", root, {0.0f, 0.0f}, {size, size});
    auto* group = select->AddComponent<engine::CanvasGroup>();
    Flat("Glow", select, {0.0f, 0.0f}, {size, size}, {0.95f, 0.62f, 0.2f, 0.25f});
    // The group lets the glow be faded as a whole through one alpha value.
    view->selectCanvasGroup = group;
    engine::Image* cool = Flat("Cool", root, {0.0f, 0.0f}, {size, size}, kShade);
    // A filled image shows only the given fraction of itself, here along the vertical. At 0
    // nothing of the shade is visible, so a new view looks ready for use.
    cool->SetType(engine::Image::Type::Filled);
    cool->SetFillMethod(engine::Image::FillMethod::Vertical);
    cool->SetFillAmount(0.0f);
    view->coolImage = cool;
    view->coolText = Text("CoolText", root, {0.0f, 0.0f}, {size, 50.0f}, "", 34);
    view->lockObj = Flat("Lock", root, {0.0f, 0.0f}, {size, size}, kShade)->gameObject();
    Picture("Icon", view->lockObj.get(), {0.0f, 0.0f}, {size * 0.4f, size * 0.4f}, "Graphic/UI/Icon/Lock");
    return view;
}

// Must run before HeroPageBuilder::Heroes, which instantiates templates while it builds. The three
// factories registered here do not instantiate one another, so their order among themselves does
// not matter.
void HeroPageTemplates::Register() {
    UnitRowTemplates::Register();
    RegisterSort();
    RegisterPoten();
    RegisterArtifact();
}
