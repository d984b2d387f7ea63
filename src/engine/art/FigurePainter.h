// Draws a figure: a named picture posed by FigureMotion, standing on the bottom of its box, mirrored to
// its facing, with a glow behind it and a white flash over it. The world skeleton, the UI skeleton view
// and a fallen figure's fade all draw through here.
#pragma once

#include "engine/Math.h"
#include "engine/art/FigureMotion.h"
#include "engine/art/PicturePainter.h"

#include <string_view>

namespace engine {

class RenderDevice;

struct FigureLook {
    std::string_view picture;
    PictureOverlay overlay;
    float facing = 1.0f;  // +1 looks right, -1 left
    Color tint = Color::White();
    float flash = 0.0f;  // 0..1: white drawn over the picture
    Color glow{1.0f, 0.9f, 0.5f, 1.0f};
    std::string_view panelLabel;  // the named panel's text when the picture has no description
};

class FigurePainter {
public:
    // box: the figure's rectangle on the screen; the picture keeps its description's proportions in it.
    static void Draw(RenderDevice& device, const Rect& box, const FigureLook& look, const FigurePose& pose,
                     float pixelScale);
    // The picture name of a skeleton asset path: "Skeleton/" + its last part ("Character/Player/Aria/Aria"
    // is "Skeleton/Aria").
    static std::string PictureOfSkeleton(std::string_view assetPath);
};

}  // namespace engine
