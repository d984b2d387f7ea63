// What the row records compute: an artifact's buffs, potential lines, prices and description, a spirit's
// level-up costs and a spirit attack's description.
#include "data/player/PlayerListRecords.h"

#include <algorithm>
#include <exception>

#include "base/EnumNames.h"
#include "base/TextTable.h"
#include "data/tables/Artifact.h"
#include "data/tables/ArtifactPoten.h"
#include "data/tables/Buff.h"
#include "data/tables/DescriptionFormat.h"
#include "data/tables/SpiritAttack.h"
#include "data/tables/SpiritLv.h"
#include "data/tables/StringArray.h"
#include "data/tables/TableLookup.h"
#include "engine/Log.h"
#include "engine/Math.h"

namespace {

// The artifact row's own values laid over its Buff row.
void TakeArtifactValues(const ArtifactInfo& row, BuffInfo& own) {
    // The row in own is the caller's copy, so these writes change this artifact's buff and leave
    // the Buff table as it was.
    own.buff_type = row.buff_type;
    own.buff_target_type = row.target_type;
    own.buff_target_priority = row.target_priority;
    own.cooltime = row.cooltime;
    // The artifact's time is used only when the Buff row gives a duration of exactly 0; a duration
    // already set there wins.
    if (own.buff_duration == 0 && row.buff_time > 0)
        own.buff_duration = row.buff_time;
    // A rate of 0 or below becomes 100, while a rate of 35 stays 35.
    own.buff_rate = row.buff_rate > 0 ? row.buff_rate : 100.0f;
    // Both columns must be positive to replace the value. With a buff_cost of 20 and a
    // buff_target_count of 3, the value becomes 20 and its maximum 3; otherwise the values made
    // from buff_val in GetBuffInfos stay.
    if (row.buff_target_count > 0 && row.buff_cost > 0) {
        own.buff_val = static_cast<float>(row.buff_cost);
        own.buff_val_max = static_cast<float>(row.buff_target_count);
    }
}

// A numbered const ("..._{0}" with n) truncated to a whole number; 0 without a store or a row.
int NumberedConst(std::string format, int n) {
    DataManager* store = DataManager::Current();
    if (store == nullptr)
        return 0;
    // The first mark alone is replaced: with n = 2, "artifactpoten_gacha_price_lock_{0}" is looked
    // up as "artifactpoten_gacha_price_lock_2". A name without the mark is looked up unchanged.
    const std::string mark = "{0}";
    if (auto at = format.find(mark); at != std::string::npos)
        format.replace(at, mark.size(), std::to_string(n));
    return engine::Mathf::TruncToInt(store->GetConstValue(format));
}

// Potential lines refer to their row by buff kind, not by row id, and the first matching row wins.
// Null stands for a table that is absent as well as for an unmatched kind.
const ArtifactPotenInfo* PotenRow(BuffType type) {
    auto* table = TableLookup::Chart<ArtifactPoten>();
    return table ? TableLookup::First(table->rows,
                                      [type](const ArtifactPotenInfo& p) { return p.buff_type == type; })
                 : nullptr;
}

}  // namespace

std::string ArtifactPotenListData::GetDesc() const {
    const ArtifactPotenInfo* row = PotenRow(buffType);
    if (row == nullptr) {
        engine::Log::Error("Artifact potential {}: no ArtifactPoten row", EnumNames::ToString(buffType));
        return {};
    }
    std::string text = DescriptionFormat::Apply(TextTable::Get(row->artifactpoten_desc), {buffVal});
    engine::Log::Info("ArtifactPoten {} : {}", EnumNames::ToString(buffType), text);
    return text;
}

// A record without potentials has zero locked lines, so its re-roll price comes from the const
// ending in 0.
int ArtifactListData::LockedCount() const {
    if (!poten)
        return 0;
    return static_cast<int>(std::count(poten->potenLocks.begin(), poten->potenLocks.end(), true));
}

std::vector<ArtifactPotenListData> ArtifactListData::GetPotenDatas() const {
    std::vector<ArtifactPotenListData> lines;
    if (!poten)
        return lines;
    const ArtifactPotentials& p = *poten;
    // The four arrays are parallel and index i describes one line in each. Cutting to the shortest
    // keeps every access in range: sizes 3, 3, 2 and 3 give two lines.
    const size_t count =
        std::min({p.potenGrades.size(), p.potenTypes.size(), p.potenVals.size(), p.potenLocks.size()});
    for (size_t i = 0; i < count; ++i) {
        // The values are copied, so a returned line does not follow a later re-roll or lock as the
        // shared poten does. The cast turns the element proxy of vector<bool> into a plain bool.
        lines.push_back({static_cast<int>(i), p.potenGrades[i], p.potenTypes[i], p.potenVals[i],
                         static_cast<bool>(p.potenLocks[i])});
    }
    return lines;
}

