// The draws of the between-round offers: rows of an offer table taken by their item_rate weights, each
// drawn row removed from the rest, so an offer never shows the same row twice.
#pragma once

#include <vector>

#include "base/Rand.h"
#include "data/tables/TableLookup.h"

namespace OfferDraw {

// The offer table's rows for which match holds, in table order (none without the table).
template <typename Table, typename Match>
auto Candidates(Match match) {
    using Row = typename decltype(Table::rows)::value_type;
    const Table* table = TableLookup::Chart<Table>();
    return table ? TableLookup::All(table->rows, match) : std::vector<const Row*>();
}

// Up to count rows drawn from the candidates (as many as there are when fewer).
template <typename Row>
std::vector<const Row*> Draw(std::vector<const Row*> candidates, int count) {
    std::vector<const Row*> drawn;
    while (static_cast<int>(drawn.size()) < count && !candidates.empty()) {
        std::vector<float> rates;
        rates.reserve(candidates.size());
        for (const Row* row : candidates)
            rates.push_back(row->item_rate);
        const int idx = Rand::GetIdxFromRates(rates);
        drawn.push_back(candidates[static_cast<size_t>(idx)]);
        candidates.erase(candidates.begin() + idx);
    }
    return drawn;
}

}  // namespace OfferDraw
