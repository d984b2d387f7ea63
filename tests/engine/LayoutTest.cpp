// Canvas scaler match rule, grid placements, row layout and content fitting.
#include "engine/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "support/WorldFixture.h"
#include "support/ui/UiFactory.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using namespace testing_support;

namespace {

// With width ratio w and height ratio h against the reference, the scale is w^(1 - match) *
// h^match. For 2160x1920 at 0.5 the ratios are 2 and 1, giving the square root of 2. For 1080x1080
// the height ratio is 1080 / 1920 = 0.5625.
TEST(CanvasScalerTest, MatchBlendsWidthAndHeightLogarithmically) {
    CanvasScaler scaler;
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080, 1920});
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{540, 960}, 0.0f, 0.5f},               // same aspect: either axis
        {{1080, 1080}, 0.0f, 1.0f},             // width matched
        {{1080, 1080}, 1.0f, 0.5625f},          // height matched
        {{2160, 1920}, 0.5f, std::sqrt(2.0f)},  // halfway in log space
    };
    for (const Case& c : cases) {
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
    }
    // In this mode the screen size plays no part and the set factor comes back as it is.
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler.SetScaleFactor(2.0f);
    EXPECT_EQ(scaler.ComputeScaleFactor({100, 100}), 2.0f);
}

class LayoutTest : public WorldTest {};

TEST_F(LayoutTest, CanvasWithScalerCoversTheScreen) {
    Screen::SetSize(1080, 2400);
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetMatchWidthOrHeight(0.0f);
    // The scaler's settings reach the canvas through UpdateCanvas, so it is called again after the
    // match value changes below.
    canvas->UpdateCanvas();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    EXPECT_FLOAT_EQ(canvas->rectTransform()->rect().height, 2400.0f);
    scaler->SetMatchWidthOrHeight(1.0f);
    canvas->UpdateCanvas();
    // Height matched: 2400 / 1920 = 1.25. The canvas rect shrinks in its own units, but scaled
    // back to pixels it must still cover 1080x2400.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.25f);
    const Rect screen = Canvas::ScreenRectOf(*canvas->rectTransform());
    EXPECT_NEAR(screen.x, 0.0f, 1e-3f);
    EXPECT_NEAR(screen.width, 1080.0f, 1e-3f);
    EXPECT_NEAR(screen.height, 2400.0f, 1e-3f);
}

TEST_F(LayoutTest, GridPlacesCellsRowByRowFromTheStartCorner) {
    Canvas* canvas = MakeCanvas();
    GameObject* grid = MakeElement("Grid", canvas->gameObject(), {0, 0, 340, 400});
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->SetCellSize({100, 50});
    layout->SetSpacing({10, 5});
    // The third value is the top padding, as the first cell's y of 10 shows.
    layout->SetPadding({5, 5, 10, 0});
    layout->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(3);
    std::vector<GameObject*> cells;
    for (int i = 0; i < 7; ++i)
        cells.push_back(MakeElement("Cell" + std::to_string(i), grid, {0, 0, 1, 1}));
    LayoutRebuilder::Rebuild(*grid->rectTransform());

    // Top-left corners relative to the grid's top-left corner (y downwards).
    auto topLeft = [&](GameObject* cell) {
        // Screen rects have y pointing up, so the cell's top edge is subtracted from the grid's
        // height. This holds only while the grid is 400 high with its corner at the origin, so the
        // fitter that changes the height comes after the last use.
        const Rect r = Canvas::ScreenRectOf(*cell->rectTransform());
        return Vector2{r.x, 400.0f - r.yMax()};
    };
    // Columns step by 100 + 10 and rows by 50 + 5. Cell 2 is at x = 5 + 2 * 110 = 225, cell 3
    // wraps to y = 10 + 55 = 65, and cell 6 opens the third row at 10 + 2 * 55 = 120.
    EXPECT_EQ(topLeft(cells[0]), (Vector2{5, 10}));
    EXPECT_EQ(topLeft(cells[2]), (Vector2{225, 10}));
    EXPECT_EQ(topLeft(cells[3]), (Vector2{5, 65}));
    EXPECT_EQ(topLeft(cells[6]), (Vector2{5, 120}));
    EXPECT_EQ(cells[4]->rectTransform()->size(), (Vector2{100, 50}));

    layout->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    LayoutRebuilder::Rebuild(*grid->rectTransform());
    // The start corner mirrors the column order but leaves the block of cells at the left padding.
    // The first cell therefore takes the third column's x of 225, not 340 - 5 - 100 = 235.
    EXPECT_EQ(topLeft(cells[0]), (Vector2{225, 10}));

    // The grid's own preferred height: 3 rows, spacing, padding (as a list's content sizes itself).
    grid->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    LayoutRebuilder::Rebuild(*grid->rectTransform());
    EXPECT_FLOAT_EQ(grid->rectTransform()->size().y, 10 + 3 * 50 + 2 * 5);
}

TEST_F(LayoutTest, FlexibleGridFitsColumnsToWidth) {
    Canvas* canvas = MakeCanvas();
    GameObject* grid = MakeElement("Grid", canvas->gameObject(), {0, 0, 330, 400});
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->SetCellSize({100, 100});
    layout->SetSpacing({10, 10});
    for (int i = 0; i < 4; ++i)
        MakeElement("C", grid, {0, 0, 1, 1});
    // The fourth cell would need a width of 430, so it wraps to the second row, one step of 100 +
    // 10 below the top.
    LayoutRebuilder::Rebuild(*grid->rectTransform());
    const Rect fourth = Canvas::ScreenRectOf(*grid->GetChild(3)->rectTransform());
    EXPECT_FLOAT_EQ(fourth.x, 0.0f);  // 3 columns fit in 330 (3 x 100 + 2 x 10)
    EXPECT_FLOAT_EQ(fourth.yMax(), 400.0f - 110.0f);
}

TEST_F(LayoutTest, HorizontalGroupSplitsSpaceByPreferredAndFlexibleSizes) {
    Canvas* canvas = MakeCanvas();
    GameObject* row = MakeElement("Row", canvas->gameObject(), {0, 0, 500, 80});
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->SetSpacing(10);
    layout->SetPadding({20, 20, 0, 0});
    // Force expand is off so that A, which asks for no flexible width, stays at its preferred 100.
    layout->SetChildForceExpandWidth(false);
    GameObject* a = MakeElement("A", row, {0, 0, 1, 1});
    a->AddComponent<LayoutElement>()->SetPreferredWidth(100);
    GameObject* b = MakeElement("B", row, {0, 0, 1, 1});
    auto* be = b->AddComponent<LayoutElement>();
    be->SetPreferredWidth(50);
    be->SetFlexibleWidth(1);
    LayoutRebuilder::Rebuild(*row->rectTransform());
    const Rect ra = Canvas::ScreenRectOf(*a->rectTransform());
    const Rect rb = Canvas::ScreenRectOf(*b->rectTransform());
    EXPECT_FLOAT_EQ(ra.x, 20.0f);
    EXPECT_FLOAT_EQ(ra.width, 100.0f);
    // B starts after the padding, A and the spacing: 20 + 100 + 10 = 130. The 300 left over after
    // both preferred widths goes to B, making it 50 + 300 = 350 wide.
    EXPECT_FLOAT_EQ(rb.x, 130.0f);
    EXPECT_FLOAT_EQ(rb.width, 500.0f - 40.0f - 100.0f - 10.0f);  // B takes the rest
    EXPECT_FLOAT_EQ(ra.height, 80.0f);                           // height expanded to the row
}

}  // namespace
