// The HeroSkin table's columns and look-ups.
#include "data/tables/HeroSkin.h"

#include "data/tables/ResourceName.h"

// Ties the HeroSkin table's member names to the row's fields and passes each loaded row's resource
// name through ResourceName::Refuse.
const TableColumns<HeroSkinInfo>& HeroSkinInfo::Columns() {
    static const TableColumns<HeroSkinInfo> columns{
        {"heroskin_id", &HeroSkinInfo::heroskin_id},
        {"heroskin_name", &HeroSkinInfo::heroskin_name},
        {"heroskin_desc", &HeroSkinInfo::heroskin_desc},
        {"tier", &HeroSkinInfo::tier},
        {"hero_id", &HeroSkinInfo::hero_id},
        {"skin_num", &HeroSkinInfo::skin_num},
        {"res_name", &HeroSkinInfo::res_name},
    };
    return columns;
}

// The table name, heroskin_id and column name go along with each value to identify the cell
// concerned.
void HeroSkin::OnLoaded() {
    for (auto& row : rows) {
        ResourceName::Refuse(row.res_name, kTableName, row.heroskin_id, "res_name");
    }
}
