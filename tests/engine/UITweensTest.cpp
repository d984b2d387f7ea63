// UI tween shortcuts: fades reach their end value and stop with their element.
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"
#include "support/WorldFixture.h"
#include "support/ui/UiFactory.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace testing_support;

namespace {

// Runs an image fade, a canvas group fade and a color tween side by side, checks that the fades
// arrive, then destroys the image to stop the color tween.
class UITweensTest : public WorldTest {};

TEST_F(UITweensTest, FadesReachTheirEndAndDieWithTheElement) {
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage("Icon", canvas->gameObject(), {0, 0, 10, 10});
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    UITweens::DOFade(*image, 0.0f, 0.5f).SetEase(Ease::Linear);
    UITweens::DOFade(*group, 0.25f, 0.5f);
    Image* frame = MakeImage("Frame", image->gameObject(), {0, 0, 10, 10});
    Tween color = UITweens::DOColor(*frame, Color{1, 0, 0, 1}, 1.0f);
    // Enough frames to finish the half-second fades, but not the one-second color tween.
    Frames(40);
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
    EXPECT_TRUE(color.IsActive());
    // The frame is a child of the image and goes with it, which ends the frame's tween.
    GameObject::Destroy(image->gameObject());
    Frames(1);
    EXPECT_FALSE(color.IsActive());
}

}  // namespace
