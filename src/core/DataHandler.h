// The local file store: small text files in the folder "data" of the private file area (the battle
// resume file "LastBattleData"), written atomically so a crash never leaves a truncated file.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/DateTime.h"
#include "engine/Routine.h"

class DataHandler {
public:
    // The folder "data" of the private file area.
    static std::filesystem::path Folder();

    // Writes the whole text (UTF-8, no byte-order mark) under a plain file name, replacing the file
    // in one step; a failure, or a name that is not a plain file name, is logged and swallowed.
    static void SaveData(std::string_view text, std::string_view fileName);
    // The same, giving the file the last-write time `lastWrite`, read as UTC (the current time above).
    static void SaveData(std::string_view text, std::string_view fileName, engine::DateTime lastWrite);

    // The whole text of the file, or none when the folder, the file or a valid name is missing.
    static std::optional<std::string> ReadData(std::string_view fileName);

    // Hands the file's text to the callback (none when it is missing), then ends one frame later; a
    // missing file is answered at once.
    static engine::Routine LoadData(std::string fileName,
                                    std::function<void(std::optional<std::string>)> callback);

    // Deletes the file: false when it is missing (nothing logged) or the deletion fails (logged).
    static bool DeleteData(std::string_view fileName);

    // Renames a file of the folder, replacing the target in one step: false when the file is missing,
    // a name is not a plain file name or the rename fails (logged).
    static bool MoveData(std::string_view fileName, std::string_view newName);

    // A plain file name: not empty, no path separator, not "." or "..".
    static bool IsPlainFileName(std::string_view fileName);
};
