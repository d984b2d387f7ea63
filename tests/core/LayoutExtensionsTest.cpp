// Layout and geometry helpers: pivots, the stretch, grid sizing, attack sides, side cells and the pop.
#include "core/LayoutExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/GridLocation.h"
#include "core/SkinExtensions.h"
#include "support/WorldFixture.h"

namespace {

// Checks the geometry and naming helpers against worked values. The rules that need no scene are
// called directly with numbers, names and small local types, which the templated helpers accept in
// place of the game's own; this enumeration is one of them. The helpers that move, size or animate
// elements run in a test world, where the result is read back from the transform, after some
// frames in the case of the pop.
enum class Side { NONE = 0, PLAYER = 1, ENEMY = 2 };

using LayoutExtensionsTest = testing_support::WorldTest;

TEST(LayoutRules, GetPivotCoversEachRangeAndFallsBackToTheCentre) {
    struct Case {
        float angle;
        engine::Vector2 pivot;
    };
    // Right angles give the middle of an edge and -45 gives a corner. Both 180 and -180 must give
    // the same edge, since they are one direction, and 200 lies outside the covered ranges and so
    // falls back to the centre.
    for (const Case& c : {Case{90.0f, {0.5f, 0.0f}}, Case{-90.0f, {0.5f, 1.0f}}, Case{200.0f, {0.5f, 0.5f}},
                          Case{0.0f, {0.0f, 0.5f}}, Case{180.0f, {1.0f, 0.5f}}, Case{-180.0f, {1.0f, 0.5f}},
                          Case{-45.0f, {0.0f, 1.0f}}}) {
        const engine::Vector2 p = ExtensionMethods::GetPivot(c.angle);
        EXPECT_FLOAT_EQ(p.x, c.pivot.x) << c.angle;
        EXPECT_FLOAT_EQ(p.y, c.pivot.y) << c.angle;
    }
}

TEST(LayoutRules, TargetSideReachesOwnOrOtherSideAndDominationSwaps) {
    using ExtensionMethods::TargetSide;
    // With Self, healing stays on the caster's side and damage crosses over; domination turns both
    // results round. A caster whose side is NONE still gets a real side, here ENEMY.
    EXPECT_EQ(TargetSide(Side::PLAYER, AttackTargetType::Self, false, AttackType::Heal), Side::PLAYER);
    EXPECT_EQ(TargetSide(Side::PLAYER, AttackTargetType::Self, false, AttackType::Damage), Side::ENEMY);
    EXPECT_EQ(TargetSide(Side::PLAYER, AttackTargetType::Self, true, AttackType::Heal), Side::ENEMY);
    EXPECT_EQ(TargetSide(Side::PLAYER, AttackTargetType::Self, true, AttackType::Damage), Side::PLAYER);
    EXPECT_EQ(TargetSide(Side::ENEMY, AttackTargetType::Field, true, AttackType::Damage), Side::PLAYER);
    EXPECT_EQ(TargetSide(Side::NONE, AttackTargetType::Ally, false, AttackType::Buff), Side::ENEMY);
    EXPECT_EQ(TargetSide(Side::ENEMY, AttackTargetType::Enemy, false, AttackType::Damage), Side::PLAYER);
}

TEST(LayoutRules, SideNodesDifferByOneInTheirCoordinateSums) {
    // The helper needs just the two members gridX and gridY, so any cell type that has them will
    // do.
    struct Cell {
        int gridX, gridY;
    };
    // The sums are 5 and 6, then 5 and 4, both one apart; the diagonal cell has 7, two apart, and
    // is refused.
    EXPECT_TRUE(ExtensionMethods::IsSideNode(Cell{2, 3}, Cell{3, 3}));
    EXPECT_TRUE(ExtensionMethods::IsSideNode(Cell{2, 3}, Cell{1, 3}));
    EXPECT_FALSE(ExtensionMethods::IsSideNode(Cell{2, 3}, Cell{3, 4}));
    // The sums alone count: a far cell with a neighbouring sum is a side node.
    EXPECT_TRUE(ExtensionMethods::IsSideNode(Cell{0, 5}, Cell{4, 2}));
}

TEST(LayoutRules, CellNamesGiveDigitsAsXAndLettersInBase26AsY) {
    EXPECT_EQ(ExtensionMethods::GetX("AB7"), 7);
    // Letters count from A = 1, so AB is 1 * 26 + 2 = 28. A name without letters gives 0, which no
    // lettered row can have.
    EXPECT_EQ(ExtensionMethods::GetY("AB7"), 28);
    EXPECT_EQ(ExtensionMethods::GetY("Z1"), 26);
    EXPECT_EQ(ExtensionMethods::GetX("--"), 0);
    EXPECT_EQ(ExtensionMethods::GetY("12"), 0);
}

TEST(LayoutRules, ArcsAndRectangleDistances) {
    // 355 and 5 both lie 5 degrees from 0, the first across the wrap at 360, where a plain
    // difference would be 355.
    EXPECT_TRUE(ExtensionMethods::IsCombine(355.0f, 0.0f, 20.0f));
    EXPECT_TRUE(ExtensionMethods::IsCombine(5.0f, 0.0f, 20.0f));
    EXPECT_FALSE(ExtensionMethods::IsCombine(20.0f, 0.0f, 20.0f));
    EXPECT_FLOAT_EQ(ExtensionMethods::DistancePointToRectangle({1, 1}, {0, 0, 2, 2}), 0.0f);
    EXPECT_FLOAT_EQ(ExtensionMethods::DistancePointToRectangle({5, 1}, {0, 0, 2, 2}), 3.0f);
    // Outside a corner both axes count: 3 to the right and 4 above give the square root of 9 + 16,
    // which is 5. Beside an edge one axis is enough, and inside the distance is 0.
    EXPECT_FLOAT_EQ(ExtensionMethods::DistancePointToRectangle({5, 6}, {0, 0, 2, 2}), 5.0f);
}

TEST(LayoutRules, SkinNamesUseTwoDigits) {
    EXPECT_EQ(ExtensionMethods::SkinName("hero01", 2), "hero01_02");
    EXPECT_EQ(ExtensionMethods::HeroSkeletonPath("hero01"), "Character/Player/hero01/hero01");
}

TEST_F(LayoutExtensionsTest, GridHeightFollowsTheRowsAndWidthTheCells) {
    auto* grid = engine::GameObject::CreateUI("Grid")->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({80.0f, 100.0f});
    grid->SetSpacing({5.0f, 10.0f});
    ExtensionMethods::SetRectSizeHeight(grid, 7, 3);
    // Seven cells in rows of three need 3 rows, the last one partly filled: 3 * 100 + 2 * 10 =
    // 320, with spacing between rows only.
    EXPECT_FLOAT_EQ(grid->rectTransform()->size().y, 320.0f);
    grid->SetPadding({1, 2, 3, 4});
    ExtensionMethods::SetRectSizeWidth(grid, 4);
    EXPECT_FLOAT_EQ(grid->rectTransform()->size().x, 80.0f * 4 + 5.0f * 3 + 3);
    // Setting the width also sets the height to a single row: 100 plus the top and bottom padding
    // of 3 + 4.
    EXPECT_FLOAT_EQ(grid->rectTransform()->size().y, 107.0f);
    // No row length: the size stays.
    ExtensionMethods::SetRectSizeHeight(grid, 7, 0);
    EXPECT_FLOAT_EQ(grid->rectTransform()->size().y, 107.0f);
}

TEST_F(LayoutExtensionsTest, SetPivotKeepsTheElementInPlace) {
    engine::RectTransform* rect = engine::GameObject::CreateUI("Piece")->rectTransform();
    rect->SetSizeDelta({200.0f, 100.0f});
    rect->SetAnchoredPosition({30.0f, 40.0f});
    const auto before = rect->GetWorldCorners();
    // Changing a pivot alone would shift the rectangle by its size times the change, so the helper
    // has to move the position to make up for it. Equal corners before and after prove that.
    ExtensionMethods::SetPivot(rect, 0.0f, 1.0f);
    const auto after = rect->GetWorldCorners();
    EXPECT_EQ(rect->pivot(), engine::Vector2(0.0f, 1.0f));
    EXPECT_NEAR(after[0].x, before[0].x, 1e-3f);
    EXPECT_NEAR(after[0].y, before[0].y, 1e-3f);
}

TEST_F(LayoutExtensionsTest, AStretchBeyondTheLimitIsDrawnAtTheLimit) {
    engine::Transform* piece = engine::GameObject::Create("Piece")->transform();
    // The distance of 300 would stretch the piece further than allowed, so x stops at 2 and y
    // keeps its scale.
    ExtensionMethods::UpdateStretch(piece, {0.0f, 0.0f}, {300.0f, 0.0f});
    EXPECT_FLOAT_EQ(piece->localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(piece->localScale().y, 1.0f);
}

TEST_F(LayoutExtensionsTest, ThePopGrowsToOneAndAHalfThenBouncesBack) {
    engine::Transform* piece = engine::GameObject::Create("Piece")->transform();
    piece->SetLocalScale({0.3f, 0.3f, 0.3f});
    ExtensionMethods::BBooing(piece);
    // The pop first resets the scale to 1, whatever it was. Starting from a leftover 0.3 would
    // otherwise shift the peak and the resting size when pops overlap.
    EXPECT_FLOAT_EQ(piece->localScale().x, 1.0f);
    float peak = 0.0f;
    // The peak is passed in the middle of the animation, so the largest value over the frames is
    // kept instead of reading one fixed frame.
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        peak = std::max(peak, piece->localScale().x);
    }
    EXPECT_NEAR(peak, 1.5f, 1e-3f);
    Frames(40);
    EXPECT_NEAR(piece->localScale().x, 1.0f, 1e-3f);
}

}  // namespace
