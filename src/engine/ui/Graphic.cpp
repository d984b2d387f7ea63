// Shared behaviour of drawn UI elements.
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Finds a graphic's canvas and screen rectangle on demand and works out its drawn colour.
Canvas* Graphic::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>(true);
}

Rect Graphic::screenRect() const {
    auto* rt = rectTransform();
    if (!rt)
        return {};
    return Canvas::ScreenRectOf(*rt);
}

Color Graphic::DrawColor(float alpha) const {
    // Alphas multiply: colour 1, tint 0.5, renderer alpha 0.5 and alpha 1 draw at 0.25.
    return {color_.r * stateTint_.r, color_.g * stateTint_.g, color_.b * stateTint_.b,
            color_.a * stateTint_.a * rendererAlpha_ * alpha};
}

}  // namespace engine
