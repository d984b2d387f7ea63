// The buff rows every attack, item, spirit and artifact hands out.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/tables/BuffType.h"
#include "data/tables/CombatEnums.h"
#include "data/tables/GameTable.h"

struct BuffInfo {
    int buff_id = 0;
    std::string buff_name;
    BuffType buff_type{};
    BuffEffect buff_effect{};
    BuffTrigger buff_trigger{};
    float buff_rate = 0.0f;
    float buff_duration = 0.0f;
    float buff_val = 0.0f;
    AttackTargetType buff_target_type{};
    AttackPriority buff_target_priority{};
    StatDataType buff_data_type{};
    float buff_val_max = 0.0f;
    int buff_data_round = 0;
    std::string buff_icon;
    std::string buff_desc;
    int sringarray_id = 0;
    float cooltime = 0.0f;

    // A new row for a delivered value: a row with its own buff_val above 0 keeps it and takes val as
    // its duration; only a row whose buff_val is 0 takes val as its value (and keeps its duration).
    // buff_target_priority and cooltime are not carried over.
    BuffInfo Get(float val) const;

    static const TableColumns<BuffInfo>& Columns();
};

class Buff : public GameTable<BuffInfo> {
public:
    static constexpr const char* kTableName = "Buff";

    // The row of that buff_id passed through BuffInfo::Get(val); none without that row.
    std::optional<BuffInfo> Get(int buffId, float val) const;
    // The row of that buff_id as stored, or none.
    const BuffInfo* Find(int buffId) const;

protected:
    void OnLoaded() override;

private:
    std::unordered_map<int, size_t> byId_;
};
