// Reading the description files and finding a name's description.
#include "engine/art/PictureBook.h"

#include "engine/DescriptionFiles.h"
#include "engine/Log.h"

#include <algorithm>

namespace engine {

namespace {

// The entry with its "like" chain and the file's defaults under it; null when the chain is broken.
std::optional<nlohmann::json> Resolve(const nlohmann::json& entries, const nlohmann::json& defaults,
                                      const nlohmann::json& entry, std::string& error, int depth = 0) {
    if (!entry.is_object()) {
        error = "not an object";
        return std::nullopt;
    }
    // The defaults matter here for an entry without "like"; with one, the resolved base replaces
    // them, as it already has them underneath.
    nlohmann::json merged = defaults.is_object() ? defaults : nlohmann::json::object();
    if (const auto like = entry.find("like"); like != entry.end()) {
        const std::string base = like->is_string() ? like->get<std::string>() : std::string();
        // The depth limit turns a loop of "like" links into an error instead of endless recursion.
        // Nine links in a row are followed and a tenth fails.
        if (depth > 8 || !entries.contains(base)) {
            error = "like: no picture \"" + base + "\" in this file";
            return std::nullopt;
        }
        auto resolved = Resolve(entries, defaults, entries[base], error, depth + 1);
        if (!resolved)
            return std::nullopt;
        merged = std::move(*resolved);
    }
    // The entry wins field by field over what it inherits, and a null in it removes the inherited
    // field, as a JSON merge patch does. The link itself is dropped because it has done its work.
    merged.merge_patch(entry);
    merged.erase("like");
    return merged;
}

}  // namespace

// May be called for several files in turn. A later exact name replaces an earlier one, while
// prefixes pile up. A document that is not an object counts as one broken description.
int PictureBook::AddFile(const nlohmann::json& document, std::string_view fileName, const Palette& palette) {
    if (!document.is_object()) {
        Log::Warning("Pictures: {} is not a JSON object", fileName);
        return 1;
    }
    const std::vector<std::string> folders = DescriptionFiles::Folders(document);
    const nlohmann::json defaults = document.value("defaults", nlohmann::json::object());
    int broken = 0;
    for (const char* section : {"pictures", "patterns"}) {
        const nlohmann::json entries = document.value(section, nlohmann::json::object());
        // A pattern's "like" is also looked up among the pictures, so one pattern cannot start
        // from another.
        const nlohmann::json pictures = document.value("pictures", nlohmann::json::object());
        for (const auto& [name, entry] : entries.items()) {
            std::string error;
            std::optional<PictureDescription> description;
            if (auto resolved = Resolve(pictures, defaults, entry, error))
                description = PictureDescription::FromJson(*resolved, palette, error);
            if (!description) {
                Log::Warning("Pictures: {}: \"{}\" is broken ({}); it draws as a named panel", fileName, name,
                             error);
                // Counted once per entry, however many folders it would have joined; the rest of
                // the file is still read.
                ++broken;
                continue;
            }
            // Each folder gets its own copy: folders "A/" and "B/" with the name "x" give "A/x"
            // and "B/x".
            for (const std::string& folder : folders) {
                if (std::string_view(section) == "pictures")
                    exact_.insert_or_assign(folder + name, *description);
                else
                    prefixes_.emplace_back(folder + name, *description);
            }
        }
    }
    // Find takes the first prefix that fits, so this order makes the longest one win: "Unit/Hero"
    // comes before "Unit/". Being stable, the sort lets the one added first win among equal
    // prefixes.
    std::stable_sort(prefixes_.begin(), prefixes_.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    return broken;
}

// The pointer leads into the book's own storage, so it must not outlive the book or be kept across
// AddFile, which may move the prefixes.
const PictureDescription* PictureBook::Find(std::string_view name) const {
    if (name.empty())
        return nullptr;
    if (auto it = exact_.find(name); it != exact_.end())
        return &it->second;
    // substr stops at the end of the name, so a name shorter than the prefix just compares
    // unequal.
    for (const auto& [prefix, description] : prefixes_)
        if (name.substr(0, prefix.size()) == prefix)
            return &description;
    return nullptr;
}

std::vector<std::string> PictureBook::Names() const {
    std::vector<std::string> names;
    names.reserve(exact_.size());
    for (const auto& [name, _] : exact_)
        names.push_back(name);
    return names;
}

PictureBook PictureBook::Load(const std::filesystem::path& contentDir) {
    PictureBook book;
    // Must come before the files are added: colour names become plain colours while a description
    // is parsed, and a later palette would not reach them.
    book.palette_ = Palette::Load(contentDir);
    DescriptionFiles::ForEach(
        contentDir / "art", "Pictures",
        [&book](const nlohmann::json& document, const std::string& file) {
            book.AddFile(document, file, book.palette_);
        },
        "palette.json");
    return book;
}

const PictureBook& PictureBook::Current() {
    return DescriptionFiles::Current<PictureBook>(&PictureBook::Load);
}

}  // namespace engine
