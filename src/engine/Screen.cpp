// Screen values of the current world.
#include "engine/Screen.h"

#include "engine/World.h"

namespace engine {
namespace {
// Reads and writes the screen values held by the current world. Without a world, reads give the
// class defaults and writes do nothing.
Screen* Current() {
    World* w = World::CurrentOrNull();
    return w ? &w->screen() : nullptr;
}
// Never written, so values set in one world cannot leak into reads made without one.
const Screen kDefaults;
const Screen& Read() {
    Screen* s = Current();
    return s ? *s : kDefaults;
}
}  // namespace

int Screen::width() {
    return Read().width_;
}
int Screen::height() {
    return Read().height_;
}
Rect Screen::safeArea() {
    return Read().safeArea_;
}
float Screen::dpi() {
    return Read().dpi_;
}
int Screen::sleepTimeout() {
    return Read().sleepTimeout_;
}

void Screen::SetSleepTimeout(int timeout) {
    if (Screen* s = Current())
        s->sleepTimeout_ = timeout;
}

void Screen::SetSize(int width, int height) {
    if (Screen* s = Current()) {
        s->width_ = width;
        s->height_ = height;
        // Replaces any earlier safe area, so a backend with a smaller one calls SetSafeArea after
        // SetSize.
        s->safeArea_ = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    }
}

void Screen::SetSafeArea(Rect area) {
    if (Screen* s = Current())
        s->safeArea_ = area;
}

void Screen::SetDpi(float dpi) {
    if (Screen* s = Current())
        s->dpi_ = dpi;
}

}  // namespace engine
