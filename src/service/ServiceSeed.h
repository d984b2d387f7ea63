// What the embedded service starts from, read from the content folder's service/ files: server
// status, latest app version, temporary notice, the player-table list with the public columns, and
// the administrator mail. A missing or broken file leaves its default and is logged.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace service {

struct PlayerTableInfo {
    std::string name;
    std::string explain;
};

struct ServiceSeed {
    int serverStatus = 0;
    nlohmann::json version = {{"version", "0.0.0"}, {"type", 1}};
    std::string tempNotice;  // the notice's JSON text, "" for none
    std::vector<PlayerTableInfo> playerTables;
    std::map<std::string, std::vector<std::string>> publicColumns;  // table name -> columns others may read
    nlohmann::json mail = {{"mails", nlohmann::json::array()}};

    // Reads <content>/service/*.json.
    static ServiceSeed Load(const std::filesystem::path& serviceDir);
};

}  // namespace service
