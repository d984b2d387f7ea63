// The Buff table's columns and look-ups.
#include "data/tables/Buff.h"

#include "data/tables/ResourceName.h"

// Binds the Buff columns, indexes the loaded rows by buff_id and hands out copies adjusted to a
// delivered value. OnLoaded builds the index that Find reads, and Get builds on Find.
const TableColumns<BuffInfo>& BuffInfo::Columns() {
    static const TableColumns<BuffInfo> columns{
        {"buff_id", &BuffInfo::buff_id},
        {"buff_name", &BuffInfo::buff_name},
        {"buff_type", &BuffInfo::buff_type},
        {"buff_effect", &BuffInfo::buff_effect},
        {"buff_trigger", &BuffInfo::buff_trigger},
        {"buff_rate", &BuffInfo::buff_rate},
        {"buff_duration", &BuffInfo::buff_duration},
        {"buff_val", &BuffInfo::buff_val},
        {"buff_target_type", &BuffInfo::buff_target_type},
        {"buff_target_priority", &BuffInfo::buff_target_priority},
        {"buff_data_type", &BuffInfo::buff_data_type},
        {"buff_val_max", &BuffInfo::buff_val_max},
        {"buff_data_round", &BuffInfo::buff_data_round},
        {"buff_icon", &BuffInfo::buff_icon},
        {"buff_desc", &BuffInfo::buff_desc},
        {"sringarray_id", &BuffInfo::sringarray_id},
        {"cooltime", &BuffInfo::cooltime},
    };
    return columns;
}

BuffInfo BuffInfo::Get(float val) const {
    BuffInfo copy;
    copy.buff_id = buff_id;
    copy.buff_name = buff_name;
    copy.buff_type = buff_type;
    copy.buff_effect = buff_effect;
    copy.buff_trigger = buff_trigger;
    copy.buff_rate = buff_rate;
    copy.buff_target_type = buff_target_type;
    copy.buff_data_type = buff_data_type;
    copy.buff_val_max = buff_val_max;
    copy.buff_data_round = buff_data_round;
    copy.buff_icon = buff_icon;
    copy.buff_desc = buff_desc;
    copy.sringarray_id = sringarray_id;
    // With val 5, a row of buff_val 10 gives value 10 for a duration of 5, while a row of buff_val
    // 0 and duration 8 gives value 5 for 8. A negative buff_val takes the second branch too.
    if (buff_val > 0.0f) {
        copy.buff_val = buff_val;
        copy.buff_duration = val;
    } else {
        copy.buff_val = val;
        copy.buff_duration = buff_duration;
    }
    return copy;
}

void Buff::OnLoaded() {
    for (auto& row : rows) {
        ResourceName::Refuse(row.buff_icon, kTableName, row.buff_id, "buff_icon");
    }
    // The index holds positions in rows, so it is rebuilt on each load and rows must not be
    // reordered afterwards. On a repeated buff_id emplace keeps the first row.
    byId_.clear();
    for (size_t i = 0; i < rows.size(); ++i)
        byId_.emplace(rows[i].buff_id, i);
}

const BuffInfo* Buff::Find(int buffId) const {
    auto it = byId_.find(buffId);
    return it != byId_.end() ? &rows[it->second] : nullptr;
}

// Returns a copy, so the caller can change it without touching the table.
std::optional<BuffInfo> Buff::Get(int buffId, float val) const {
    const BuffInfo* row = Find(buffId);
    if (row == nullptr)
        return std::nullopt;
    return row->Get(val);
}
