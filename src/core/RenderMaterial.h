// Render materials of the effect widgets: a shader name with colour and texture-offset properties, and
// the component that holds a renderer's materials. The engine draws with plain colours; these record what
// the effects set, so the values are there for a renderer that uses them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

struct RenderMaterial {
    std::string shader;
    std::map<std::string, engine::Color> colors;
    std::map<std::string, engine::Vector2> textureOffsets;
};

// The materials an object's renderer draws with, by number.
class MaterialRenderer : public engine::Component {
public:
    std::vector<std::shared_ptr<RenderMaterial>> materials;

    // Material number index, or none.
    RenderMaterial* material(int index) const {
        return index >= 0 && index < static_cast<int>(materials.size()) ? materials[index].get() : nullptr;
    }
};