CostItem::Data ArtifactListData::GetPotenResetCostData() const {
    return CostItem::Data(ItemType::Artifact_Powder,
                          NumberedConst("artifactpoten_gacha_price_lock_{0}", LockedCount()));
}

CostItem::Data ArtifactListData::GetBreakCostData() const {
    // Without an artifact row the rating is 0, and the const ending in 0 is looked up.
    const int rating = info != nullptr ? info->rating : 0;
    return CostItem::Data(ItemType::Artifact_Powder,
                          NumberedConst("artifact_disassemble_item_count_grade_{0}", rating));
}

std::string ArtifactListData::GetDesc() const {
    auto* arrays = TableLookup::Chart<StringArray>();
    // A null format covers three cases at once: no artifact row, no StringArray table and no row
    // with that id.
    const StringArrayInfo* format =
        info != nullptr && arrays != nullptr ? arrays->Get(info->sringarray_id) : nullptr;
    if (format == nullptr) {
        engine::Log::Info("GetDesc Exception : artifact {} has no StringArray row {}", id,
                          info != nullptr ? info->sringarray_id : 0);
        return {};
    }
    // A description that fails to format ends as a log entry and an empty text instead of an
    // exception in the list that shows it.
    try {
        return format->GetArtifactDesc(*info);
    } catch (const std::exception& e) {
        engine::Log::Info("GetDesc Exception : {}", e.what());
        return {};
    }
}

// Two copies of the same artifact share an id but count as different when their uids differ.
bool IsSameArtifact(const ArtifactListData& a, const ArtifactListData& b) {
    return a.uid == b.uid;
}

std::string SpiritAttackListData::GetDesc(int level) const {
    if (info == nullptr)
        return {};
    const float duration = info->GetDuration(level);
    // A duration of 5 with a value of 30 puts 5 into the text; a duration of 0 puts 30 there.
    const float value = duration > 0 ? duration : info->GetVal(level);
    return DescriptionFormat::Apply(TextTable::Get(info->attack_desc), {value});
}

std::vector<CostItem::Data> SpiritListData::GetLevelupCosts() const {
    std::vector<CostItem::Data> costs;
    auto* levels = TableLookup::Chart<SpiritLv>();
    const SpiritLvInfo* row =
        levels ? TableLookup::First(levels->rows,
                                    [this](const SpiritLvInfo& r) { return r.spiritlv_id == level; })
               : nullptr;
    // An empty list means that the level has no row, not that the level-up is free: with a row,
    // the entry for the spirit's own cards is added even when its count is 0.
    if (row == nullptr)
        return costs;
    // Item ids and counts pair up by index; an id without a count, or the reverse, is left out.
    const size_t count = std::min(row->cost_item_id.size(), row->cost_item_count.size());
    for (size_t i = 0; i < count; ++i)
        costs.emplace_back(row->cost_item_id[i], row->cost_item_count[i]);
    costs.emplace_back(ItemCategory::Spirit, id, row->cost_spirit_count);
    return costs;
}

std::vector<BuffInfo> ArtifactListData::GetBuffInfos() const {
    std::vector<BuffInfo> buffs;
    const ArtifactInfo* row = info;
    if (!row)
        return buffs;
    auto* buffTable = TableLookup::Chart<::Buff>();
    if (!buffTable) {
        engine::Log::Error("Artifact {}: no Buff table", row->artifact_id);
        return buffs;
    }
    // A missing Buff row costs only the artifact's own buff; the potential lines below are still
    // added.
    if (std::optional<BuffInfo> own = buffTable->Get(row->buff_id, row->buff_val)) {
        TakeArtifactValues(*row, *own);
        buffs.push_back(*own);
    } else {
        engine::Log::Error("Artifact {}: buff {} has no Buff row", row->artifact_id, row->buff_id);
    }
    if (!poten)
        return buffs;
    auto* potenTable = TableLookup::Chart<ArtifactPoten>();
    const ArtifactPotentials& lines = *poten;
    // Grades and locks are not read here, so their lengths do not shorten the result as they do in
    // GetPotenDatas.
    const size_t count = std::min(lines.potenTypes.size(), lines.potenVals.size());
    for (size_t i = 0; i < count; ++i) {
        const ArtifactPotenInfo* line =
            potenTable ? TableLookup::First(
                             potenTable->rows,
                             [&](const ArtifactPotenInfo& p) { return p.buff_type == lines.potenTypes[i]; })
                       : nullptr;
        // The line's rolled value goes into its buff, without the artifact row's overrides. A line
        // that finds no buff is logged and skipped, so a position in the result need not equal the
        // index of its potential line.
        std::optional<BuffInfo> buff =
            line ? buffTable->Get(line->buff_id, lines.potenVals[i]) : std::nullopt;
        if (buff)
            buffs.push_back(*buff);
        else
            engine::Log::Error("Artifact {}: potential {} has no buff row", row->artifact_id, i);
    }
    return buffs;
}
