// The buffs an artifact record hands to the spirit that wears it.
#include "data/player/PlayerListRecords.h"

#include <algorithm>

#include "data/tables/Artifact.h"
#include "data/tables/ArtifactPoten.h"
#include "data/tables/Buff.h"
#include "data/tables/TableLookup.h"
#include "engine/Log.h"

namespace {

// The artifact row's own values laid over its Buff row.
void TakeArtifactValues(const ArtifactInfo& row, BuffInfo& own) {
    own.buff_type = row.buff_type;
    own.buff_target_type = row.target_type;
    own.buff_target_priority = row.target_priority;
    own.cooltime = row.cooltime;
    if (own.buff_duration == 0 && row.buff_time > 0)
        own.buff_duration = row.buff_time;
    own.buff_rate = row.buff_rate > 0 ? row.buff_rate : 100.0f;
    if (row.buff_target_count > 0 && row.buff_cost > 0) {
        own.buff_val = static_cast<float>(row.buff_cost);
        own.buff_val_max = static_cast<float>(row.buff_target_count);
    }
}

}  // namespace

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
    const size_t count = std::min(lines.potenTypes.size(), lines.potenVals.size());
    for (size_t i = 0; i < count; ++i) {
        const ArtifactPotenInfo* line =
            potenTable ? TableLookup::First(
                             potenTable->rows,
                             [&](const ArtifactPotenInfo& p) { return p.buff_type == lines.potenTypes[i]; })
                       : nullptr;
        std::optional<BuffInfo> buff =
            line ? buffTable->Get(line->buff_id, lines.potenVals[i]) : std::nullopt;
        if (buff)
            buffs.push_back(*buff);
        else
            engine::Log::Error("Artifact {}: potential {} has no buff row", row->artifact_id, i);
    }
    return buffs;
}
