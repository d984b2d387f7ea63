// The StringArray table's columns and look-ups.
#include "data/tables/StringArray.h"

#include "base/TextTable.h"
#include "data/tables/Artifact.h"
#include "data/tables/Buff.h"
#include "data/tables/DescriptionFormat.h"
#include "data/tables/TableLookup.h"

// Ties the StringArray column names to their members and fills buff and artifact descriptions with
// numbers. A row's reference_column list says which values to take and in what order; BuffColumn
// or ArtifactColumn fetches each as a float, and DescriptionFormat puts them into the text found
// through TextTable. reference_table is not consulted here: the caller picks the source by
// choosing the buff or the artifact method.
const TableColumns<StringArrayInfo>& StringArrayInfo::Columns() {
    static const TableColumns<StringArrayInfo> columns{
        {"stringarray_id", &StringArrayInfo::stringarray_id},
        {"reference_table", &StringArrayInfo::reference_table},
        {"reference_column", &StringArrayInfo::reference_column},
    };
    return columns;
}

namespace {

float BuffColumn(const BuffInfo& info, ReferenceColumnType column) {
    switch (column) {
        case ReferenceColumnType::buff_val:
            return info.buff_val;
        case ReferenceColumnType::buff_duration:
            return info.buff_duration;
        case ReferenceColumnType::buff_rate:
            return info.buff_rate;
        case ReferenceColumnType::buff_val_max:
            return info.buff_val_max;
        // An unsupported column still yields a value, so the arguments after it keep their
        // positions.
        default:
            return 0.0f;
    }
}

// Accepts a different set of columns from BuffColumn: buff_duration, for instance, gives 0 here,
// while buff_cost and cooltime are read only here.
float ArtifactColumn(const ArtifactInfo& info, ReferenceColumnType column) {
    switch (column) {
        case ReferenceColumnType::buff_val:
            return info.buff_val;
        case ReferenceColumnType::buff_rate:
            return info.buff_rate;
        case ReferenceColumnType::buff_val_max:
            return info.buff_val_max;
        case ReferenceColumnType::buff_target_count:
            // Whole-number columns are converted because all arguments share one float list; a
            // float holds integers exactly up to 16777216.
            return static_cast<float>(info.buff_target_count);
        case ReferenceColumnType::buff_cost:
            return static_cast<float>(info.buff_cost);
        case ReferenceColumnType::buff_time:
            return info.buff_time;
        case ReferenceColumnType::cooltime:
            return info.cooltime;
        case ReferenceColumnType::buff_stack:
            return static_cast<float>(info.buff_stack);
        default:
            return 0.0f;
    }
}

}  // namespace

std::string StringArrayInfo::GetBuffDesc(const BuffInfo& info) const {
    return DescriptionFormat::Apply(TextTable::Get(info.buff_desc), BuffArguments(info));
}

// Uses the same text and arguments as GetBuffDesc, so the two differ only in how a formatting
// failure is reported.
std::optional<std::string> StringArrayInfo::TryGetBuffDesc(const BuffInfo& info, std::string& error) const {
    return DescriptionFormat::TryApply(TextTable::Get(info.buff_desc), BuffArguments(info), error);
}

// The order of reference_column is the order of the arguments, and repeats are kept: {buff_rate,
// buff_val} on a buff with rate 0.5 and value 10 gives {0.5, 10}. An empty list gives no
// arguments.
std::vector<float> StringArrayInfo::BuffArguments(const BuffInfo& info) const {
    std::vector<float> args;
    for (ReferenceColumnType column : reference_column)
        args.push_back(BuffColumn(info, column));
    return args;
}

// Builds its arguments in place with ArtifactColumn, in the same one-per-column order as
// BuffArguments.
std::string StringArrayInfo::GetArtifactDesc(const ArtifactInfo& info) const {
    std::vector<float> args;
    for (ReferenceColumnType column : reference_column)
        args.push_back(ArtifactColumn(info, column));
    return DescriptionFormat::Apply(TextTable::Get(info.artifact_desc), args);
}

// If an id occurs twice, the earlier row wins. The pointer refers into rows and is null when
// nothing matches, so test it before calling a description method.
const StringArrayInfo* StringArray::Get(int stringArrayId) const {
    return TableLookup::First(
        rows, [stringArrayId](const StringArrayInfo& row) { return row.stringarray_id == stringArrayId; });
}
