// Drives a two-colour gradient material: every frame its two colours follow the widget's.
#pragma once

#include <memory>

#include "core/RenderMaterial.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

class SpriteGradient : public engine::Component {
public:
    static constexpr const char* kColor1 = "_Color";
    static constexpr const char* kColor2 = "_Color2";

    std::shared_ptr<RenderMaterial> material;
    engine::Color color1 = engine::Color::White();
    engine::Color color2 = engine::Color::White();
    // The object's own image, taken when created.
    engine::ObjectRef<engine::Image> image;

protected:
    void Awake() override { image = GetComponent<engine::Image>(); }
    void Update() override;
};
