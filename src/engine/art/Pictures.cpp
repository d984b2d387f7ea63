// The picture cache.
#include "engine/art/Pictures.h"

#include "engine/Log.h"
#include "engine/Paths.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {

namespace {

// Serves painted pictures by sprite name from one process-wide cache. A request rounds its size,
// builds a text key from everything that tells two images apart, and paints only when that key is
// absent. Access goes through TheCache, which refreshes the book pointer and drops the images when
// the content folder changes. Images are handed out as shared pointers, so one still held by a
// caller outlives a clear. The noted panel names live beside the images but are cleared
// separately.
struct Cache {
    const PictureBook* book = nullptr;
    std::filesystem::path contentDir;  // the folder the painted pictures came from
    std::unordered_map<std::string, std::shared_ptr<const PixelImage>> images;
    std::set<std::string> panels;
};

Cache& TheCache() {
    static Cache cache;
    const PictureBook& book = PictureBook::Current();
    // Taken anew on each call, so lookups follow whichever book is current.
    cache.book = &book;
    if (cache.contentDir != Paths::ContentDir()) {
        cache.contentDir = Paths::ContentDir();
        cache.images.clear();
    }
    return cache;
}

// The separators keep neighbouring numbers apart: stars 1 with variant 12 gives "1|12", stars 11
// with variant 2 gives "11|2".
std::string Key(std::string_view name, int w, int h, const PictureOverlay& o, int variant, bool silhouette) {
    std::string key(name);
    key += '|' + std::to_string(w) + 'x' + std::to_string(h) + '|' + std::to_string(o.stars) +
           (o.crown ? "c" : "") + '|' + std::to_string(variant) + (silhouette ? "|s" : "");
    // Channels are cut to whole steps of 1/255, so 0.5 becomes 127; without a ring nothing is
    // appended.
    if (o.ring)
        key += '|' + std::to_string(static_cast<int>(o.ring->r * 255)) + ',' +
               std::to_string(static_cast<int>(o.ring->g * 255)) + ',' +
               std::to_string(static_cast<int>(o.ring->b * 255));
    return key;
}

std::shared_ptr<const PixelImage> Painted(std::string_view name, float width, float height,
                                          const PictureOverlay& overlay, int variant, bool silhouette) {
    Cache& cache = TheCache();
    const PictureDescription* description = cache.book->Find(name);
    if (!description)
        return nullptr;
    // Rounding comes before the key, so nearby sizes share one entry.
    const int w = Pictures::PaintedSize(width), h = Pictures::PaintedSize(height);
    const std::string key = Key(name, w, h, overlay, variant, silhouette);
    if (auto it = cache.images.find(key); it != cache.images.end())
        return it->second;
    PixelImage image = PicturePainter::Paint(*description, w, h, overlay, variant, cache.book->palette());
    if (silhouette)
        image = PicturePainter::Silhouette(image);
    auto stored = std::make_shared<const PixelImage>(std::move(image));
    cache.images.emplace(key, stored);
    return stored;
}

}  // namespace

int Pictures::PaintedSize(float pixels) {
    // The clamp turns zero or negative sizes into 4 and caps large ones at 1024.
    const int p = std::clamp(static_cast<int>(std::ceil(pixels)), 4, 1024);
    const int step = p <= 32 ? 4 : p <= 128 ? 8 : p <= 256 ? 16 : 32;
    // Rounds up to a multiple of the step: 33.2 becomes 34, takes step 8 and gives 40; 130 takes
    // step 16 and gives 144.
    return (p + step - 1) / step * step;
}

std::shared_ptr<const PixelImage> Pictures::Get(std::string_view name, float width, float height,
                                                const PictureOverlay& overlay, int variant) {
    return Painted(name, width, height, overlay, variant, false);
}

std::shared_ptr<const PixelImage> Pictures::Silhouette(std::string_view name, float width, float height,
                                                       const PictureOverlay& overlay) {
    return Painted(name, width, height, overlay, 0, true);
}

const PictureDescription* Pictures::Find(std::string_view name) {
    return TheCache().book->Find(name);
}

const PixelImage& Pictures::SoftDot() {
    static const PixelImage dot = PicturePainter::SoftDot(32);
    return dot;
}

int Pictures::PaintAll(int size) {
    int count = 0;
    // Names whose picture is already cached count too, since Get returns it without painting.
    for (const std::string& name : TheCache().book->Names())
        if (Get(name, static_cast<float>(size), static_cast<float>(size)))
            ++count;
    return count;
}

void Pictures::Clear() {
    TheCache().images.clear();
}

std::size_t Pictures::paintedCount() {
    return TheCache().images.size();
}

void Pictures::NotePanel(std::string_view name) {
    // The insert succeeds only for a name not yet in the set, so each is logged once until
    // ClearPanelNames.
    if (TheCache().panels.emplace(name).second)
        Log::Info("Pictures: \"{}\" has no picture file and no description; it draws as a named panel", name);
}

const std::set<std::string>& Pictures::panelNames() {
    return TheCache().panels;
}

void Pictures::ClearPanelNames() {
    TheCache().panels.clear();
}

}  // namespace engine
