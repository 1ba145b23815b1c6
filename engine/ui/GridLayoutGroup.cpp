/*
 * Sizes and places children on a grid of equal cells. CellCounts turns a rectangle and a child
 * count into columns and rows, for placement and for the height report, while the width report
 * works from the constraint and the child count alone. The height therefore follows from the width
 * the rectangle has at that moment.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {

// A row of n cells has n - 1 gaps, so one spacing is added to the available length: 320 with cells
// of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing a cell on an
// exact fit.
int FitCount(float available, float cell, float spacing) {
    if (cell + spacing <= 0) return 1;
    return std::max(1, static_cast<int>(std::floor((available + spacing + 0.001f) / (cell + spacing))));
}

// Rounds up: 7 children in 3 columns need 3 rows.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }

}  // namespace

glm::ivec2 GridLayoutGroup::CellCounts(const PixelRect& rect, int count) const {
    int columns = 1;
    int rows = 1;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            columns = constraintCount_;
            rows = CeilDiv(count, columns);
            break;
        case Constraint::FixedRowCount:
            rows = constraintCount_;
            columns = CeilDiv(count, rows);
            break;
        case Constraint::Flexible:
            if (startAxis_ == StartAxis::Horizontal) {
                columns = FitCount(rect.Width() - PaddingTotal(0), cellSize_.x, spacing_.x);
                rows = CeilDiv(count, columns);
            } else {
                rows = FitCount(rect.Height() - PaddingTotal(1), cellSize_.y, spacing_.y);
                columns = CeilDiv(count, rows);
            }
            break;
    }
    // With no children CeilDiv gives 0, and ArrangeAxis divides by one of these counts, so neither
    // may fall below 1.
    return {std::max(columns, 1), std::max(rows, 1)};
}

LayoutSizes GridLayoutGroup::ContentSizes(int axis) const {
    int count = static_cast<int>(LayoutChildren().size());
    int minCells = 1;
    int preferredCells = 1;
    if (axis == 0) {
        if (constraint_ == Constraint::FixedColumnCount) {
            minCells = preferredCells = constraintCount_;
        } else if (constraint_ == Constraint::FixedRowCount) {
            minCells = preferredCells = CeilDiv(count, constraintCount_);
        } else {
            // A flexible grid prefers a roughly square block: 10 children ask for 4 columns.
            preferredCells = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
        }
    } else {
        std::optional<UIFrame> frame = UIRect::FrameOf(GetObject());
        minCells = preferredCells = CellCounts(frame ? frame->rect : PixelRect{}, count).y;
    }
    auto span = [&](int cells) {
        return PaddingTotal(axis) + (cellSize_[axis] + spacing_[axis]) * cells - spacing_[axis];
    };
    return {span(minCells), span(preferredCells), 0.0f};
}

void GridLayoutGroup::ArrangeAxis(const PixelRect& rect, int axis) {
    std::vector<UIRect*> children = LayoutChildren();
    int count = static_cast<int>(children.size());
    if (count == 0) return;
    glm::ivec2 cells = CellCounts(rect, count);
    int perMain = startAxis_ == StartAxis::Horizontal ? cells.x : cells.y;
    // Only occupied cells count for alignment: 5 children in 4 fixed rows, filled row by row, make
    // 2 columns and use 3 rows.
    glm::ivec2 used = startAxis_ == StartAxis::Horizontal
                          ? glm::ivec2(std::min(cells.x, count), std::min(cells.y, CeilDiv(count, perMain)))
                          : glm::ivec2(std::min(cells.x, CeilDiv(count, perMain)), std::min(cells.y, count));
    float required = used[axis] * cellSize_[axis] + (used[axis] - 1) * spacing_[axis];
    float start = StartOffset(axis, rect.Size()[axis], required);
    for (int i = 0; i < count; ++i) {
        glm::ivec2 cell = startAxis_ == StartAxis::Horizontal ? glm::ivec2(i % perMain, i / perMain)
                                                              : glm::ivec2(i / perMain, i % perMain);
        PlaceChild(*children[i], axis, start + (cellSize_[axis] + spacing_[axis]) * cell[axis],
                   cellSize_[axis]);
    }
}

}  // namespace engine
