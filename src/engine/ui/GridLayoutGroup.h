// Children in a grid of equal cells: cell size, spacing, start corner and axis, and an optional fixed
// number of columns or rows.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Holds the grid's settings and sends the set passes of both axes to one routine, told apart by
// its axis argument. The setters only store a value and start no layout, so a change takes effect
// when the layout methods next run. Each axis is measured by its own method before it is set.
class GridLayoutGroup : public LayoutGroup {
public:
    // The values are used in arithmetic, split by remainder and quotient of two, so renumbering
    // them would move the start corner.
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size) { cellSize_ = size; }
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing) { spacing_ = spacing; }
    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner corner) { startCorner_ = corner; }
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis axis) { startAxis_ = axis; }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint constraint) { constraint_ = constraint; }
    int constraintCount() const { return constraintCount_; }
    // Counts below 1 become 1, since placement divides by this number.
    void SetConstraintCount(int count) { constraintCount_ = count < 1 ? 1 : count; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);

    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_;
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    // Read only under a fixed constraint; a flexible grid ignores it.
    int constraintCount_ = 2;
};

}  // namespace engine
