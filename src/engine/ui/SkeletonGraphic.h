// The skeletal-animation stand-in as a UI view (a hero on a popup), drawn as its moving figure in its
// rectangle and advanced each frame like the world one.
#pragma once

#include "engine/render/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"

namespace engine {

class SkeletonGraphic : public Graphic, public SkeletonInstance {
public:
    bool unscaledTime() const { return unscaled_; }
    void SetUnscaledTime(bool v) { unscaled_ = v; }
    void Load(std::string_view assetPath);
    void Draw(const UiDrawContext& context) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    bool unscaled_ = false;
};

}  // namespace engine
