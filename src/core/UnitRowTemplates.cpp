// The shared hero, spirit and preset-tab row templates.
#include "core/UnitRowTemplates.h"

#include <string>

#include "core/HeroListItem.h"
#include "core/HeroPresetTabListItem.h"
#include "core/SpiritListItem.h"
#include "core/UiBuild.h"
#include "core/UiWidgets.h"
#include "engine/Templates.h"

namespace {

using engine::Vector2;
using namespace ui_widgets;

// A hero row drawn at full size and scaled to the row's size.
engine::GameObject* HeroRow(engine::GameObject* parent, float scale) {
    // The full design size. Only the root takes the scaled size, 126 by 161 at scale 0.7, so a
    // surrounding layout sees the card as small as it is drawn.
    const Vector2 size{180.0f, 230.0f};
    engine::GameObject* root = RowRoot("HeroListItem", parent, size * scale, kDark);
    auto* row = root->AddComponent<HeroListItem>();
    ClickRow(root, row);
    // Centres the unscaled body on the scaled root: half the scaled height below the top edge,
    // 80.5 at scale 0.7.
    engine::GameObject* body = Box("Body", root, {0.0f, -size.y * scale / 2.0f}, size, {0.5f, 1.0f});
    // Scaling the body shrinks pictures, texts and offsets together, so everything below it is
    // laid out in full-size coordinates for both cards.
    body->transform()->SetLocalScale({scale, scale, 1.0f});
    // The card has three faces that share the same area, Has, None and NoHas, and the row
    // component gets a pointer to each so that it can switch between them.
    engine::GameObject* has = ui_build::Stretched("Has", body);
    row->hasObj = has;
    row->frameImage = Picture("Frame", has, {0.0f, 0.0f}, size, "");
    row->characterImage = Picture("Character", has, {0.0f, 16.0f}, {136.0f, 136.0f}, "");
    row->classIcon = Picture("Class", has, {-64.0f, 88.0f}, {44.0f, 44.0f}, "");
    row->attributeIcon = Picture("Attribute", has, {64.0f, 88.0f}, {44.0f, 44.0f}, "");
    row->levelText = Text("Level", has, {0.0f, 88.0f}, {84.0f, 32.0f}, "", 24, kAccent);
    row->nameText = Text("Name", has, {0.0f, -62.0f}, {176.0f, 32.0f}, "", 24);
    row->expBarImage = Bar("Exp", has, {0.0f, -95.0f}, {164.0f, 26.0f}, kGood);
    // Bar returns its fill, so the parent is the track. The text goes there to span the whole bar
    // as the fill's sibling.
    row->expText =
        Text("ExpText", row->expBarImage->gameObject()->parent(), {0.0f, 0.0f}, {164.0f, 26.0f}, "", 20);
    row->enableLevelupObj =
        Picture("Levelup", has, {68.0f, -28.0f}, {40.0f, 40.0f}, "Graphic/UI/Icon/LevelUp")->gameObject();
    row->equippedObj = Badge("Equipped", has, {-62.0f, 46.0f}, {44.0f, 34.0f}, "E", kBlue);
    row->newObj = Badge("New", has, {56.0f, 46.0f}, {64.0f, 30.0f}, "NEW", {0.85f, 0.2f, 0.25f, 1.0f});
    engine::GameObject* none = ui_build::Stretched("None", body);
    Flat("Empty", none, {0.0f, 0.0f}, {size.x - 16.0f, size.y - 16.0f}, kPanelLight);
    Picture("Plus", none, {0.0f, 0.0f}, {70.0f, 70.0f}, "Graphic/UI/Icon/Plus");
    row->noneObj = none;
    engine::GameObject* noHas = ui_build::Stretched("NoHas", body);
    row->noHasObj = noHas;
    row->noHasHeroImage = Picture("Character", noHas, {0.0f, 10.0f}, {150.0f, 150.0f}, "");
    // The dark tint dims the portrait on this face.
    row->noHasHeroImage->SetColor({0.35f, 0.35f, 0.4f, 1.0f});
    Picture("Lock", noHas, {60.0f, 85.0f}, {44.0f, 44.0f}, "Graphic/UI/Icon/Lock");
    // With these two off, a new card shows the None face, the empty slot with the plus, until
    // another face is switched on.
    has->SetActive(false);
    noHas->SetActive(false);
    return root;
}

void RegisterPresetTab() {
    engine::Templates::Register(UnitRowTemplates::kPresetTab, [](engine::GameObject* parent) {
        const Vector2 size{96.0f, 80.0f};
        engine::GameObject* root = RowRoot("HeroPresetTabListItem", parent, size, kPanelLight);
        auto* row = root->AddComponent<HeroPresetTabListItem>();
        ClickRow(root, row);
        row->idxText = Text("Idx", root, {0.0f, 0.0f}, size, "", 40, kMuted);
        // The focused look covers the whole tab and has its own, slightly larger index text. The
        // row therefore holds two texts for one number, and both need it, or the tab would change
        // its number when focused.
        engine::Image* focus = Flat("Focus", root, {0.0f, 0.0f}, size, kAccent);
        row->idxTextFocus = Text("IdxFocus", focus->gameObject(), {0.0f, 0.0f}, size, "", 42, kDark);
        focus->gameObject()->SetActive(false);
        row->focusObj = focus->gameObject();
        return root;
    });
}

void RegisterSpirit() {
    engine::Templates::Register(UnitRowTemplates::kSpirit, [](engine::GameObject* parent) {
        const Vector2 size{200.0f, 240.0f};
        engine::GameObject* root = RowRoot("SpiritListItem", parent, size, kDark);
        auto* row = root->AddComponent<SpiritListItem>();
        ClickRow(root, row);
        // Starts hidden and hangs from the card's top edge like the card itself, reaching 4 past
        // each side.
        row->focusObj = FocusFrame(root, size);
        row->spiritImage = Picture("Spirit", root, {0.0f, 25.0f}, {150.0f, 150.0f}, "");
        row->nameText = Text("Name", root, {0.0f, 98.0f}, {190.0f, 34.0f}, "", 26);
        row->levelText = Text("Level", root, {-50.0f, -52.0f}, {90.0f, 30.0f}, "", 24, kAccent);
        engine::Image* bar = Bar("Count", root, {0.0f, -92.0f}, {180.0f, 28.0f}, kGood);
        row->countProgressImage = bar;
        // The text goes on the track, the parent of the returned fill, as on the hero card.
        row->countText =
            Text("CountText", bar->gameObject()->parent(), {0.0f, 0.0f}, {180.0f, 28.0f}, "", 20);
        row->isEquip = Badge("Equipped", root, {60.0f, -52.0f}, {70.0f, 32.0f}, "E", kBlue);
        // A shade over the whole card with the lock and the unlock condition. Unlike the focus
        // frame it stays active, so a new card looks locked until this object is switched off.
        // Being a Flat, it lets taps through to the card's own button.
        engine::Image* noHas = Flat("NoHas", root, {0.0f, 0.0f}, {200.0f, 240.0f}, kShade);
        Picture("Lock", noHas->gameObject(), {0.0f, 20.0f}, {60.0f, 60.0f}, "Graphic/UI/Icon/Lock");
        row->unlockConditionText =
            Text("Unlock", noHas->gameObject(), {0.0f, -60.0f}, {190.0f, 80.0f}, "", 20, kMuted);
        row->noHas = noHas->gameObject();
        return root;
    });
}

}  // namespace

// Registers four factories, each building its row under the parent it is given and returning the
// root. Both hero names share one builder and differ just in scale, so a change to HeroRow affects
// both cards. Lists name their template by these strings, so this has to run before one of them
// builds a row.
void UnitRowTemplates::Register() {
    engine::Templates::Register(kHero, [](engine::GameObject* parent) { return HeroRow(parent, 1.0f); });
    engine::Templates::Register(kHeroSmall, [](engine::GameObject* parent) { return HeroRow(parent, 0.7f); });
    RegisterPresetTab();
    RegisterSpirit();
}
