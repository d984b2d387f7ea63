// The description formats: which buff or artifact columns fill a description.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/tables/EconomyEnums.h"
#include "data/tables/GameTable.h"

struct ArtifactInfo;
struct BuffInfo;

struct StringArrayInfo {
    int stringarray_id = 0;
    ReferenceChartType reference_table{};
    std::vector<ReferenceColumnType> reference_column;

    // The buff's buff_desc text (through TextTable::Get) filled with one float per reference_column:
    // buff_val, buff_duration, buff_rate, buff_val_max of the buff, 0 for any other column.
    std::string GetBuffDesc(const BuffInfo& info) const;
    // The checked form: none, with the reason in error, when a placeholder of the text has no value.
    std::optional<std::string> TryGetBuffDesc(const BuffInfo& info, std::string& error) const;
    // The artifact's artifact_desc text filled the same way from the artifact's columns (buff_val,
    // buff_rate, buff_val_max, buff_target_count, buff_cost, buff_time, cooltime, buff_stack; else 0).
    std::string GetArtifactDesc(const ArtifactInfo& info) const;

    static const TableColumns<StringArrayInfo>& Columns();

private:
    // One float per reference column, taken from the buff.
    std::vector<float> BuffArguments(const BuffInfo& info) const;
};

class StringArray : public GameTable<StringArrayInfo> {
public:
    static constexpr const char* kTableName = "StringArray";

    // The row of that stringarray_id, or none.
    const StringArrayInfo* Get(int stringArrayId) const;
};
