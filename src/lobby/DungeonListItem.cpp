// A dungeon kind's row.
#include "lobby/DungeonListItem.h"

#include "base/EnumNames.h"
#include "battle/flow/StageRounds.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "lobby/GuideManager.h"
#include "lobby/PopupGuideDungeon.h"

// Fills a dungeon's row from its record and opens the help for its kind. SetData stores the record
// through the base class first, then fills whichever views are linked; without a record it leaves
// them as they are. ClickInfo reads the same stored record.
void DungeonListItem::SetData(Record record) {
    ListItem::SetData(std::move(record));
    if (!data)
        return;
    const DungeonInfo& info = data->info;
    if (engine::Text* name = dungeonNameText.get())
        name->SetText(TextManager::Get(info.dungeon_name));
    if (CostList* rewards = rewardList.get()) {
        std::vector<CostItem::Data> shown;
        // Artifact dungeons show a single random-artifact entry with amount 0 in place of the
        // table's rewards.
        if (info.dungeon_type == DungeonType::Artifact)
            shown.emplace_back(ItemCategory::Artifact_Random, 0, 0);
        else
            shown = info.GetRewardDatas();
        rewards->UpdateList(shown);
    }
    if (engine::Image* image = dungeonImage.get())
        image->SetSprite("Graphic/Dungeon/" + EnumNames::ToString(info.dungeon_type));
    if (CostItemView* ticket = ticketCostItem.get()) {
        ticket->SetNeedCost(1);
        ticket->Set(StageRounds::TicketOf(info.dungeon_type));
    }
}

void DungeonListItem::ClickInfo() {
    if (!data)
        return;
    const DungeonType type = data->info.dungeon_type;
    if (PopupManager::HasInstance())
        PopupManager::Instance()->Open<PopupGuideDungeon>([type](PopupGuideDungeon* popup) {
            if (popup)
                popup->SetData(type);
        });
    if (GuideManager::HasInstance()) {
        GuideManager* guide = GuideManager::Instance();
        // Only step 1 of the dungeon mission moves on, so opening the help again at a later step
        // changes nothing.
        if (guide->currentMissionType() == MissionType::Dungeon_Clear && guide->currentStep == 1)
            guide->NextStep();
    }
}
