// The battle screen's tooltip.
#include "battle/flow/Tooltip.h"

#include "battle/flow/TooltipBattleItem.h"
#include "battle/flow/TooltipEquipment.h"
#include "battle/flow/TooltipHero.h"
#include "battle/flow/TooltipSpirit.h"
#include "battle/flow/UIManager.h"
#include "core/UiBuild.h"
#include "engine/ui/Button.h"

namespace {

// Switches the battle screen's tooltip between its four cards. Build creates the shade first and
// then the cards, and each SetData overload sets which cards are visible before passing its data
// to the matching one. Show skips a card whose reference no longer resolves. The root object is
// hidden by Build and not touched by SetData or Close, so the caller has to activate it.
template <typename T>
void Show(const engine::ObjectRef<T>& kind, bool shown) {
    if (T* view = kind.get())
        view->gameObject()->SetActive(shown);
}

}  // namespace

Tooltip* Tooltip::Build(engine::GameObject* canvas, UIManager& screen) {
    engine::GameObject* root = ui_build::Stretched("tooltip", canvas);
    auto* tooltip = root->AddComponent<Tooltip>();
    // The shade takes every tap outside the card and closes the tooltip.
    engine::Image* shade = ui_build::Panel("Shade", root, {0.0f, 0.0f, 0.0f, 0.45f});
    // The click handler keeps this pointer by value, so the screen must outlive the shade's
    // button.
    UIManager* ui = &screen;
    shade->gameObject()->AddComponent<engine::Button>()->onClick().AddListener([ui] { ui->CloseTooltip(); });
    tooltip->heroTooltip = TooltipHero::Build(root);
    tooltip->battleItemTooltip = TooltipBattleItem::Build(root);
    tooltip->spiritTooltip = TooltipSpirit::Build(root);
    // Built last, the equipment kind draws over the hero kind it may be opened from.
    tooltip->equipmentTooltip = TooltipEquipment::Build(root);
    tooltip->Close();
    root->SetActive(false);
    return tooltip;
}

void Tooltip::SetData(Character& unit) {
    Show(equipmentTooltip, false);
    Show(battleItemTooltip, false);
    Show(spiritTooltip, false);
    Show(heroTooltip, true);
    if (TooltipHero* view = heroTooltip.get())
        view->SetData(unit);
}

// The hero card is left as it is: when this item was opened from a hero, that card stays visible
// underneath.
void Tooltip::SetData(const Equipment::Data& item) {
    Show(battleItemTooltip, false);
    Show(spiritTooltip, false);
    Show(equipmentTooltip, true);
    if (TooltipEquipment* view = equipmentTooltip.get())
        view->SetData(item);
}

// Unlike the equipment overload, this one hides the hero card too, so the item card stands alone.
void Tooltip::SetData(const CostItem::Data& item) {
    Show(heroTooltip, false);
    Show(equipmentTooltip, false);
    Show(spiritTooltip, false);
    Show(battleItemTooltip, true);
    if (TooltipBattleItem* view = battleItemTooltip.get())
        view->SetData(item);
}

void Tooltip::SetData(const SpiritListData& spirit) {
    Show(heroTooltip, false);
    Show(equipmentTooltip, false);
    Show(battleItemTooltip, false);
    Show(spiritTooltip, true);
    if (TooltipSpirit* view = spiritTooltip.get())
        view->SetData(spirit);
}

// Only the cards are hidden; the root and its shade keep their state.
void Tooltip::Close() {
    Show(heroTooltip, false);
    Show(equipmentTooltip, false);
    Show(battleItemTooltip, false);
    Show(spiritTooltip, false);
}
