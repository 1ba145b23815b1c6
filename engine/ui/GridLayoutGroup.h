#pragma once
// GridLayoutGroup: puts the children in cells of one size, row by row (or column by column),
// as many per row as fit the width, or a fixed number of columns or rows. The block of cells
// is aligned inside the padded rectangle by the child alignment.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    enum class StartAxis { Horizontal, Vertical };

    glm::vec2 CellSize() const { return cellSize_; }
    void SetCellSize(glm::vec2 size) { cellSize_ = size; }
    glm::vec2 Spacing() const { return spacing_; }
    void SetSpacing(glm::vec2 spacing) { spacing_ = spacing; }
    void SetConstraint(Constraint constraint, int count = 1) {
        constraint_ = constraint;
        constraintCount_ = count < 1 ? 1 : count;
    }
    Constraint GetConstraint() const { return constraint_; }
    int ConstraintCount() const { return constraintCount_; }
    void SetStartAxis(StartAxis axis) { startAxis_ = axis; }
    std::string_view TypeName() const override { return "GridLayoutGroup"; }

protected:
    LayoutSizes ContentSizes(int axis) const override;
    void ArrangeAxis(const PixelRect& rect, int axis) override;

private:
    // Cells per row and per column for `count` children in `rect`.
    glm::ivec2 CellCounts(const PixelRect& rect, int count) const;

    glm::vec2 cellSize_{100.0f};
    glm::vec2 spacing_{0.0f};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
    StartAxis startAxis_ = StartAxis::Horizontal;
};

}  // namespace engine
