// The potentials an artifact can roll: weights, grades and value bounds.
#pragma once

#include <string>
#include <vector>

#include "data/tables/BuffType.h"
#include "data/tables/GameTable.h"

// One potential row and its table: a weight for the potential itself, then weights and value
// bounds per grade.
struct ArtifactPotenInfo {
    int artifactpoten_id = 0;
    BuffType buff_type{};
    int buff_id = 0;
    float artifactpoten_sort_rate = 0.0f;
    std::vector<float> grade_rate;
    // One bound more than grade_rate has entries: three grades need four bounds.
    std::vector<float> grade_section_val;
    std::string buff_name;
    std::string artifactpoten_desc;

    static const TableColumns<ArtifactPotenInfo>& Columns();
};

class ArtifactPoten : public GameTable<ArtifactPotenInfo> {
public:
    static constexpr const char* kTableName = "ArtifactPoten";
};
