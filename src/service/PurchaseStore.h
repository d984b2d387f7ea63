// Store purchases the service has accepted: one row per receipt id, so a receipt credits once, and the
// shop rows the store sells (the Shop table's rows priced in cash), read from the game tables.
#pragma once

#include "service/SqliteDatabase.h"

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

namespace service {

struct PurchaseReceipt;

class PurchaseStore {
public:
    // Makes the table inside the caller's write transaction and reads the cash rows of
    // <tablesDir>/Shop.json (none when the file is missing or broken: then nothing is sold).
    PurchaseStore(SqliteDatabase& db, const std::filesystem::path& tablesDir);

    // Whether the product ("shop_" + shop id) is a shop row sold for cash.
    bool IsStoreProduct(const std::string& productId) const { return storeProducts_.count(productId) > 0; }
    // Records an accepted receipt inside the caller's write transaction; false when its id was used.
    bool Record(const PurchaseReceipt& receipt, std::int64_t nowMs);

private:
    SqliteDatabase& db_;
    std::set<std::string> storeProducts_;
};

}  // namespace service
