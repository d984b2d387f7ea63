// The EnemyRating table's columns and look-ups.
#include "data/tables/EnemyRating.h"

#include "data/tables/TableLookup.h"

// Looks up grade bonuses with enemyrating_id serving as the grade itself, so Get(3) returns the
// row whose id is 3. The remaining columns come from CharacterRatingInfo.
const TableColumns<EnemyRatingInfo>& EnemyRatingInfo::Columns() {
    static const TableColumns<EnemyRatingInfo> columns{
        CharacterRatingInfo::ColumnsOf<EnemyRatingInfo>(),
        {
            {"enemyrating_id", &EnemyRatingInfo::enemyrating_id},
        }};
    return columns;
}

const EnemyRatingInfo* EnemyRating::Get(int grade) const {
    return TableLookup::First(rows,
                              [grade](const EnemyRatingInfo& row) { return row.enemyrating_id == grade; });
}
