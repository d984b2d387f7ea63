// The server list's text form and the backend's configuration file.
#include "backend/BackendCustom.h"

#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace {

using nlohmann::json;

// A missing list is silently read as empty, while a member of another type is logged first.
// Elements that are not strings are skipped, so ["a", 5, "b"] gives "a" and "b" in that order.
std::vector<std::string> Texts(const json& config, const char* name) {
    std::vector<std::string> texts;
    auto list = config.find(name);
    if (list == config.end())
        return texts;
    if (!list->is_array()) {
        engine::Log::Warning("BackendCustom: \"{}\" is not a list; it is read as empty", name);
        return texts;
    }
    for (const auto& value : *list) {
        if (value.is_string())
            texts.push_back(value.get<std::string>());
    }
    return texts;
}

// A missing member and one of another type both come back as an empty string, so callers cannot
// tell either from a stored "".
std::string TextOf(const json& object, const char* name) {
    auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Each member is read on its own, so a wrongly typed one keeps its default and the rest still
// count. A value that is not an object gives a default server, which Load relies on for absent
// entries.
BackendCustom::ServerInfo ServerInfoOf(const json& value) {
    BackendCustom::ServerInfo info;
    if (!value.is_object())
        return info;
    if (auto server = value.find("server"); server != value.end() && server->is_number_integer())
        info.server = server->get<int>();
    info.serverName = TextOf(value, "serverName");
    info.basicRank = TextOf(value, "basicRank");
    info.chat = TextOf(value, "chat");
    info.randomFriendUUID = TextOf(value, "randomFriendUUID");
    if (auto platform = value.find("platform"); platform != value.end() && platform->is_number_integer()) {
        // The range is tested before the cast because the enum has just the members 0 to 2: 2
        // becomes MobileB, while 3 or -1 leaves the platform at None.
        const int number = platform->get<int>();
        if (number >= 0 && number <= 2)
            info.platform = static_cast<BackendCustom::OSPlatform>(number);
    }
    return info;
}

}  // namespace

std::string BackendCustom::ServerInfo::ToString() const {
    return "idx : " + std::to_string(server) + " | name : " + serverName +
           " | platform : " + EnumNames::ToString(platform);
}

std::filesystem::path BackendCustom::Config::DefaultFile() {
    return engine::Paths::ContentDir() / "config" / "backend.json";
}

// The sections are read independently, so a bad one keeps its defaults without discarding the
// others. The early returns hand back the untouched defaults.
BackendCustom::Config BackendCustom::Config::Load(const std::filesystem::path& file) {
    Config config;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Warning("BackendCustom: no backend configuration at {}; the lists are empty",
                             file.string());
        return config;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The false argument turns off parse exceptions. Broken text then yields a discarded value,
    // which is not an object, so the test below catches both bad syntax and a wrong top-level
    // type.
    const json document = json::parse(text.str(), nullptr, false);
    if (!document.is_object()) {
        engine::Log::Error("BackendCustom: {} is not a JSON object; the lists are empty", file.string());
        return config;
    }
    config.whiteIds = Texts(document, "whiteIds");
    config.reloadChartNames = Texts(document, "reloadChartNames");
    if (auto groups = document.find("serverInfo"); groups != document.end() && groups->is_array()) {
        for (const auto& group : *groups) {
            if (!group.is_object())
                continue;
            Server server;
            auto locale = EnumNames::FromName<Locale>(TextOf(group, "locale"));
            // The whole group is dropped along with its servers. Keeping it would file those
            // servers under EN, the default locale of Server.
            if (!locale) {
                engine::Log::Warning("BackendCustom: a server group of an unknown locale is left out");
                continue;
            }
            server.locale = *locale;
            if (auto infos = group.find("infos"); infos != group.end() && infos->is_array()) {
                // Elements are not filtered here: one that is not an object still adds an entry, a
                // default server with index 0 and empty texts.
                for (const auto& info : *infos)
                    server.infos.push_back(ServerInfoOf(info));
            }
            config.serverInfo.push_back(std::move(server));
        }
    }
    // An absent member is replaced by a null value, which ServerInfoOf turns into a default
    // server.
    config.devServerInfo = ServerInfoOf(document.value("devServerInfo", json()));
    config.testServerInfo = ServerInfoOf(document.value("testServerInfo", json()));
    if (auto chat = document.find("chat"); chat != document.end() && chat->is_object()) {
        config.gmNicknames = Texts(*chat, "gmNicknames");
        if (auto colors = chat->find("rankColors"); colors != chat->end() && colors->is_array()) {
            for (const auto& band : *colors) {
                // value() throws when called on something other than an object, so the type is
                // tested first. A band that is not an object gets null ranks and is left out by
                // the same test as a band without them.
                const json minRank = band.is_object() ? band.value("minRank", json()) : json();
                const json maxRank = band.is_object() ? band.value("maxRank", json()) : json();
                if (!minRank.is_number_integer() || !maxRank.is_number_integer()) {
                    engine::Log::Warning("BackendCustom: a chat rank colour without its ranks is left out");
                    continue;
                }
                // The colour text is not required: a band with valid ranks but no colorCode is
                // kept with an empty one.
                config.rankColors.push_back(
                    {minRank.get<int>(), maxRank.get<int>(), TextOf(band, "colorCode")});
            }
        }
    }
    if (auto friends = document.find("friends"); friends != document.end() && friends->is_object()) {
        config.friends.randomFriendUUID = TextOf(*friends, "randomFriendUUID");
        // The text is kept in a variable to tell two cases apart: a name that matches no currency
        // is logged, while an absent or empty one that matches nothing leaves the default without
        // a warning.
        const std::string costType = TextOf(*friends, "friendPointCostType");
        if (auto type = EnumNames::FromName<ItemType>(costType)) {
            config.friends.friendPointCostType = *type;
        } else if (!costType.empty()) {
            engine::Log::Warning("BackendCustom: the friend point currency {} is unknown; Mileage is used",
                                 costType);
        }
    }
    return config;
}

// ---- typed values

BackendCustom::Data BackendCustom::Data::From(const json& value) {
    // A field is filled only when its JSON type fits. Numbers are expected as text, so {"N": "5"}
    // gives N "5", while {"N": 5} leaves N empty.
    Data data;
    if (!value.is_object())
        return data;
    if (auto s = value.find("S"); s != value.end() && s->is_string())
        data.S = s->get<std::string>();
    if (auto n = value.find("N"); n != value.end() && n->is_string())
        data.N = n->get<std::string>();
    if (auto b = value.find("BOOL"); b != value.end() && b->is_boolean())
        data.BOOL = b->get<bool>();
    if (auto null = value.find("NULL"); null != value.end() && null->is_boolean())
        data.NULL_ = null->get<bool>();
    return data;
}

// The result does not show why it is empty: a row that is not an object, an absent member and a
// member without a typed value look the same to the caller.
BackendCustom::Data BackendCustom::Data::Member(const json& row, const char* name) {
    if (!row.is_object())
        return {};
    auto member = row.find(name);
    return member == row.end() ? Data() : From(*member);
}
