// Scrolls the main texture of one of the object's materials with game time.
#pragma once

#include "core/RenderMaterial.h"
#include "engine/Component.h"
#include "engine/Object.h"

class UVscroll : public engine::Component {
public:
    static constexpr const char* kMainTex = "_MainTex";

    int materialId = 0;
    float scrollSpeedX = 0.5f;
    float scrollSpeedY = 0.5f;
    // The object's renderer, taken when started.
    engine::ObjectRef<MaterialRenderer> rend;

protected:
    void Start() override { rend = GetComponent<MaterialRenderer>(); }
    void Update() override;
};
