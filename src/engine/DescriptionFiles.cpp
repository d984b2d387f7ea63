// Reading description files.
#include "engine/DescriptionFiles.h"

#include "engine/Log.h"

#include <algorithm>
#include <fstream>

namespace engine {

// Turns a folder of JSON descriptions into a series of callbacks, one for each document that
// parses, and reads from such a document the folder prefixes it covers. ForEach gathers and sorts
// the paths before it opens a file, so the callback order does not depend on the directory
// listing.
void DescriptionFiles::ForEach(const std::filesystem::path& folder, std::string_view what,
                               const std::function<void(const nlohmann::json&, const std::string&)>& add,
                               std::string_view skip) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // With an error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json" && entry.path().filename() != skip)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
        if (document.is_discarded()) {
            Log::Warning("{}: {} is not valid JSON; what it describes is left out", what, file.string());
            continue;
        }
        add(document, file.filename().string());
    }
}

std::vector<std::string> DescriptionFiles::Folders(const nlohmann::json& document) {
    std::vector<std::string> folders;
    const nlohmann::json list =
        document.is_object() ? document.value("folders", nlohmann::json::array()) : nlohmann::json::array();
    // Entries that are not strings are dropped: ["a", 3] gives just "a".
    for (const auto& f : list)
        if (f.is_string())
            folders.push_back(f.get<std::string>());
    if (folders.empty())
        folders.push_back("");
    return folders;
}

}  // namespace engine
