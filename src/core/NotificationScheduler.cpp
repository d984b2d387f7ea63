// The device's notification scheduler, stand-in.
#include "core/NotificationScheduler.h"

#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/FileArea.h"
#include "engine/JsonFile.h"
#include "engine/JsonMembers.h"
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

// The members of one entry of a list of the file.
engine::JsonMembers EntryMembers(const nlohmann::json& entry, const char* list) {
    return engine::JsonMembers(entry, NotificationScheduler::File().filename().string() + " " + list);
}

// The channels of a store with one channel put in (replacing one of the same id).
nlohmann::json WithChannel(const nlohmann::json& channels, const nlohmann::json& channel) {
    nlohmann::json kept = nlohmann::json::array();
    const std::string id = channel.value("id", std::string());
    for (const auto& entry : channels) {
        if (entry.is_object() && EntryMembers(entry, "channels").String("id") != id)
            kept.push_back(entry);
    }
    kept.push_back(channel);
    return kept;
}

// The store of the file with every member of the type the scheduler reads: a member of another type
// reads as its default, so a damaged file is rewritten whole by the next change.
nlohmann::json ReadFileStore() {
    const std::optional<nlohmann::json> file =
        engine::JsonFile::ReadOwnedObject(NotificationScheduler::File());
    nlohmann::json store = EmptyStore();
    if (!file)
        return store;
    const engine::JsonMembers members(*file, NotificationScheduler::File().filename().string());
    store["nextId"] = members.Int64("nextId", 1);
    store["permission"] = members.Bool("permission", true);
    store["channels"] = members.Array("channels");
    store["scheduled"] = members.Array("scheduled");
    return store;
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
    const engine::JsonMembers members = EntryMembers(entry, "scheduled");
    NotificationScheduler::Notification n;
    n.platformId = members.Int("platformId", 0);
    n.channel = members.String("channel");
    n.title = members.String("title");
    n.text = members.String("text");
    n.smallIcon = members.String("smallIcon");
    n.largeIcon = members.String("largeIcon");
    if (auto time = engine::DateTime::ParseExact(members.String("fireTimeUtc"), kTimePattern,
                                                 engine::DateTimeKind::Utc))
        n.fireTimeUtc = *time;
    return n;
}

}  // namespace

std::filesystem::path NotificationScheduler::File() {
    return engine::Paths::DataDir() / "notifications.json";
}

bool NotificationScheduler::HasPermission() {
    return ReadStore()["permission"].get<bool>();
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
        const engine::JsonMembers members = EntryMembers(entry, "channels");
        channels.push_back({members.String("id"), members.String("name"), members.Int("importance", 3),
                            members.String("description")});
    }
    return channels;
}

int NotificationScheduler::Schedule(Notification notification) {
    nlohmann::json store = ReadStore();
    // Platform ids are ints: an id out of their range (a damaged or very old store) starts again at 1,
    // and the id after the largest is 1 again.
    const std::int64_t next = store["nextId"].get<std::int64_t>();
    const int id = next >= 1 && next <= std::numeric_limits<int>::max() ? static_cast<int>(next) : 1;
    if (id != next)
        engine::Log::Warning("NotificationScheduler: the next id {} is out of range; ids start again at 1",
                             next);
    notification.platformId = id;
    store["nextId"] = id == std::numeric_limits<int>::max() ? 1 : id + 1;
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
        if (!entry.is_object())
            continue;
        const Notification notification = FromJson(entry);
        if (notification.platformId != platformId)
            continue;
        return notification.fireTimeUtc > engine::DateTime::UtcNow() ? Status::Scheduled : Status::Delivered;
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
