// Template descriptions read from content folders.
#include "battle/units/TemplateDescriptions.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

#include "data/tables/ResourceName.h"
#include "engine/JsonFile.h"
#include "engine/Log.h"

namespace TemplateDescriptions {

// Gathers the folder's JSON files first, then parses them and hands them over one at a time in
// sorted path order, so results do not depend on how the file system lists them. ForEachFile
// checks only that a file parses; the name is checked separately through CheckedName.
void ForEachFile(const std::filesystem::path& folder, std::string_view kind,
                 const std::function<void(const std::filesystem::path&, const nlohmann::json&)>& read) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code argument, a folder that cannot be opened gives an empty range instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string error;
        const std::optional<nlohmann::json> description = engine::JsonFile::Read(file, &error);
        if (!description) {
            engine::Log::Error("Broken {} file {}: {}", kind, file.string(), error);
            continue;
        }
        read(file, *description);
    }
}

std::optional<std::string> CheckedName(const nlohmann::json& description, std::string_view kind) {
    // The order matters: the const index below it may be used only on an object that has the key.
    if (!description.is_object() || !description.contains("name") || !description["name"].is_string()) {
        engine::Log::Error("{} description without a name", kind);
        return std::nullopt;
    }
    std::string name = description["name"].get<std::string>();
    if (!ResourceName::IsSafe(name)) {
        engine::Log::Error("{} name refused: {}", kind, name);
        return std::nullopt;
    }
    return name;
}

}  // namespace TemplateDescriptions
