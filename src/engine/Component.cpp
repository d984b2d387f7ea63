// Component: enable state, look-ups through its object, and its routines.
#include "engine/Component.h"

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

// Connects a component to its object and world, either of which may be absent. Enable changes and
// routines are passed on to the world, while look-ups go through the object.
Component::~Component() = default;

RectTransform* Component::rectTransform() const {
    return gameObject_ ? gameObject_->rectTransform() : nullptr;
}

const std::string& Component::name() const {
    static const std::string kNone;
    return gameObject_ ? gameObject_->name() : kNone;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    // Stored before the refresh, so the world sees the new value.
    enabled_ = enabled;
    if (world_)
        world_->RefreshComponent(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroying_ && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The world is tested first, so the object is not read for a component outside one. The
    // enabled flag is not tested: a disabled component on an active object can start routines.
    if (!world_ || destroying_ || !gameObject_->activeInHierarchy()) {
        Log::Warning("Routine not started: \"{}\" is inactive", name());
        return {};
    }
    return world_->routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (world_)
        world_->routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (world_)
        world_->routines().StopAll(this);
}

}  // namespace engine
