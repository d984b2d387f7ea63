// The device's notification scheduler, stand-in.
#include "core/NotificationScheduler.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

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

// A broken or missing file reads as an empty store; what it held was only scheduled reminders.
nlohmann::json ReadStore() {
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

bool WriteStore(const nlohmann::json& store) {
    std::string error;
    if (!engine::FileArea::WriteAtomic(NotificationScheduler::File(), store.dump(2) + "\n", &error)) {
        engine::Log::Warning("NotificationScheduler: cannot write {}: {}",
                             NotificationScheduler::File().string(), error);
        return false;
    }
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
    nlohmann::json store = ReadStore();
    nlohmann::json kept = nlohmann::json::array();
    for (const auto& entry : store["channels"]) {
        if (entry.is_object() && entry.value("id", std::string()) != channel.id)
            kept.push_back(entry);
    }
    kept.push_back({{"id", channel.id},
                    {"name", channel.name},
                    {"importance", channel.importance},
                    {"description", channel.description}});
    store["channels"] = std::move(kept);
    WriteStore(store);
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
