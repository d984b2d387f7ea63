// The StringArray table's columns and look-ups.
#include "data/tables/StringArray.h"

const TableColumns<StringArrayInfo>& StringArrayInfo::Columns() {
    static const TableColumns<StringArrayInfo> columns{
        {"stringarray_id", &StringArrayInfo::stringarray_id},
        {"reference_table", &StringArrayInfo::reference_table},
        {"reference_column", &StringArrayInfo::reference_column},
    };
    return columns;
}
