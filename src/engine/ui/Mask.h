// Clips the drawing and the raycasts of an element's children to its rectangle.
#pragma once

#include "engine/Component.h"

namespace engine {

class Mask : public Component {
public:
    // Whether the element's own graphic is drawn (it clips either way).
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool show) { showMaskGraphic_ = show; }

private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
