// Every picture description of content/art, by sprite name: one JSON file per folder of names, with
// exact names and name prefixes. Read once; a broken description is logged with its name and left out,
// so that name draws as its named panel.
#pragma once

#include "engine/art/Palette.h"
#include "engine/art/PictureDescription.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PictureBook {
public:
    // The book of the content folder (read on first use, again after the content folder changes).
    static const PictureBook& Current();
    // Reads every description file of <contentDir>/art (palette.json is the palette).
    static PictureBook Load(const std::filesystem::path& contentDir);
    // Adds the descriptions of one file's JSON:
    //   {"folders": [prefix, ...], "defaults": {...}, "pictures": {name: {...}}, "patterns": {prefix: {...}}}
    // An entry may start from another of the same file with "like": name. Answers how many were broken.
    int AddFile(const nlohmann::json& document, std::string_view fileName, const Palette& palette);

    // The description of a sprite name: the exact name, else the longest matching prefix; null for none.
    const PictureDescription* Find(std::string_view name) const;
    // Every exact name described (for checks and for drawing them all once).
    std::vector<std::string> Names() const;
    const Palette& palette() const { return palette_; }
    std::size_t size() const { return exact_.size() + prefixes_.size(); }

private:
    Palette palette_;
    std::map<std::string, PictureDescription, std::less<>> exact_;
    std::vector<std::pair<std::string, PictureDescription>> prefixes_;  // longest first
};

}  // namespace engine
