// Shapes of the service side the backend keeps: the server list (groups by locale, each with its servers)
// and the backend's configuration, read from content/config/backend.json.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/EnumNames.h"
#include "base/Locale.h"

class BackendCustom {
public:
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

        // Reads the file; a missing or broken file (or a broken part of it) is logged and gives empty
        // lists and default servers.
        static Config Load(const std::filesystem::path& file);
        // <content>/config/backend.json.
        static std::filesystem::path DefaultFile();
    };
};
