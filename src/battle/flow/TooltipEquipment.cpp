// The equipment tooltip.
#include "battle/flow/TooltipEquipment.h"

#include "battle/flow/BattleUiBuild.h"
#include "core/BuffList.h"
#include "core/BuffListItem.h"
#include "core/GameLookups.h"
#include "core/UiBuild.h"
#include "data/tables/Equip.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Builds the equipment card and fills it from one item's data. The Equipment view receives the
// name, description and option lines, while the card itself keeps the background, top strip and
// tier badge. SetData passes the item to the view first and then sets the frames and the badge by
// tier.
constexpr engine::Vector2 kCard{400.0f, 330.0f};
constexpr int kOptionRows = 3;

}  // namespace

TooltipEquipment* TooltipEquipment::Build(engine::GameObject* parent) {
    const battle_ui_build::Card made = battle_ui_build::TooltipCard("equipmentTooltip", parent, kCard, 60.0f);
    engine::GameObject* card = made.object;
    auto* view = card->AddComponent<TooltipEquipment>();
    view->tierBgImage = made.back;
    view->tierTopBgImage = made.top;
    Equipment* item = battle_ui_build::EquipmentSlot("equipmentItem", card, {-130.0f, 70.0f}, {96.0f, 96.0f});
    item->nameText = battle_ui_build::Text("Name", card, {50.0f, 110.0f}, {240.0f, 40.0f}, 24,
                                           engine::Color::White(), engine::TextAnchor::MiddleLeft);
    item->descText = battle_ui_build::Text("Desc", card, {50.0f, 55.0f}, {240.0f, 70.0f}, 17,
                                           {0.9f, 0.92f, 1.0f, 1.0f}, engine::TextAnchor::UpperLeft);
    item->descText->SetSupportRichText(true);
    item->buffList =
        battle_ui_build::BuffLines("Options", card, {0.0f, -70.0f}, {360.0f, 36.0f}, kOptionRows, false);
    // The view is stored only after its texts and option list are attached, and SetData reaches
    // them through it.
    view->equipmentItem = item;
    // The card's tier badge shows the tier; the slot's own corner number would sit under it.
    if (engine::Text* slotTier = item->tierText.get())
        slotTier->gameObject()->SetActive(false);
    view->tierFrameImage = battle_ui_build::Picture("TierFrame", card, GameLookups::GetGradeFrame(1),
                                                    {-88.0f, 28.0f}, {34.0f, 34.0f});
    // The number is a child of the badge frame, so it moves and hides with it.
    view->tierText =
        battle_ui_build::Text("TierText", view->tierFrameImage->gameObject(), {}, {34.0f, 34.0f}, 20);
    card->SetActive(false);
    return view;
}

void TooltipEquipment::SetData(const Equipment::Data& item) {
    if (Equipment* view = equipmentItem.get()) {
        view->SetData(item);
        // Set after the view's own SetData, so this sprite is the one that stays on the slot's
        // frame.
        if (engine::Image* frame = view->frameImage.get())
            frame->SetSprite(GameLookups::GetTierFrameSprite(item.tier));
    }
    // The table row's tier takes precedence and the item's own tier serves when there is no row: a
    // row of tier 4 gives 4 on the background, top strip and badge, whatever item.tier holds.
    const int tier = item.info ? item.info->tier : item.tier;
    if (engine::Image* bg = tierBgImage.get())
        bg->SetSprite(GameLookups::GetTooltipTierFrameSprite(tier));
    if (engine::Image* top = tierTopBgImage.get())
        top->SetSprite(GameLookups::GetTooltipTopTierFrameSprite(tier));
    if (engine::Image* frame = tierFrameImage.get())
        frame->SetSprite(GameLookups::GetGradeFrame(tier));
    if (engine::Text* text = tierText.get())
        text->SetText(std::to_string(tier));
}
