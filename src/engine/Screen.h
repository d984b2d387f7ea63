// The screen of the current world: size in pixels, safe area, dots per inch, sleep timeout.
#pragma once

#include "engine/Math.h"

namespace engine {

// Set by the platform backend (headless: a 1080 x 1920 portrait phone at 320 dpi, all of it safe).
class Screen {
public:
    // Sleep timeout values.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    static int width();
    static int height();
    static Rect safeArea();
    static float dpi();
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);

    // Backend side: the new size also resets the safe area to the whole screen.
    static void SetSize(int width, int height);
    static void SetSafeArea(Rect area);
    static void SetDpi(float dpi);

private:
    int width_ = 1080;
    int height_ = 1920;
    Rect safeArea_{0, 0, 1080, 1920};
    float dpi_ = 320.0f;
    int sleepTimeout_ = kSystemSetting;
};

}  // namespace engine
