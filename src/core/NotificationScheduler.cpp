// The device's notification scheduler, stand-in.
#include "core/NotificationScheduler.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/FileArea.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace {

constexpr const char* kTimePattern = "yyyy-MM-ddTHH:mm:ssZ";

nlohmann::json EmptyStore() {
    return {{"nextId", 1},
            {"permission", true},
            {"channels", nlohmann::json::array()},
            {"scheduled", nlohmann::json::array()}};
}

// Channels registered in this run and not yet written, by store file. The game registers its channel at
// every start, so a registration waits for the next write of a reminder instead of costing a disk sync
// of its own.
std::map<std::filesystem::path, std::vector<nlohmann::json>>& UnwrittenChannels() {
    static std::map<std::filesystem::path, std::vector<nlohmann::json>> channels;
    return channels;
}

// The channels of a store with one channel put in (replacing one of the same id).
nlohmann::json WithChannel(const nlohmann::json& channels, const nlohmann::json& channel) {
    nlohmann::json kept = nlohmann::json::array();
    for (const auto& entry : channels) {
        if (entry.is_object() && entry.value("id", std::string()) != channel.value("id", std::string()))
            kept.push_back(entry);
    }
    kept.push_back(channel);
    return kept;
}

// A broken or missing file reads as an empty store; what it held was only scheduled reminders.
nlohmann::json ReadFileStore() {
    std::ifstream in(NotificationScheduler::File(), std::ios::binary);
    if (!in)
        return EmptyStore();
    std::stringstream text;
    text << in.rdbuf();
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object() || !json.value("scheduled", nlohmann::json()).is_array() ||
        !json.value("channels", nlohmann::json()).is_array() ||
        !json.value("nextId", nlohmann::json()).is_number_integer()) {
        engine::Log::Warning("NotificationScheduler: {} is broken; starting empty",
                             NotificationScheduler::File().string());
        return EmptyStore();
    }
    return json;
}

// The store as this run sees it: the file with the channels registered since it was written.
nlohmann::json ReadStore() {
    nlohmann::json store = ReadFileStore();
    auto unwritten = UnwrittenChannels().find(NotificationScheduler::File());
    if (unwritten != UnwrittenChannels().end()) {
        for (const auto& channel : unwritten->second)
            store["channels"] = WithChannel(store["channels"], channel);
    }
    return store;
}

// The store without its channels.
nlohmann::json Reminders(nlohmann::json store) {
    store.erase("channels");
    return store;
}

// Writes the store when its reminders or permission differ from the file's (an unchanged store costs
// no disk write; channels registered since go with it).
bool WriteStore(const nlohmann::json& store) {
    if (Reminders(store) == Reminders(ReadFileStore()))
        return true;
    std::string error;
    if (!engine::FileArea::WriteAtomic(NotificationScheduler::File(), store.dump(2) + "\n", &error)) {
        engine::Log::Warning("NotificationScheduler: cannot write {}: {}",
                             NotificationScheduler::File().string(), error);
        return false;
    }
    UnwrittenChannels().erase(NotificationScheduler::File());
    return true;
}

NotificationScheduler::Notification FromJson(const nlohmann::json& entry) {
    NotificationScheduler::Notification n;
    n.platformId = entry.value("platformId", 0);
    n.channel = entry.value("channel", std::string());
    n.title = entry.value("title", std::string());
    n.text = entry.value("text", std::string());
    n.smallIcon = entry.value("smallIcon", std::string());
    n.largeIcon = entry.value("largeIcon", std::string());
    if (auto time = engine::DateTime::ParseExact(entry.value("fireTimeUtc", std::string()), kTimePattern,
                                                 engine::DateTimeKind::Utc))
        n.fireTimeUtc = *time;
    return n;
}

}  // namespace

std::filesystem::path NotificationScheduler::File() {
    return engine::Paths::DataDir() / "notifications.json";
}

bool NotificationScheduler::HasPermission() {
    return ReadStore().value("permission", true);
}

void NotificationScheduler::RequestPermission() {
    nlohmann::json store = ReadStore();
    store["permission"] = true;
    WriteStore(store);
}

void NotificationScheduler::RegisterChannel(const Channel& channel) {
    const nlohmann::json entry = {{"id", channel.id},
                                  {"name", channel.name},
                                  {"importance", channel.importance},
                                  {"description", channel.description}};
    const nlohmann::json store = ReadStore();
    if (WithChannel(store["channels"], entry) == store["channels"])
        return;
    UnwrittenChannels()[File()].push_back(entry);
}

std::vector<NotificationScheduler::Channel> NotificationScheduler::Channels() {
    std::vector<Channel> channels;
    const nlohmann::json store = ReadStore();
    for (const auto& entry : store["channels"]) {
        if (!entry.is_object())
            continue;
        channels.push_back({entry.value("id", std::string()), entry.value("name", std::string()),
                            entry.value("importance", 3), entry.value("description", std::string())});
    }
    return channels;
}

int NotificationScheduler::Schedule(Notification notification) {
    nlohmann::json store = ReadStore();
    const int id = store["nextId"].get<int>();
    notification.platformId = id;
    store["nextId"] = id + 1;
    store["scheduled"].push_back({{"platformId", id},
                                  {"channel", notification.channel},
                                  {"title", notification.title},
                                  {"text", notification.text},
                                  {"smallIcon", notification.smallIcon},
                                  {"largeIcon", notification.largeIcon},
                                  {"fireTimeUtc", notification.fireTimeUtc.Format(kTimePattern)}});
    return WriteStore(store) ? id : 0;
}

NotificationScheduler::Status NotificationScheduler::GetStatus(int platformId) {
    const nlohmann::json store = ReadStore();
    for (const auto& entry : store["scheduled"]) {
        if (!entry.is_object() || entry.value("platformId", 0) != platformId)
            continue;
        return FromJson(entry).fireTimeUtc > engine::DateTime::UtcNow() ? Status::Scheduled
                                                                        : Status::Delivered;
    }
    return Status::Unknown;
}

void NotificationScheduler::CancelAll() {
    nlohmann::json store = ReadStore();
    store["scheduled"] = nlohmann::json::array();
    WriteStore(store);
}

std::vector<NotificationScheduler::Notification> NotificationScheduler::Pending() {
    std::vector<Notification> list;
    const nlohmann::json store = ReadStore();
    for (const auto& entry : store["scheduled"]) {
        if (entry.is_object())
            list.push_back(FromJson(entry));
    }
    return list;
}
