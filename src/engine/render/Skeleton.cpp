// Skins of the posed skeleton.
#include "engine/render/Skeleton.h"

#include "engine/Log.h"

namespace engine {

// Holds an asset and an own copy of the current skin. A null asset is replaced by a built-in one,
// so data() can dereference without a check.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    if (!data_)
        data_ = SkeletonData::FromJsonText(R"({"skins":["default"]})", "empty");
    if (const Skin* s = data_->defaultSkin())
        skin_ = *s;
}

const std::string& Skeleton::skinName() const {
    // The function returns a reference, so the empty name needs static lifetime.
    static const std::string none;
    return skin_ ? skin_->name() : none;
}

bool Skeleton::SetSkin(std::string_view name) {
    // An unknown name leaves the current skin in place.
    const Skin* s = data_->FindSkin(name);
    if (!s) {
        Log::Warning("Skeleton {}: no skin \"{}\"", data_->name(), name);
        return false;
    }
    skin_ = *s;
    return true;
}

void Skeleton::SetSkin(const Skin& skin) {
    skin_ = skin;
}

}  // namespace engine
