// The String table's columns and look-ups.
#include "data/tables/String.h"

// Ties the key and the five language columns of the String table to the TextData members that
// receive them.
const TableColumns<TextData>& TextData::Columns() {
    static const TableColumns<TextData> columns{
        {"key", &TextData::key}, {"en", &TextData::en}, {"ko", &TextData::ko},
        {"jp", &TextData::jp},   {"tw", &TextData::tw}, {"pt", &TextData::pt},
    };
    return columns;
}
