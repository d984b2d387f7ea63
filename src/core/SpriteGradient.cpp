// The gradient material's colours.
#include "core/SpriteGradient.h"

void SpriteGradient::Update() {
    if (!material)
        return;
    material->colors[kColor1] = color1;
    material->colors[kColor2] = color2;
}
