// Service state store.
#include "service/ServiceStateStore.h"

#include <charconv>

namespace service {
namespace {

// Keeps four service-wide values as text rows of one key/value table, where each getter and its
// setter share one of these keys. Setters turn the value into text for Write, and getters turn
// what Read finds back, with a default when the row is missing. Nothing is cached, so a getter
// sees what the database holds at that moment. Changing a key's text would leave the stored row
// unread.
constexpr const char* kServerStatus = "server_status";
constexpr const char* kTempNotice = "temp_notice";
constexpr const char* kLatestVersion = "latest_version";
constexpr const char* kChatServer = "chat_server";

}  // namespace

ServiceStateStore::ServiceStateStore(SqliteDatabase& db) : db_(db) {
    db_.Execute("CREATE TABLE IF NOT EXISTS service_state(key TEXT PRIMARY KEY, value TEXT NOT NULL);");
}

void ServiceStateStore::Seed(const ServiceSeed& seed) {
    // All four values are written, an empty notice too, so a notice taken out of the seed does not
    // linger in the database.
    SetServerStatus(seed.serverStatus);
    SetTempNotice(seed.tempNotice);
    SetLatestVersion(seed.version);
    SetChatOpen(seed.chatOpen);
}

int ServiceStateStore::ServerStatus() {
    std::string text = Read(kServerStatus, "0");
    int status = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), status);
    // The whole text must be a number in int's range: "12" gives 12, while "12x" stops at the x
    // and gives 0.
    return ec == std::errc() && ptr == text.data() + text.size() ? status : 0;
}

void ServiceStateStore::SetServerStatus(int status) {
    Write(kServerStatus, std::to_string(status));
}

std::string ServiceStateStore::TempNotice() {
    return Read(kTempNotice, "");
}

void ServiceStateStore::SetTempNotice(const std::string& noticeJson) {
    Write(kTempNotice, noticeJson);
}

nlohmann::json ServiceStateStore::LatestVersion() {
    auto version = nlohmann::json::parse(Read(kLatestVersion, ""), nullptr, false);
    // Text that does not parse is discarded without an exception, and a fresh ServiceSeed's
    // version answers instead.
    return version.is_discarded() ? ServiceSeed{}.version : version;
}

void ServiceStateStore::SetLatestVersion(const nlohmann::json& version) {
    Write(kLatestVersion, version.dump());
}

bool ServiceStateStore::ChatOpen() {
    return Read(kChatServer, "y") == "y";
}

void ServiceStateStore::SetChatOpen(bool open) {
    Write(kChatServer, open ? "y" : "n");
}

std::string ServiceStateStore::Read(const char* key, const std::string& fallback) {
    auto query = db_.Prepare("SELECT value FROM service_state WHERE key = ?1;");
    query.Bind(1, key);
    return query.Step() ? query.Text(0) : fallback;
}

void ServiceStateStore::Write(const char* key, const std::string& value) {
    // One statement inserts the row or overwrites it, so setters need not know whether the key
    // exists.
    db_.Prepare(
           "INSERT INTO service_state(key, value) VALUES(?1, ?2) "
           "ON CONFLICT(key) DO UPDATE SET value = excluded.value;")
        .Bind(1, key)
        .Bind(2, value)
        .Run();
}

}  // namespace service
