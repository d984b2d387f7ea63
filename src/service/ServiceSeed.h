// What the embedded service starts from, read from the content folder's service/ files: server
// status, latest app version, temporary notice, the player-table list with the public columns, the
// administrator mail, the random-search tables and the chat channels. A missing or broken file leaves
// its default and is logged.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace service {

struct PlayerTableInfo {
    std::string name;
    std::string explain;
};

struct RandomTableInfo {
    std::string title;
    std::string uuid;
    int randomType = 1;  // 1 users, 2 guilds
};

struct ChatChannelInfo {
    std::string groupName;
    std::string alias;
    std::string serverAddress;
    std::uint16_t serverPort = 0;
    std::string inDate;
};

struct ServiceSeed {
    int serverStatus = 0;
    nlohmann::json version = {{"version", "0.0.0"}, {"type", 1}};
    std::string tempNotice;  // the notice's JSON text, "" for none
    std::vector<PlayerTableInfo> playerTables;
    std::map<std::string, std::vector<std::string>> publicColumns;  // table name -> columns others may read
    nlohmann::json mail = {{"mails", nlohmann::json::array()}};
    std::vector<RandomTableInfo> randomTables;
    std::vector<ChatChannelInfo> chatChannels;
    bool chatOpen = true;  // the chat server's status, "y" or "n"

    // Reads <content>/service/*.json.
    static ServiceSeed Load(const std::filesystem::path& serviceDir);
};

}  // namespace service
