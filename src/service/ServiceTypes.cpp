// Transaction entries to and from their wire form.
#include "service/ServiceTypes.h"

#include <stdexcept>

namespace service {

// Builds transaction entries and turns them into JSON and back. The factories set the kind
// together with the fields that belong to it, and FromJson goes through them, so a decoded insert
// has no row or owner inDate.
TransactionEntry TransactionEntry::Insert(std::string table, nlohmann::json row) {
    TransactionEntry entry;
    entry.kind = Kind::Insert;
    entry.table = std::move(table);
    entry.row = std::move(row);
    return entry;
}

TransactionEntry TransactionEntry::Update(std::string table, std::string rowInDate, std::string ownerInDate,
                                          nlohmann::json row) {
    TransactionEntry entry;
    entry.kind = Kind::Update;
    entry.table = std::move(table);
    entry.rowInDate = std::move(rowInDate);
    entry.ownerInDate = std::move(ownerInDate);
    entry.row = std::move(row);
    return entry;
}

nlohmann::json TransactionEntry::ToJson() const {
    nlohmann::json value{
        {"kind", kind == Kind::Insert ? "insert" : "update"}, {"table", table}, {"row", row}};
    // An insert is written without these two members, even if someone filled the fields by hand.
    if (kind == Kind::Update) {
        value["rowInDate"] = rowInDate;
        value["ownerInDate"] = ownerInDate;
    }
    return value;
}

TransactionEntry TransactionEntry::FromJson(const nlohmann::json& value) {
    // A missing or mistyped required member throws from the JSON library; only "row" may be absent
    // and then becomes an empty object.
    const std::string kind = value.at("kind").get<std::string>();
    if (kind == "insert")
        return Insert(value.at("table").get<std::string>(), value.value("row", nlohmann::json::object()));
    if (kind == "update") {
        return Update(value.at("table").get<std::string>(), value.at("rowInDate").get<std::string>(),
                      value.at("ownerInDate").get<std::string>(),
                      value.value("row", nlohmann::json::object()));
    }
    // The kind must match ToJson's spelling exactly, so "Insert" ends here too.
    throw std::invalid_argument("unknown transaction entry kind: " + kind);
}

}  // namespace service
