// The texture scroll.
#include "core/UVscroll.h"

#include "engine/Time.h"

// Derives the offset from total game time instead of adding steps, so 4 seconds at speed 0.5 gives
// 2.0.
void UVscroll::Update() {
    const MaterialRenderer* renderer = rend.get();
    RenderMaterial* target = renderer ? renderer->material(materialId) : nullptr;
    if (!target)
        return;
    const float t = engine::Time::time();
    target->textureOffsets[kMainTex] = {t * scrollSpeedX, t * scrollSpeedY};
}
