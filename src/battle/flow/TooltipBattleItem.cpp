// The battle item tooltip.
#include "battle/flow/TooltipBattleItem.h"

#include "battle/flow/BattleUiBuild.h"
#include "battle/units/BattleItem.h"
#include "core/GameLookups.h"
#include "core/UiBuild.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Builds the battle item card and fills it from a cost item. The name and description texts are
// children of the card but are assigned to the BattleItem view, so a single SetData call on that
// view is all the card needs.
TooltipBattleItem* TooltipBattleItem::Build(engine::GameObject* parent) {
    engine::GameObject* card = ui_build::Box("battleItemTooltip", parent, {0.0f, 40.0f}, {400.0f, 200.0f});
    card->AddComponent<engine::Image>()->SetSprite(GameLookups::GetTooltipTierFrameSprite(1));
    auto* view = card->AddComponent<TooltipBattleItem>();
    BattleItem* item = battle_ui_build::ItemView("battleItem", card, {-130.0f, 0.0f}, {96.0f, 96.0f});
    item->nameText = battle_ui_build::Text("Name", card, {50.0f, 50.0f}, {240.0f, 40.0f}, 24,
                                           engine::Color::White(), engine::TextAnchor::MiddleLeft);
    item->descText = battle_ui_build::Text("Desc", card, {50.0f, -20.0f}, {240.0f, 90.0f}, 17,
                                           {0.9f, 0.92f, 1.0f, 1.0f}, engine::TextAnchor::UpperLeft);
    // Both texts are assigned before Init, so it finds them in place.
    item->Init();
    view->battleItem = item;
    card->SetActive(false);
    return view;
}

void TooltipBattleItem::SetData(const CostItem::Data& item) {
    // When the view is gone, the data is dropped and nothing changes.
    if (BattleItem* view = battleItem.get())
        view->SetData(item);
}
