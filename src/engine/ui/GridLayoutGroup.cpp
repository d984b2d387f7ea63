// Grid placement: how many cells fit, where each child goes, and the grid's own preferred size.
#include "engine/ui/GridLayoutGroup.h"

#include "engine/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Measures a grid from its child count and constraint, then sizes and places the children in equal
// cells. The vertical measurement of a flexible grid reads the current width, so the width has to
// be settled before it runs. In SetCellsAlongAxis the horizontal pass touches only anchors and
// sizes, and the vertical pass works out both coordinates of each child. Row and column counts are
// rounded up, so 7 children in 3 columns take 3 rows.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : a;
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    const int n = static_cast<int>(RectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(n, constraintCount_);
    } else {
        minColumns = 1;
        // A flexible grid can shrink to one column but prefers a roughly square shape: 10 children
        // give a root of about 3.16, hence 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    const float pad = static_cast<float>(padding_.horizontal());
    // Each column brings a cell and a gap, and the last gap is taken off again. Three cells of 100
    // with spacing 10 and no padding make 110 * 3 - 10 = 320.
    SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                          pad + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(RectChildren().size());
    int minRows = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = CeilDiv(n, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        const float width = RectSize(0);
        // One spacing is added to the width because the last column needs no gap after it: 320
        // wide with cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps float
        // rounding from losing a column that fits exactly.
        const int cellCountX =
            std::max(1, static_cast<int>(std::floor((width - padding_.horizontal() + spacing_.x + 0.001f) /
                                                    (cellSize_.x + spacing_.x))));
        minRows = CeilDiv(n, cellCountX);
    }
    const float size =
        static_cast<float>(padding_.vertical()) + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    // Minimum and preferred height are the same, because the row count is already settled here.
    SetLayoutInputForAxis(size, size, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto children = RectChildren();
    const int n = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes are set in the horizontal pass (both axes), positions in the vertical one.
        for (RectTransform* c : children) {
            c->SetAnchorMin({0.0f, 1.0f});
            c->SetAnchorMax({0.0f, 1.0f});
            c->SetSizeDelta(cellSize_);
        }
        return;
    }
    const float width = RectSize(0), height = RectSize(1);
    int cellCountX = 1, cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        if (n > cellCountX)
            cellCountY = n / cellCountX + (n % cellCountX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (n > cellCountY)
            cellCountX = n / cellCountY + (n % cellCountY > 0 ? 1 : 0);
    } else {
        // With no positive step there is nothing to divide by, so the count becomes practically
        // unlimited and the clamp below brings it down to the children present.
        if (cellSize_.x + spacing_.x <= 0)
            cellCountX = 1 << 30;
        else
            cellCountX = std::max(
                1, static_cast<int>(std::floor((width - padding_.horizontal() + spacing_.x + 0.001f) /
                                               (cellSize_.x + spacing_.x))));
        if (cellSize_.y + spacing_.y <= 0)
            cellCountY = 1 << 30;
        else
            cellCountY =
                std::max(1, static_cast<int>(std::floor((height - padding_.vertical() + spacing_.y + 0.001f) /
                                                        (cellSize_.y + spacing_.y))));
    }
    // The corner's number holds two choices: the remainder picks the right side, the quotient the
    // lower side. LowerRight, 3, gives 1 and 1.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis_ == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Only the cells in use count for alignment: 2 children in a row with room for 5 make a
        // block 2 wide. The inner max keeps the upper bound at 1 for an empty grid, since
        // std::clamp needs its bounds in order.
        actualX = std::clamp(cellCountX, 1, std::max(1, n));
        actualY = std::clamp(cellCountY, 1, std::max(1, CeilDiv(n, cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, std::max(1, n));
        actualX = std::clamp(cellCountX, 1, std::max(1, CeilDiv(n, cellsPerMainAxis)));
    }
    const Vector2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                           actualY * cellSize_.y + (actualY - 1) * spacing_.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int posX, posY;
        if (startAxis_ == Axis::Horizontal) {
            // Rows fill first: with 3 cells to a row, child 4 lands in column 1 of row 1.
            posX = i % cellsPerMainAxis;
            posY = i / cellsPerMainAxis;
        } else {
            posX = i / cellsPerMainAxis;
            posY = i % cellsPerMainAxis;
        }
        // Mirrors within the used columns, not all that would fit: with 3 in use, column 0 becomes
        // 2 and an incomplete row starts from the right.
        if (cornerX == 1)
            posX = actualX - 1 - posX;
        if (cornerY == 1)
            posY = actualY - 1 - posY;
        SetChildAlongAxis(*children[i], 0, start.x + (cellSize_.x + spacing_.x) * posX, cellSize_.x);
        SetChildAlongAxis(*children[i], 1, start.y + (cellSize_.y + spacing_.y) * posY, cellSize_.y);
    }
}

}  // namespace engine
