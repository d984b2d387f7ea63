// Player rows: one JSON document of typed cells per row, keyed by its inDate and filed under its table
// name and owner, with the id of the last write that touched it. Every read and write names the owner, so
// no player reaches another's rows.
#pragma once

#include "service/SqliteDatabase.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace service {

class RowStore {
public:
    explicit RowStore(SqliteDatabase& db);

    // Writes below run inside the caller's write transaction. Rows are typed documents.
    void Insert(const std::string& table, const std::string& rowInDate, const std::string& ownerInDate,
                const std::string& gamerId, nlohmann::json typedRow, const std::string& updatedAt,
                const std::string& writeId);
    // Sets the given columns of the owner's row (other columns stay); false when the owner has no such row.
    bool Update(const std::string& table, const std::string& rowInDate, const std::string& ownerInDate,
                nlohmann::json typedColumns, const std::string& updatedAt, const std::string& writeId);
    bool Delete(const std::string& table, const std::string& rowInDate, const std::string& ownerInDate);

    // The owner's rows of a table, newest first, each with "inDate", "updatedAt", "owner_inDate" and
    // "writeId" (the id of the write that last touched it; "" for rows written without one).
    nlohmann::json List(const std::string& table, const std::string& ownerInDate, int limit);
    // The owner's most recently written row of a table, if any.
    std::optional<nlohmann::json> Latest(const std::string& table, const std::string& ownerInDate);

private:
    SqliteDatabase& db_;
};

}  // namespace service
