// Template registry, synchronous and frame-delayed loads, and instantiation.
#include "engine/Templates.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {
namespace {
// Each static call finds the current world's Templates through Current() and answers null, false
// or a finished, invalid request when there is no world. Register fills registry_. Loading builds
// nothing: it adds the key to loaded_ and looks the builder up, and Instantiate then runs that
// builder. LoadAsync answers at once for a key in loaded_; otherwise the request waits in pending_
// until AdvanceLoads runs in a later frame.
Templates* Current() {
    World* w = World::CurrentOrNull();
    if (!w)
        Log::Error("Templates used without a world");
    return w ? &w->templates() : nullptr;
}
}  // namespace

GameObject* Template::Instantiate(GameObject* parent) const {
    if (!builder_) {
        Log::Error("Template \"{}\" has no builder", key_);
        return nullptr;
    }
    GameObject* root = nullptr;
    {
        // The inner block ends the scope before the result is checked, so the caller never gets a
        // root whose build is still open.
        World::BuildScope scope;
        root = builder_(parent);
    }
    if (!root)
        Log::Error("Template \"{}\" built nothing", key_);
    return root;
}

void Templates::Register(std::string key, Template::Builder builder) {
    Templates* t = Current();
    if (!t)
        return;
    auto entry = std::make_unique<Template>(key, std::move(builder));
    // Replacing a key destroys its old Template, so a pointer that Load gave out earlier for that
    // key must not be used after this.
    t->registry_[std::move(key)] = std::move(entry);
}

bool Templates::Exists(std::string_view key) {
    Templates* t = Current();
    return t && t->Find(key);
}

bool Templates::IsLoaded(std::string_view key) {
    Templates* t = Current();
    return t && t->loaded_.count(key);
}

const Template* Templates::Find(std::string_view key) const {
    auto it = registry_.find(key);
    return it == registry_.end() ? nullptr : it->second.get();
}

const Template* Templates::LoadNow(std::string_view key) {
    // The check spares building a string for a key already present. The key is added before the
    // lookup, so one without a template counts as loaded too.
    if (!loaded_.count(key))
        loaded_.emplace(key);
    const Template* found = Find(key);
    if (!found)
        Log::Error("No template \"{}\"", key);
    return found;
}

const Template* Templates::Load(std::string_view key) {
    Templates* t = Current();
    return t ? t->LoadNow(key) : nullptr;
}

TemplateRequest Templates::LoadAsync(std::string_view key) {
    auto state = std::make_shared<AsyncState>();
    auto asset = std::make_shared<const Template*>(nullptr);
    Templates* t = Current();
    if (!t) {
        state->valid = false;
        state->Complete();
        return {state, asset};
    }
    state->requestFrame = t->world_.time().FrameCount();
    if (t->loaded_.count(key)) {
        *asset = t->LoadNow(key);
        state->valid = *asset != nullptr;
        state->Complete();
    } else {
        t->pending_.push_back({std::string(key), state, asset});
    }
    return {state, asset};
}

GameObject* Templates::Instantiate(std::string_view key, GameObject* parent) {
    const Template* t = Load(key);
    return t ? t->Instantiate(parent) : nullptr;
}

void Templates::UnloadAll() {
    if (Templates* t = Current())
        t->loaded_.clear();
}

void Templates::AdvanceLoads() {
    const int frame = world_.time().FrameCount();
    std::vector<PendingLoad> due;
    std::erase_if(pending_, [&](PendingLoad& p) {
        // A request made in frame 7 stays while the count is 7 and falls due at 8.
        if (p.state->requestFrame >= frame)
            return false;
        // Due loads leave pending_ before any of them completes, so a LoadAsync set off by a
        // completion can append to pending_ without disturbing this walk.
        due.push_back(std::move(p));
        return true;
    });
    for (auto& p : due) {
        *p.asset = LoadNow(p.key);
        // The asset and valid are written before Complete, because TemplateRequest::asset() hands
        // out the pointer as soon as the state is done.
        p.state->valid = *p.asset != nullptr;
        p.state->Complete();
    }
}

}  // namespace engine
