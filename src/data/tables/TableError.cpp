// Text of a table parse failure.
#include "data/tables/TableError.h"

#include <fmt/format.h>

// Joins the parts that are set into one line of text, leaving out an absent row or column.
std::string TableError::ToString() const {
    std::string where = table;
    if (row >= 0)
        where += fmt::format(" row {}", row);
    if (!column.empty())
        where += fmt::format(" column {}", column);
    // An empty cell in a named column still shows its quotes, as ("").
    if (text.empty() && column.empty())
        return fmt::format("{}: {}", where, message);
    return fmt::format("{}: {} (\"{}\")", where, message, text);
}
