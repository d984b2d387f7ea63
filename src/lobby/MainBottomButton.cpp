// A bottom-menu button's looks.
#include "lobby/MainBottomButton.h"

#include "engine/GameObject.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/UITweens.h"

// Starts one tween for each linked part and skips the parts whose reference is empty. Colour and
// icon scale use ready-made tweens, while width and height run through value tweens that begin at
// the element's current preferred size, so the slide starts from what is on screen and needs no
// memory of the earlier look.
void MainBottomButton::Tween(float duration, engine::Color frameColor, float width, float height,
                             float grayScale, float iconScale) {
    if (engine::Image* image = frame.get())
        engine::UITweens::DOColor(*image, frameColor, duration);
    if (engine::LayoutElement* element = le.get()) {
        engine::ObjectRef<engine::LayoutElement> ref = element;
        // The step function looks the element up again through the reference, because the button
        // can be destroyed before the tween ends and a plain pointer would then dangle.
        engine::TweenShortcuts::Value(element, element->preferredWidth(), width, duration, [ref](float v) {
            if (engine::LayoutElement* live = ref.get())
                live->SetPreferredWidth(v);
        });
    }
    if (engine::LayoutElement* element = frameLe.get()) {
        engine::ObjectRef<engine::LayoutElement> ref = element;
        engine::TweenShortcuts::Value(element, element->preferredHeight(), height, duration, [ref](float v) {
            if (engine::LayoutElement* live = ref.get())
                live->SetPreferredHeight(v);
        });
    }
    if (engine::Image* image = icon.get())
        engine::TweenShortcuts::Scale(image->transform(), iconScale, duration);
    if (ImageGrayScale* gray = grayMaterial.get())
        gray->SetGrayScale(grayScale);
}
