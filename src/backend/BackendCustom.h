// Shapes of the service side the backend keeps: the server list (groups by locale, each with its servers)
// and the backend's configuration, read from content/config/backend.json.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/EnumNames.h"
#include "base/Locale.h"
#include "data/tables/ItemType.h"

class BackendCustom {
public:
    // One typed value of a service row: {"S": text}, {"N": number text}, {"BOOL": flag} or {"NULL": true}.
    struct Data {
        std::string S;
        std::string N;
        bool BOOL = false;
        bool NULL_ = false;

        Data() = default;
        explicit Data(std::string text) : S(std::move(text)) {}
        // Reads a typed value; anything else (a missing member, a plain value) gives an empty one.
        static Data From(const nlohmann::json& value);
        // The member of a row as a typed value (empty when absent).
        static Data Member(const nlohmann::json& row, const char* name);
    };

    // The device platform a server serves (None: every platform).
    KESTRAVA_NESTED_ENUM(OSPlatform, None = 0, MobileA = 1, MobileB = 2)

    struct ServerInfo {
        int server = 0;
        std::string serverName;
        std::string basicRank;
        std::string chat;
        std::string randomFriendUUID;
        OSPlatform platform = OSPlatform::None;
        // "idx : <server> | name : <serverName> | platform : <platform's member name>"
        std::string ToString() const;
    };

    // The servers offered to the players of one locale.
    struct Server {
        Locale locale = Locale::EN;
        std::vector<ServerInfo> infos;
    };

    // The chat colour of a band of ranks (both ends included).
    struct RankColor {
        int minRank = 0;
        int maxRank = 0;
        std::string colorCode;
    };

    // The friend features' settings ("friends").
    struct Friends {
        // The id of the service's random-search table of users; empty: taken from the service's list.
        std::string randomFriendUUID;
        // The currency friend points are counted in.
        ItemType friendPointCostType = ItemType::Mileage;
    };

    // What the backend is configured with.
    struct Config {
        // Gamer ids that skip the server checks.
        std::vector<std::string> whiteIds;
        // Game tables never taken from the local cache.
        std::vector<std::string> reloadChartNames;
        std::vector<Server> serverInfo;
        ServerInfo devServerInfo;
        ServerInfo testServerInfo;
        // Chat: the game masters' nicknames and the rank colours ("chat" member).
        std::vector<std::string> gmNicknames;
        std::vector<RankColor> rankColors;
        Friends friends;

        // Reads the file; a missing or broken file (or a broken part of it) is logged and gives empty
        // lists and default servers.
        static Config Load(const std::filesystem::path& file);
        // <content>/config/backend.json.
        static std::filesystem::path DefaultFile();
    };
};
