// The private file area: a folder under the data folder where the game keeps its own files, reached
// only by relative paths that stay inside it, and written atomically.
#pragma once

#include "engine/DateTime.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FileArea {
public:
    // <data folder>/files (follows Paths::SetDataDir).
    static std::filesystem::path Root();

    // A relative path that cannot leave the area: not empty, no leading '/', no backslash, no control
    // character, no empty, "." or ".." part.
    static bool IsSafeRelativePath(std::string_view relative);
    // The full path of a safe relative path; none, with a log line, for any other.
    static std::optional<std::filesystem::path> Resolve(std::string_view relative);

    // Writes the whole text, replacing the file in one step and creating its folders. On failure the old
    // file is left as it was, the answer is false and `error` (when given) says why.
    static bool WriteText(std::string_view relative, std::string_view text, std::string* error = nullptr);
    // The whole file; none when it is missing, unreadable or the path is refused.
    static std::optional<std::string> ReadText(std::string_view relative, std::string* error = nullptr);
    // Deletes a file: false when it is missing (`error` left empty) or cannot be deleted (`error` set).
    static bool Delete(std::string_view relative, std::string* error = nullptr);
    // A regular file exists at the path.
    static bool Exists(std::string_view relative);
    // The file's last-write time as UTC, or none.
    static std::optional<DateTime> LastWriteTimeUtc(std::string_view relative);
    // Sets the file's last-write time; a value of kind Local is converted to UTC first.
    static bool SetLastWriteTime(std::string_view relative, DateTime time);

    // How far a write waits for the disk: the file's data is always flushed before the rename, so a
    // crash or a power loss leaves either the old file or the new one; Durable also syncs the folder,
    // so that after a power loss it is surely the new one (one more sync).
    enum class Sync { Durable, Atomic };
    // Writes data to any path atomically: a temporary file in the same folder, flushed to the disk, then
    // renamed over the target. Creates the folder.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view data,
                            std::string* error = nullptr, Sync sync = Sync::Durable);
    // Deletes the temporary files a write killed before its rename left behind (<name>.tmp.XXXXXX) in
    // the folder and the folders under it; one written in the last minute may belong to a write still
    // running (another copy of the game) and is kept. Answers how many were deleted.
    static int RemoveLeftoverTemporaries(const std::filesystem::path& folder);
    // Whether a file name is one of those temporary names.
    static bool IsTemporaryName(std::string_view fileName);
};

}  // namespace engine
