// Drives the grey-scale look of a UI image: above 0 the image uses its grey-scale material with that
// effect amount, at 0 or below its normal look.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

class ImageGrayScale : public engine::Component {
public:
    // The render material the effect sets: its shader name and float properties.
    struct Material {
        std::string shader;
        std::map<std::string, float> floats;
    };
    static constexpr const char* kShader = "Sprites/GrayScale";
    static constexpr const char* kAmount = "_EffectAmount";

    engine::ObjectRef<engine::Image> image;
    float grayScale = 0.0f;
    float beforeVal = 0.0f;

    void SetGrayScale(float val);
    // The material the image uses now; none for its normal look.
    const Material* material() const { return applied_ ? material_.get() : nullptr; }

protected:
    void Awake() override;
    void Update() override;

private:
    // One material per image, made on first use and reused afterwards.
    std::unique_ptr<Material> material_;
    bool applied_ = false;
};
