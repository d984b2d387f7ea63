// The spirit tooltip.
#include "battle/flow/TooltipSpirit.h"

#include "battle/flow/BattleUiBuild.h"
#include "core/GameLookups.h"
#include "core/SpiritListItem.h"
#include "core/UiBuild.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Builds the spirit card and fills it from a spirit's list data. A SpiritListItem on a row
// stretched over the card owns the picture, name and level, and SetData hands the data to it
// whole. The card's background keeps the tier 1 frame, as SetData does not touch it.
TooltipSpirit* TooltipSpirit::Build(engine::GameObject* parent) {
    engine::GameObject* card = ui_build::Box("spiritTooltip", parent, {0.0f, 40.0f}, {400.0f, 200.0f});
    card->AddComponent<engine::Image>()->SetSprite(GameLookups::GetTooltipTierFrameSprite(1));
    auto* view = card->AddComponent<TooltipSpirit>();
    engine::GameObject* row = ui_build::Stretched("spiritItem", card);
    auto* item = row->AddComponent<SpiritListItem>();
    item->spiritImage = battle_ui_build::Picture("Picture", row, "", {-120.0f, 0.0f}, {120.0f, 120.0f});
    item->nameText = battle_ui_build::Text("Name", row, {60.0f, 25.0f}, {220.0f, 40.0f}, 24,
                                           engine::Color::White(), engine::TextAnchor::MiddleLeft);
    item->levelText = battle_ui_build::Text("Level", row, {60.0f, -20.0f}, {220.0f, 34.0f}, 20,
                                            {1.0f, 0.86f, 0.4f, 1.0f}, engine::TextAnchor::MiddleLeft);
    // SetData finds the row through this reference; when it no longer resolves, the call does
    // nothing.
    view->spiritItem = item;
    card->SetActive(false);
    return view;
}

void TooltipSpirit::SetData(const SpiritListData& spirit) {
    if (SpiritListItem* item = spiritItem.get())
        item->SetData(spirit);
}
