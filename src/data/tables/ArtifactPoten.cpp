// The ArtifactPoten table's columns and look-ups.
#include "data/tables/ArtifactPoten.h"

// Ties each ArtifactPoten column name to the field it fills. The list is a function-local static,
// built on the first call and shared by later ones, so the names must stay equal to the keys in
// the table data.
const TableColumns<ArtifactPotenInfo>& ArtifactPotenInfo::Columns() {
    static const TableColumns<ArtifactPotenInfo> columns{
        {"artifactpoten_id", &ArtifactPotenInfo::artifactpoten_id},
        {"buff_type", &ArtifactPotenInfo::buff_type},
        {"buff_id", &ArtifactPotenInfo::buff_id},
        {"artifactpoten_sort_rate", &ArtifactPotenInfo::artifactpoten_sort_rate},
        {"grade_rate", &ArtifactPotenInfo::grade_rate},
        {"grade_section_val", &ArtifactPotenInfo::grade_section_val},
        {"buff_name", &ArtifactPotenInfo::buff_name},
        {"artifactpoten_desc", &ArtifactPotenInfo::artifactpoten_desc},
    };
    return columns;
}
