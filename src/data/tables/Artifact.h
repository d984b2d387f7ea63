// The artifacts: grade, potential slot weights, trigger and buff.
#pragma once

#include <string>
#include <vector>

#include "data/tables/BuffType.h"
#include "data/tables/CombatEnums.h"
#include "data/tables/GameTable.h"

// One artifact row, filled by name through Columns(), and the table class that holds the rows. The
// fields start at zero or empty, so a column the data leaves out reads as 0, an empty string or an
// empty list.
struct ArtifactInfo {
    int artifact_id = 0;
    int artifact_sort = 0;
    int rating = 0;
    int rating_up_cost_artifact = 0;
    // Potential slot weights; the content check wants none of them negative and a total above 0.
    std::vector<float> artifactpoten_slot_per;
    AttackTargetType target_type{};
    AttackPriority target_priority{};
    AttackCondition condition{};
    float condition_val = 0.0f;
    int buff_id = 0;
    BuffType buff_type{};
    float buff_time = 0.0f;
    float buff_val = 0.0f;
    float buff_val_max = 0.0f;
    int buff_target_count = 0;
    int buff_cost = 0;
    float buff_rate = 0.0f;
    float cooltime = 0.0f;
    int buff_stack = 0;
    std::string artifact_icon;
    std::string artifact_name;
    std::string artifact_desc;
    // Optional id of a StringArray row, looked up by the content check only when above 0.
    int sringarray_id = 0;

    static const TableColumns<ArtifactInfo>& Columns();
};

class Artifact : public GameTable<ArtifactInfo> {
public:
    static constexpr const char* kTableName = "Artifact";

protected:
    // Refuses unsafe resource names.
    void OnLoaded() override;
};
