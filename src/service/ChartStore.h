// Game tables served from the content folder (one <name>.json per table). Each distinct content of a
// table gets its own file id, so a changed table gets a new id and clients download it again.
#pragma once

#include "service/SqliteDatabase.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace service {

class ChartStore {
public:
    ChartStore(SqliteDatabase& db, std::filesystem::path tablesDir);

    // The typed list rows {"chartName", "chartExplain", "selectedChartFileId", "old"}, by name. A table
    // that is not a JSON object with a "rows" array is listed without a file id ({"NULL": true}).
    // Registers new contents: runs inside the caller's write transaction.
    nlohmann::json List();

    struct Download {
        std::optional<std::string> text;  // the table's JSON text
        std::string error;                // why there is none
    };
    Download Get(std::int64_t fileId);

private:
    std::optional<std::int64_t> FileIdOf(const std::string& name, const std::string& hash);

    SqliteDatabase& db_;
    std::filesystem::path tablesDir_;
};

}  // namespace service
