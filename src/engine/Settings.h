// Stored settings: ints, floats and texts by key, kept in settings.json in the data folder. Every change
// is written at once (atomically), so a crash never loses or corrupts what was stored.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    // The value under the key, or the default when the key is missing or holds another type.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    // Stores the value under the key with its type (replacing a value of any type) and saves. A float
    // that is not finite cannot be stored and is refused with a log line.
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the store now; false (with a log line) when the file could not be written, in which case
    // the old file stays as it was and the next change or Save tries again.
    static bool Save();
    // Forgets the store in memory and reads the file again (from the data folder as it is now).
    static void Reload();
    // <data folder>/settings.json.
    static std::filesystem::path FilePath();
};

}  // namespace engine
