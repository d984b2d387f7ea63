// A sprite-frame animation on a UI image or a sprite renderer, on real or game time, looping or ending
// with an action.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

// Holds the frame list, timing and targets of a sprite animation whose running state is the
// component's own enabled flag. Pause clears that flag and isPlaying reads it back, so a component
// disabled by other means also reports that it is not playing. The rate setter only stores its
// value, with no range check.
class UI2DSpriteAnimation : public engine::Component {
public:
    std::vector<std::string> frames;
    int frameIndex = 0;
    int framerate = 20;
    float speed = 1.0f;
    bool ignoreTimeScale = true;
    bool loop = true;
    float delay = 0.0f;
    engine::ObjectRef<engine::SpriteRenderer> mSpriteRenderer;
    engine::ObjectRef<engine::Image> mImage;
    float mUpdate = 0.0f;
    std::function<void()> completeAction;
    bool pixelPerfect = false;

    void Play();
    void Pause() { SetEnabled(false); }
    void ResetToBeginning();
    bool isPlaying() const { return enabled(); }
    int framesPerSecond() const { return framerate; }
    void SetFramesPerSecond(int rate) { framerate = rate; }
    // One action is held at a time: a new one replaces the last, and an empty function clears it.
    void CompleteAction(std::function<void()> action) { completeAction = std::move(action); }

protected:
    void OnEnable() override;
    void Update() override;

private:
    float Now() const;
    void UpdateSprite();
    void ShowTargets(bool shown);
    engine::Routine DelayRoutine();

    bool waiting_ = false;
    bool playing_ = false;
};
