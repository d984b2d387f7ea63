// The description files of a content folder (pictures in content/art, sounds in content/audio): each
// JSON file read in name order, the folders of names a file covers, and a book read again only when
// the content folder changes.
#pragma once

#include "engine/Paths.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DescriptionFiles {
public:
    // Calls back with each JSON file of the folder by name order (files named skip left out); a file that
    // is not valid JSON is logged, as what it describes, and left out.
    static void ForEach(const std::filesystem::path& folder, std::string_view what,
                        const std::function<void(const nlohmann::json&, const std::string& fileName)>& add,
                        std::string_view skip = {});
    // The name prefixes of a file ("folders"), [""] when it gives none.
    static std::vector<std::string> Folders(const nlohmann::json& document);

    // The book of the current content folder, loaded on first use and again after the folder changes.
    template <typename Book>
    static const Book& Current(Book (*load)(const std::filesystem::path&)) {
        static std::filesystem::path loadedFrom;
        static Book book;
        static bool loaded = false;
        if (!loaded || loadedFrom != Paths::ContentDir()) {
            loadedFrom = Paths::ContentDir();
            book = load(loadedFrom);
            loaded = true;
        }
        return book;
    }
};

}  // namespace engine
