// Service seed files.
#include "service/ServiceSeed.h"

#include "engine/Log.h"
#include "service/SecureFile.h"

#include <optional>

namespace service {
namespace {

using nlohmann::json;

// Builds the service's starting values from seven JSON files in one folder, each read on its own
// so that a bad one does not stop the others. Load passes each file through this function, which
// gives an object or nothing, and the readers below add what they find to one ServiceSeed. Values
// of the wrong type are passed over, entry by entry where the file holds a list.
std::optional<json> ReadJson(const std::filesystem::path& file) {
    try {
        auto text = SecureFile::Read(file);
        if (!text)
            return std::nullopt;
        // With exceptions turned off, broken text gives a discarded value, which is no object
        // either, so it ends in the same log line as a file holding an array.
        json parsed = json::parse(*text, nullptr, false);
        if (parsed.is_object())
            return parsed;
        engine::Log::Error("ServiceSeed: {} is not a JSON object", file.filename().string());
    } catch (const std::exception& e) {
        engine::Log::Error("ServiceSeed: {}", e.what());
    }
    return std::nullopt;
}

void ReadTables(const json& seed, ServiceSeed& out) {
    if (auto tables = seed.find("tables"); tables != seed.end() && tables->is_array()) {
        for (const auto& table : *tables) {
            if (!table.is_object() || !table.contains("tableName") || !table["tableName"].is_string())
                continue;
            // The key must stay spelled this way to match the seed files; without it the table is
            // still listed, with an empty explanation.
            auto explain = table.find("tableExplaination");
            out.playerTables.push_back(
                {table["tableName"].get<std::string>(),
                 explain != table.end() && explain->is_string() ? explain->get<std::string>() : ""});
        }
    }
    if (auto columns = seed.find("publicColumns"); columns != seed.end() && columns->is_object()) {
        for (auto it = columns->begin(); it != columns->end(); ++it) {
            if (!it->is_array())
                continue;
            for (const auto& column : *it) {
                // The table's entry in the map is made by the first string column, so {"a": ["x",
                // 3], "b": []} gives a with x and no entry for b.
                if (column.is_string())
                    out.publicColumns[it.key()].push_back(column.get<std::string>());
            }
        }
    }
}

// A missing member and one of another type both read as empty text, so callers need only one test.
// A value that is no object finds nothing and reads as empty too.
std::string Text(const json& value, const char* member) {
    auto it = value.find(member);
    return it != value.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void ReadRandomTables(const json& seed, ServiceSeed& out) {
    auto rows = seed.find("rows");
    if (rows == seed.end() || !rows->is_array())
        return;
    for (const auto& row : *rows) {
        if (!row.is_object() || Text(row, "uuid").empty())
            continue;
        auto type = row.find("randomType");
        // A missing type, or one written as text such as "2", is stored as 0 and the row is kept.
        int randomType = type != row.end() && type->is_number_integer() ? type->get<int>() : 0;
        out.randomTables.push_back({Text(row, "title"), Text(row, "uuid"), randomType});
    }
}

void ReadChatChannels(const json& seed, ServiceSeed& out) {
    // Only an exact "n" closes the chat. This is set before the list is looked at, so it also
    // holds for a file without channels.
    out.chatOpen = Text(seed, "chatServer") != "n";
    auto channels = seed.find("channels");
    if (channels == seed.end() || !channels->is_array())
        return;
    for (const auto& channel : *channels) {
        auto port = channel.is_object() ? channel.find("serverPort") : channel.end();
        // The range is tested on the wide value, before it is narrowed to 16 bits: 65536 would
        // otherwise turn into port 0. Negative and fractional numbers are not unsigned and are
        // skipped as well.
        if (Text(channel, "inDate").empty() || port == channel.end() || !port->is_number_unsigned() ||
            port->get<std::uint64_t>() > 65535) {
            engine::Log::Warning("ServiceSeed: a chat channel without an inDate or a port is skipped");
            continue;
        }
        out.chatChannels.push_back({Text(channel, "groupName"), Text(channel, "alias"),
                                    Text(channel, "serverAddress"), port->get<std::uint16_t>(),
                                    Text(channel, "inDate")});
    }
}

}  // namespace

ServiceSeed ServiceSeed::Load(const std::filesystem::path& serviceDir) {
    ServiceSeed seed;
    if (auto status = ReadJson(serviceDir / "server_status.json")) {
        auto value = status->find("serverStatus");
        if (value != status->end() && value->is_number_integer())
            seed.serverStatus = value->get<int>();
    }
    // The file's object replaces the default as a whole, so a member it leaves out is not filled
    // in from the default.
    if (auto version = ReadJson(serviceDir / "version.json"))
        seed.version = *version;
    if (auto notice = ReadJson(serviceDir / "temp_notice.json"))
        seed.tempNotice = notice->dump();
    if (auto tables = ReadJson(serviceDir / "player_tables.json"))
        ReadTables(*tables, seed);
    if (auto mail = ReadJson(serviceDir / "admin_mail.json"))
        seed.mail = *mail;
    if (auto tables = ReadJson(serviceDir / "random_tables.json"))
        ReadRandomTables(*tables, seed);
    if (auto channels = ReadJson(serviceDir / "chat_channels.json"))
        ReadChatChannels(*channels, seed);
    return seed;
}

}  // namespace service
