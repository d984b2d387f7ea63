// One dungeon kind on the dungeon page: its name, picture, possible rewards and the live balance of its
// ticket against the one a run needs; the information button opens the kind's help.
#pragma once

#include "core/CostItemView.h"
#include "core/CostList.h"
#include "core/CustomList.h"
#include "core/ListItem.h"
#include "data/tables/DungeonInfor.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

struct DungeonListData {
    int id = 0;
    DungeonInfo info;
};

using DungeonList = CustomList<DungeonListData>;

class DungeonListItem : public ListItem<DungeonListData> {
public:
    engine::ObjectRef<engine::Text> dungeonNameText;
    engine::ObjectRef<engine::Image> dungeonImage;
    engine::ObjectRef<CostList> rewardList;
    engine::ObjectRef<CostItemView> ticketCostItem;

    void SetData(Record record) override;
    void ClickInfo();
};
