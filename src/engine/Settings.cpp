// The settings store: one JSON object in memory, loaded on first use and written when it changed.
#include "engine/Settings.h"

#include "engine/FileArea.h"
#include "engine/JsonFile.h"
#include "engine/Log.h"
#include "engine/Paths.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <mutex>
#include <optional>

namespace engine {
namespace {

using Json = nlohmann::json;

struct Store {
    std::mutex mutex;
    std::optional<Json> values;  // none until loaded
    bool changed = false;        // values differ from what was last written
};

Store& TheStore() {
    static Store store;
    return store;
}

// A broken file reads as empty and is kept aside, so the player's data is not lost when the store is
// next saved.
Json LoadFile(const std::filesystem::path& path) {
    return JsonFile::ReadOwnedObject(path).value_or(Json::object());
}

Json& Values(Store& store) {
    if (!store.values)
        store.values = LoadFile(Settings::FilePath());
    return *store.values;
}

bool SaveLocked(Store& store) {
    if (!store.changed)
        return true;
    // Compact: an indented file grows with the square of its nesting.
    std::string text = Values(store).dump(-1, ' ', false, Json::error_handler_t::replace);
    std::string error;
    // Atomic is enough: after a power loss the file holds the last or the one before, never a part.
    if (FileArea::WriteAtomic(Settings::FilePath(), text + "\n", &error, FileArea::Sync::Atomic)) {
        store.changed = false;
        return true;
    }
    Log::Error("Could not save the settings to {}: {}", Settings::FilePath().string(), error);
    return false;
}

template <typename T>
void Put(std::string_view key, T value) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    Json& slot = Values(store)[std::string(key)];
    Json stored(value);
    // The same value again changes nothing; a whole float and an int of that value differ.
    if (slot == stored && slot.is_number_float() == stored.is_number_float())
        return;
    slot = std::move(stored);
    store.changed = true;
}

const Json* Find(Store& store, std::string_view key) {
    Json& values = Values(store);
    auto it = values.find(std::string(key));
    return it == values.end() ? nullptr : &*it;
}

}  // namespace

std::filesystem::path Settings::FilePath() {
    return Paths::DataDir() / "settings.json";
}

int Settings::GetInt(std::string_view key, int defaultValue) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    const Json* value = Find(store, key);
    if (!value || !value->is_number_integer())
        return defaultValue;
    if (value->is_number_unsigned()) {
        auto v = value->get<uint64_t>();
        return v <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(v)
                                                                           : defaultValue;
    }
    auto v = value->get<int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max() ? static_cast<int>(v)
                                                                                        : defaultValue;
}

float Settings::GetFloat(std::string_view key, float defaultValue) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    const Json* value = Find(store, key);
    if (!value || !value->is_number_float())
        return defaultValue;
    return static_cast<float>(value->get<double>());
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    const Json* value = Find(store, key);
    if (!value || !value->is_string())
        return std::string(defaultValue);
    return value->get<std::string>();
}

void Settings::SetInt(std::string_view key, int value) {
    Put(key, value);
}

void Settings::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("The setting {} cannot store the value {}", key, value);
        return;
    }
    // Widened exactly, so the float reads back bit for bit.
    Put(key, static_cast<double>(value));
}

void Settings::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

bool Settings::HasKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return Find(store, key) != nullptr;
}

void Settings::DeleteKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (Values(store).erase(std::string(key)) > 0)
        store.changed = true;
}

void Settings::DeleteAll() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.values = Json::object();
    store.changed = true;
}

bool Settings::Save() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return SaveLocked(store);
}

bool Settings::HasUnsavedChanges() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.changed;
}

void Settings::Reload() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.values.reset();
    store.changed = false;
    Values(store);
}

}  // namespace engine
