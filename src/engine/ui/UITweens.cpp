// UI tween shortcuts; the element is the tween's target, so killing its tweens or destroying it stops them.
#include "engine/ui/UITweens.h"

#include "engine/Component.h"
#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Builds tweens on the current world's engine from a getter and a setter, so each starts from what
// the element shows. The lambdas keep a plain pointer after the call returns, which is why the
// element is also set as the target.
Tween UITweens::DOColor(Graphic& graphic, Color endValue, float duration) {
    Graphic* g = &graphic;
    return World::Current()
        .Tweens()
        .To([g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, endValue, duration)
        .SetTarget(static_cast<const Component*>(g));
}

Tween UITweens::DOFade(Graphic& graphic, float endAlpha, float duration) {
    // Fades the alpha within the graphic's colour, which is separate from the renderer alpha a
    // toggle uses for its check mark.
    Graphic* g = &graphic;
    return World::Current()
        .Tweens()
        .To([g] { return g->color().a; }, [g](float a) { g->SetAlpha(a); }, endAlpha, duration)
        .SetTarget(static_cast<const Component*>(g));
}

Tween UITweens::DOFade(CanvasGroup& group, float endAlpha, float duration) {
    CanvasGroup* c = &group;
    return World::Current()
        .Tweens()
        .To([c] { return c->alpha(); }, [c](float a) { c->SetAlpha(a); }, endAlpha, duration)
        .SetTarget(static_cast<const Component*>(c));
}

}  // namespace engine
