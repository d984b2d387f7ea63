// The Artifact table's columns and look-ups.
#include "data/tables/Artifact.h"

#include "data/tables/ResourceName.h"

// Binds the Artifact columns to ArtifactInfo fields and passes each row's icon name through
// ResourceName::Refuse. The column list is a local static, built on the first call and shared by
// later ones. Its texts are the keys looked up in the table data, so a spelling here can change
// only together with the data.
const TableColumns<ArtifactInfo>& ArtifactInfo::Columns() {
    static const TableColumns<ArtifactInfo> columns{
        {"artifact_id", &ArtifactInfo::artifact_id},
        {"artifact_sort", &ArtifactInfo::artifact_sort},
        {"rating", &ArtifactInfo::rating},
        {"rating_up_cost_artifact", &ArtifactInfo::rating_up_cost_artifact},
        {"artifactpoten_slot_per", &ArtifactInfo::artifactpoten_slot_per},
        {"target_type", &ArtifactInfo::target_type},
        {"target_priority", &ArtifactInfo::target_priority},
        {"condition", &ArtifactInfo::condition},
        {"condition_val", &ArtifactInfo::condition_val},
        {"buff_id", &ArtifactInfo::buff_id},
        {"buff_type", &ArtifactInfo::buff_type},
        {"buff_time", &ArtifactInfo::buff_time},
        {"buff_val", &ArtifactInfo::buff_val},
        {"buff_val_max", &ArtifactInfo::buff_val_max},
        {"buff_target_count", &ArtifactInfo::buff_target_count},
        {"buff_cost", &ArtifactInfo::buff_cost},
        {"buff_rate", &ArtifactInfo::buff_rate},
        {"cooltime", &ArtifactInfo::cooltime},
        {"buff_stack", &ArtifactInfo::buff_stack},
        {"artifact_icon", &ArtifactInfo::artifact_icon},
        {"artifact_name", &ArtifactInfo::artifact_name},
        {"artifact_desc", &ArtifactInfo::artifact_desc},
        {"sringarray_id", &ArtifactInfo::sringarray_id},
    };
    return columns;
}

// Works on rows already filled; with none it does nothing. Table name, artifact_id and column name
// go along with each icon to identify the cell concerned.
void Artifact::OnLoaded() {
    for (auto& row : rows) {
        ResourceName::Refuse(row.artifact_icon, kTableName, row.artifact_id, "artifact_icon");
    }
}
