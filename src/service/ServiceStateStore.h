// What the operator controls and every process sharing the database must see alike: the server
// status, the temporary notice, the latest app version and whether the chat server is open. Written
// from the content seed at each start, changed by the operator controls.
#pragma once

#include "service/ServiceSeed.h"
#include "service/SqliteDatabase.h"

#include <nlohmann/json.hpp>

#include <string>

namespace service {

class ServiceStateStore {
public:
    explicit ServiceStateStore(SqliteDatabase& db);

    // Writes the seed's values over the stored ones (runs inside the caller's write transaction).
    void Seed(const ServiceSeed& seed);

    int ServerStatus();
    void SetServerStatus(int status);
    // The notice's JSON text, "" for none.
    std::string TempNotice();
    void SetTempNotice(const std::string& noticeJson);
    nlohmann::json LatestVersion();
    void SetLatestVersion(const nlohmann::json& version);
    bool ChatOpen();
    void SetChatOpen(bool open);

private:
    std::string Read(const char* key, const std::string& fallback);
    void Write(const char* key, const std::string& value);

    SqliteDatabase& db_;
};

}  // namespace service
