// The HeroLv table's columns and look-ups.
#include "data/tables/HeroLv.h"

#include "data/tables/TableLookup.h"
#include "engine/Log.h"

// Describes the HeroLv table's columns and works out what a hero level costs. GetLevelupCosts()
// finds the row through Get(), picks one of its four tier groups and lists the hero copies
// followed by the items.
const TableColumns<HeroLevelInfo>& HeroLevelInfo::Columns() {
    static const TableColumns<HeroLevelInfo> columns{
        {"herolv_id", &HeroLevelInfo::herolv_id},
        {"tier_1_hero_count", &HeroLevelInfo::tier_1_hero_count},
        {"tier_1_item_ids", &HeroLevelInfo::tier_1_item_ids},
        {"tier_1_item_counts", &HeroLevelInfo::tier_1_item_counts},
        {"tier_2_hero_count", &HeroLevelInfo::tier_2_hero_count},
        {"tier_2_item_ids", &HeroLevelInfo::tier_2_item_ids},
        {"tier_2_item_counts", &HeroLevelInfo::tier_2_item_counts},
        {"tier_3_hero_count", &HeroLevelInfo::tier_3_hero_count},
        {"tier_3_item_ids", &HeroLevelInfo::tier_3_item_ids},
        {"tier_3_item_counts", &HeroLevelInfo::tier_3_item_counts},
        {"tier_4_hero_count", &HeroLevelInfo::tier_4_hero_count},
        {"tier_4_item_ids", &HeroLevelInfo::tier_4_item_ids},
        {"tier_4_item_counts", &HeroLevelInfo::tier_4_item_counts},
    };
    return columns;
}

// Scans the rows in order rather than using an index, so the table needs no preparation after
// loading.
const HeroLevelInfo* HeroLv::Get(int level) const {
    return TableLookup::First(rows, [level](const HeroLevelInfo& row) { return row.herolv_id == level; });
}

std::vector<CostItem::Data> HeroLv::GetLevelupCosts(int heroId, int level, int tier) const {
    const HeroLevelInfo* row = Get(level == 0 ? 1 : level);
    if (row == nullptr) {
        engine::Log::Error("HeroLv has no row for level {}", level);
        return {};
    }
    // Points at the row's vectors instead of copying them; a Group is therefore usable only while
    // the row exists.
    struct Group {
        int heroCount;
        const std::vector<ItemType>* types;
        const std::vector<int>* counts;
    };
    const Group groups[] = {
        {row->tier_1_hero_count, &row->tier_1_item_ids, &row->tier_1_item_counts},
        {row->tier_2_hero_count, &row->tier_2_item_ids, &row->tier_2_item_counts},
        {row->tier_3_hero_count, &row->tier_3_item_ids, &row->tier_3_item_counts},
        {row->tier_4_hero_count, &row->tier_4_item_ids, &row->tier_4_item_counts},
    };
    // Must come before the indexing below, since tier 1 maps to groups[0] and tier 4 to groups[3].
    // A tier out of range gives an empty list without a log entry.
    if (tier < 1 || tier > 4)
        return {};
    const Group& group = groups[tier - 1];
    std::vector<CostItem::Data> costs;
    CostItem::Data copies;
    copies.category = ItemCategory::Hero;
    copies.typeId = heroId;
    copies.amount = group.heroCount;
    // The copies entry is added even when heroCount is 0, so a valid row and tier never give an
    // empty list.
    costs.push_back(copies);
    // Types and counts pair up by index. With types {Gold, EXP_Hero} and counts {500, 20}, the
    // result is the copies, 500 Gold and 20 EXP_Hero. With counts {500} alone, the second type is
    // logged and the list ends after Gold; surplus counts are ignored.
    for (size_t i = 0; i < group.types->size(); ++i) {
        if (i >= group.counts->size()) {
            engine::Log::Error("HeroLv row {}: tier {} has more item types than counts", row->herolv_id,
                               tier);
            break;
        }
        costs.emplace_back((*group.types)[i], (*group.counts)[i]);
    }
    return costs;
}
