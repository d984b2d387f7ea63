// Stored settings: ints, floats and texts by key, kept in settings.json in the data folder. A change marks
// the store changed; the world writes it (atomically, so a crash never corrupts what was stored) once at
// the end of the frame, however many changes the frame made, and at once when the game pauses or quits
// or when Save is called.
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

    // Stores the value under the key with its type (replacing a value of any type); it is written with
    // the next save. A float that is not finite cannot be stored and is refused with a log line.
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the store now when it changed since it was last written (true when there is nothing to
    // write); false (with a log line) when the file could not be written, in which case the old file
    // stays as it was and the next save tries again.
    static bool Save();
    // The end of a frame: the same as Save (one write for all of the frame's changes).
    static void SaveIfChanged() { Save(); }
    // Whether there are changes not yet written.
    static bool HasUnsavedChanges();
    // Forgets the store in memory, unsaved changes included, and reads the file again (from the data
    // folder as it is now).
    static void Reload();
    // <data folder>/settings.json.
    static std::filesystem::path FilePath();
};

}  // namespace engine
