// The HeroRating table's columns and look-ups.
#include "data/tables/HeroRating.h"

#include "data/tables/TableLookup.h"

// Joins the columns shared through CharacterRatingInfo with the hero table's own key, and finds a
// grade's row by that key.
const TableColumns<HeroRatingInfo>& HeroRatingInfo::Columns() {
    static const TableColumns<HeroRatingInfo> columns{CharacterRatingInfo::ColumnsOf<HeroRatingInfo>(),
                                                      {
                                                          {"herorating_id", &HeroRatingInfo::herorating_id},
                                                      }};
    return columns;
}

// Compares the grade with herorating_id row by row; callers must handle a null result.
const HeroRatingInfo* HeroRating::Get(int grade) const {
    return TableLookup::First(rows,
                              [grade](const HeroRatingInfo& row) { return row.herorating_id == grade; });
}
