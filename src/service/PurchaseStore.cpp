// Accepted store receipts and the products the store sells.
#include "service/PurchaseStore.h"

#include "engine/Log.h"
#include "service/PurchaseReceipt.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace service {
namespace {

// Reads the shop table once, at construction, into a set of product ids, and keeps accepted
// receipts in SQLite. Product lookups use the set alone, so a later change to the table file needs
// a new store object. Recording relies on the receipt id being the primary key, and checks neither
// the signature nor the product itself.
constexpr const char* kCashCategory = "Cash";

// A game table cell: {"S": text}, or the plain value.
std::string Cell(const nlohmann::json& row, const char* column) {
    auto it = row.find(column);
    if (it == row.end())
        return "";
    // Both {"S": "12"} and a plain 12 give "12"; a fraction, boolean or null gives "", the same as
    // an absent column.
    const nlohmann::json& cell = it->is_object() && it->contains("S") ? (*it)["S"] : *it;
    if (cell.is_string())
        return cell.get<std::string>();
    if (cell.is_number_integer())
        return std::to_string(cell.get<long long>());
    return "";
}

std::set<std::string> ReadStoreProducts(const std::filesystem::path& file) {
    std::set<std::string> products;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, broken or empty text parses to a discarded value, which fails the
    // object test below.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object() || !json.contains("rows") || !json["rows"].is_array()) {
        engine::Log::Warning("PurchaseStore: {} holds no shop rows; the store sells nothing", file.string());
        return products;
    }
    for (const auto& row : json["rows"]) {
        // A cash row without a shop id is left out, since it would become the bare product
        // "shop_". A row with id 7 becomes "shop_7".
        if (row.is_object() && Cell(row, "cost_category") == kCashCategory && !Cell(row, "shop_id").empty())
            products.insert("shop_" + Cell(row, "shop_id"));
    }
    return products;
}

}  // namespace

PurchaseStore::PurchaseStore(SqliteDatabase& db, const std::filesystem::path& tablesDir)
    : db_(db), storeProducts_(ReadStoreProducts(tablesDir / "Shop.json")) {
    db_.Execute(R"sql(
        CREATE TABLE IF NOT EXISTS store_receipts(
            receipt_id TEXT PRIMARY KEY,
            owner_in_date TEXT NOT NULL,
            product_id TEXT NOT NULL,
            issued_at TEXT NOT NULL,
            verified_ms INTEGER NOT NULL);)sql");
}

bool PurchaseStore::Record(const PurchaseReceipt& receipt, std::int64_t nowMs) {
    db_.Prepare(
           "INSERT INTO store_receipts(receipt_id, owner_in_date, product_id, issued_at, verified_ms) "
           "VALUES(?1, ?2, ?3, ?4, ?5) ON CONFLICT(receipt_id) DO NOTHING;")
        .Bind(1, receipt.receiptId)
        .Bind(2, receipt.owner)
        .Bind(3, receipt.productId)
        .Bind(4, receipt.time)
        .Bind(5, nowMs)
        .Run();
    // A repeated id inserts nothing and changes 0 rows, so this must be read before any other
    // statement runs.
    return db_.Changes() > 0;
}

}  // namespace service
