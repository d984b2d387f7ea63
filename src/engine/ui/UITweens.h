// Tween shortcuts of UI elements: a graphic's colour and alpha, a canvas group's alpha; keyed by the
// element, on the current world's tween engine.
#pragma once

#include "engine/Math.h"
#include "engine/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;

class UITweens {
public:
    static Tween DOColor(Graphic& graphic, Color endValue, float duration);
    static Tween DOFade(Graphic& graphic, float endAlpha, float duration);
    static Tween DOFade(CanvasGroup& group, float endAlpha, float duration);
};

}  // namespace engine
