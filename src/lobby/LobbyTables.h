// The current data store's tables as the lobby reads them: none while no store or table is loaded.
#pragma once

#include "data/tables/TableLookup.h"

namespace lobby_tables {

using TableLookup::Chart;
using TableLookup::Table;

}  // namespace lobby_tables
