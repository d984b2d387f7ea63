// The sprite-frame animation.
#include "core/UI2DSpriteAnimation.h"

#include <cmath>

#include "base/Yielders.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

// Steps a sprite renderer or an image through a list of frames. Play begins at frame 0, after an
// optional hidden delay; from then on Update advances at most one frame per call, once the time in
// mUpdate has passed, and UpdateSprite shows the frame and sets the next such time. The flags
// playing_ and waiting_ keep OnEnable and Update from interfering while Play or the delay is at
// work.
float UI2DSpriteAnimation::Now() const {
    return ignoreTimeScale ? static_cast<float>(engine::Time::realtimeSinceStartup()) : engine::Time::time();
}

void UI2DSpriteAnimation::OnEnable() {
    // Play enables the component itself; that enable must not restart it.
    if (!playing_)
        Play();
}

void UI2DSpriteAnimation::Play() {
    playing_ = true;
    frameIndex = 0;
    if (delay > 0.0f) {
        UpdateSprite();
        // Has to follow UpdateSprite, which finds the targets on first use and switches an image
        // on when its frame exists.
        ShowTargets(false);
        waiting_ = true;
        StartRoutine(DelayRoutine());
    } else if (!frames.empty()) {
        SetEnabled(true);
        UpdateSprite();
    }
    playing_ = false;
}

void UI2DSpriteAnimation::ResetToBeginning() {
    // Negative frame rates run backwards, so with 5 frames they begin at index 4.
    frameIndex = framerate < 0 && !frames.empty() ? static_cast<int>(frames.size()) - 1 : 0;
    UpdateSprite();
}

engine::Routine UI2DSpriteAnimation::DelayRoutine() {
    float rest = delay;
    while (true) {
        co_await Yielders::EndOfFrame();
        rest -= engine::Time::deltaTime();
        if (rest <= 0.0f)
            break;
    }
    waiting_ = false;
    if (frames.empty())
        co_return;
    ShowTargets(true);
    playing_ = true;
    SetEnabled(true);
    playing_ = false;
    // Sets a new time for the next frame; the one from Play dates from before the delay, and the
    // first frame could be gone at once.
    UpdateSprite();
}

void UI2DSpriteAnimation::ShowTargets(bool shown) {
    if (engine::Image* image = mImage.get())
        image->SetEnabled(shown);
    if (engine::SpriteRenderer* renderer = mSpriteRenderer.get())
        renderer->SetEnabled(shown);
}

void UI2DSpriteAnimation::UpdateSprite() {
    if (!mSpriteRenderer && !mImage) {
        mSpriteRenderer = GetComponent<engine::SpriteRenderer>();
        mImage = GetComponent<engine::Image>();
        if (!mSpriteRenderer && !mImage) {
            SetEnabled(false);
            return;
        }
    }
    // A speed of 0 stands still like a frame rate of 0.
    if (framerate != 0 && speed != 0.0f)
        mUpdate = Now() + std::fabs(1.0f / (speed * static_cast<float>(framerate)));
    const bool exists = frameIndex >= 0 && frameIndex < static_cast<int>(frames.size());
    if (engine::SpriteRenderer* renderer = mSpriteRenderer.get()) {
        renderer->SetSprite(exists ? frames[frameIndex] : std::string());
    } else if (engine::Image* image = mImage.get()) {
        image->SetEnabled(exists);
        if (!exists)
            return;
        image->SetSprite(frames[frameIndex]);
        if (pixelPerfect)
            image->SetNativeSize();
    }
}

void UI2DSpriteAnimation::Update() {
    if (waiting_)
        return;
    if (frames.empty()) {
        SetEnabled(false);
        return;
    }
    if (framerate == 0 || speed == 0.0f)
        return;
    const float now = Now();
    // A frame rate of 30 at speed 2 holds each frame for 1/60 second; a late call still moves on
    // by one frame, without skipping.
    if (!(mUpdate < now))
        return;
    mUpdate = now;
    const int count = static_cast<int>(frames.size());
    const int next = frameIndex + (framerate < 0 ? -1 : 1);
    if (loop) {
        // A backwards loop wraps from the first frame to the last.
        frameIndex = next >= count ? 0 : (next < 0 ? count - 1 : next);
        UpdateSprite();
        return;
    }
    if (next < 0 || next >= count) {
        // Disabled before the callback runs, so that a Play called from it can enable the
        // component again.
        SetEnabled(false);
        if (completeAction)
            completeAction();
        return;
    }
    frameIndex = next;
    UpdateSprite();
}
