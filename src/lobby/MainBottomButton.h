// One button of the lobby's bottom menu: its frame colour, frame height, width and icon scale slide to the
// selected or unselected look, and its grey amount is set at once.
#pragma once

#include "core/ImageGrayScale.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"

class MainBottomButton : public engine::Component {
public:
    engine::ObjectRef<engine::Image> frame;
    engine::ObjectRef<engine::LayoutElement> frameLe;
    engine::ObjectRef<engine::LayoutElement> le;
    engine::ObjectRef<engine::Image> icon;
    engine::ObjectRef<ImageGrayScale> grayMaterial;

    void Tween(float duration, engine::Color frameColor, float width, float height, float grayScale,
               float iconScale);
};
