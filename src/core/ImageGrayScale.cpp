// The grey-scale look of a UI image.
#include "core/ImageGrayScale.h"

// Keeps the material in step with grayScale: Update notices a value written straight to the field,
// and SetGrayScale copies it to beforeVal so it is not applied again each frame.
void ImageGrayScale::Awake() {
    if (!image)
        image = GetComponent<engine::Image>();
}

void ImageGrayScale::Update() {
    if (grayScale != beforeVal)
        SetGrayScale(grayScale);
}

void ImageGrayScale::SetGrayScale(float val) {
    grayScale = beforeVal = val;
    if (val > 0.0f) {
        if (!material_)
            material_ = std::make_unique<Material>(Material{kShader, {}});
        material_->floats[kAmount] = val;
        applied_ = true;
    } else {
        applied_ = false;
    }
}
