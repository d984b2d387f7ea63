// Frame time bookkeeping and the static accessors of the current world's time.
#include "engine/Time.h"

#include "engine/World.h"

#include <algorithm>

namespace engine {
namespace {
// BeginFrame turns one real frame length into all the stored times, and the static accessors read
// them from the current world. Without a world the readers answer 0, except the scale (1) and the
// frame cap (a third of a second), and the setters do nothing. A new scale or cap shows in the
// frame times only from the next BeginFrame.
const Time* CurrentTime() {
    World* world = World::CurrentOrNull();
    return world ? &world->time() : nullptr;
}
Time* MutableTime() {
    World* world = World::CurrentOrNull();
    return world ? &world->time() : nullptr;
}
}  // namespace

void Time::BeginFrame(float unscaledDt) {
    // A negative length counts as zero, so no clock runs backwards.
    unscaledDt = std::max(unscaledDt, 0.0f);
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDt;
    // The cap comes before the scale: a 0.5 s stall at scale 2 with the default cap gives 1/3 * 2,
    // about 0.67 s. The unscaled and real clocks below take the full 0.5 s.
    deltaTime_ = std::min(unscaledDt, maximumDeltaTime_) * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDt;
    realtime_ += unscaledDt;
    // The first frame has no history and sets the value outright; later ones move it a fifth of
    // the way, so 0.010 followed by a 0.020 frame gives 0.012.
    smoothDeltaTime_ =
        frameCount_ == 1 ? deltaTime_ : smoothDeltaTime_ + (deltaTime_ - smoothDeltaTime_) * 0.2f;
}

float Time::deltaTime() {
    auto* t = CurrentTime();
    return t ? t->deltaTime_ : 0.0f;
}
float Time::unscaledDeltaTime() {
    auto* t = CurrentTime();
    return t ? t->unscaledDeltaTime_ : 0.0f;
}
float Time::timeScale() {
    auto* t = CurrentTime();
    return t ? t->timeScale_ : 1.0f;
}
void Time::SetTimeScale(float scale) {
    if (auto* t = MutableTime())
        t->timeScale_ = std::max(scale, 0.0f);
}
float Time::time() {
    auto* t = CurrentTime();
    return t ? static_cast<float>(t->time_) : 0.0f;
}
double Time::timeAsDouble() {
    auto* t = CurrentTime();
    return t ? t->time_ : 0.0;
}
float Time::unscaledTime() {
    auto* t = CurrentTime();
    return t ? static_cast<float>(t->unscaledTime_) : 0.0f;
}
double Time::unscaledTimeAsDouble() {
    auto* t = CurrentTime();
    return t ? t->unscaledTime_ : 0.0;
}
double Time::realtimeSinceStartup() {
    auto* t = CurrentTime();
    return t ? t->realtime_ : 0.0;
}
int Time::frameCount() {
    auto* t = CurrentTime();
    return t ? t->frameCount_ : 0;
}
float Time::smoothDeltaTime() {
    auto* t = CurrentTime();
    return t ? t->smoothDeltaTime_ : 0.0f;
}
float Time::maximumDeltaTime() {
    auto* t = CurrentTime();
    return t ? t->maximumDeltaTime_ : 1.0f / 3.0f;
}
void Time::SetMaximumDeltaTime(float seconds) {
    if (auto* t = MutableTime())
        t->maximumDeltaTime_ = std::max(seconds, 0.0f);
}

}  // namespace engine
