/*
 * Checks where the horizontal, vertical and grid layout groups put their children and what sizes
 * they give them. A test builds a container with Box, adds a group component, sets its options,
 * adds children and calls RebuildLayout, then compares the resulting rectangles with positions
 * worked out by hand. The last test lets world.Step and BuildDrawList trigger the pass instead,
 * and counts passes per canvas. The world, the screen canvas and the Box and Panel helpers come in
 * through CanvasFixture.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "UITestSupport.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UILayoutElement.h"
#include "engine/ui/UIText.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using uitest::CanvasFixture;
using uitest::ExpectRect;

class LayoutGroups : public CanvasFixture {
protected:
    // Children start at (900, 900), far from where the tests expect them, so one that the group
    // fails to move cannot pass by luck. They are created in index order, and that sibling order
    // is the order in which the groups place them.
    std::vector<engine::UIRect*> Children(engine::UIRect* parent, int count, glm::vec2 size) {
        std::vector<engine::UIRect*> children;
        for (int i = 0; i < count; ++i) {
            children.push_back(Box("Item" + std::to_string(i), &parent->GetObject(), {900, 900}, size));
        }
        return children;
    }
};

TEST_F(LayoutGroups, HorizontalRowWithPaddingSpacingAndAlignment) {
    struct Case {
        const char* name;
        engine::UIAlignment alignment;
        float firstX;
        float y;
    };
    // Row of 3 x 50 wide + 2 x 10 spacing = 170 inside 400 - 20 - 30 padding = 350.
    const Case cases[] = {
        {"upper left", engine::UIAlignment::TopLeft, 20, 5},
        {"centre", engine::UIAlignment::Center, 20 + 90, 5 + (200 - 5 - 15 - 40) / 2.0f},
        {"lower right", engine::UIAlignment::BottomRight, 20 + 180, 200 - 15 - 40},
    };
    // The row leaves 350 - 170 = 180 free across and 200 - 5 - 15 - 40 = 140 free down. Centring
    // uses half of each, so the first item is at x = 20 + 90 = 110 and y = 5 + 70 = 75; the lower
    // right case uses the whole surplus, giving x = 200 and y = 145.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::UIRect* row = Box("Row", nullptr, {100, 100}, {400, 200});
        auto* layout = row->GetObject().AddComponent<engine::HorizontalLayoutGroup>();
        // The order is left, right, top, bottom. The four values differ so that a swapped pair
        // would shift at least one of the expected positions.
        layout->SetPadding({20, 30, 5, 15});
        layout->SetSpacing(10);
        layout->SetChildAlignment(c.alignment);
        std::vector<engine::UIRect*> items = Children(row, 3, {50, 40});
        layout->RebuildLayout();
        for (int i = 0; i < 3; ++i) {
            // Items advance by 50 of width plus 10 of spacing. Expected positions are relative to
            // the row, which itself sits at (100, 100).
            glm::vec2 min{100 + c.firstX + 60.0f * i, 100 + c.y};
            ExpectRect(items[i]->Rect(), min, min + glm::vec2(50, 40));
        }
    }
}

// With child sizes controlled, the group ignores the 10 x 10 the children were built with and
// takes sizes from their layout elements: preferred sizes first, then the surplus split by
// flexible weight.
TEST_F(LayoutGroups, ControlledSizesShareTheSurplusByFlexibleWeight) {
    engine::UIRect* bar = Box("Bar", nullptr, {0, 0}, {500, 60});
    auto* layout = bar->GetObject().AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetChildControlSize(true, true);
    layout->SetSpacing(20);
    std::vector<engine::UIRect*> items = Children(bar, 3, {10, 10});
    auto* fixed = items[0]->GetObject().AddComponent<engine::UILayoutElement>();
    // A component of -1 leaves that axis unset, so this element asks for a width of 100 and has no
    // say about its height.
    fixed->SetPreferredSize({100, -1});
    auto* grow1 = items[1]->GetObject().AddComponent<engine::UILayoutElement>();
    grow1->SetFlexible({1, 1});
    auto* grow3 = items[2]->GetObject().AddComponent<engine::UILayoutElement>();
    // Weight 3 of a total of 4 gets 270 of the 360 surplus, while grow1 gets 90. The -1 means no
    // vertical growth, which is why this item ends up 0 tall while grow1 fills the 60 of the bar.
    grow3->SetFlexible({3, -1});
    layout->RebuildLayout();
    // 500 - 100 - 2 x 20 = 360 of surplus, shared 1:3.
    ExpectRect(items[0]->Rect(), {0, 0}, {100, 0});  // no height set and not flexible: 0 tall
    ExpectRect(items[1]->Rect(), {120, 0}, {210, 60});
    ExpectRect(items[2]->Rect(), {230, 0}, {500, 0});
    // Short of space: sizes shrink from preferred towards min.
    fixed->SetMinSize({50, -1});
    // The minimum wins over the bar's size: the first item stays 50 wide and the next starts at 50
    // + 20 = 70, even though 50 plus both gaps is 90 and overflows the 85 available.
    bar->SetSizeDelta({85, 60});  // 85 - 40 spacing = 45 < 50 min: everything at min
    layout->RebuildLayout();
    EXPECT_NEAR(items[0]->Rect().Width(), 50.0f, 1e-3f);
    EXPECT_NEAR(items[1]->Rect().min.x, 70.0f, 1e-3f);
}

// Text height depends on the width it wraps to, so the group has to settle widths before it asks
// for heights. The one-line title serves as the yardstick for the wrapped body, which keeps the
// test free of exact font metrics.
TEST_F(LayoutGroups, VerticalColumnSizesTextRowsFromTheirWrappedHeight) {
    engine::UIRect* column = Box("Column", nullptr, {0, 0}, {200, 800});
    auto* layout = column->GetObject().AddComponent<engine::VerticalLayoutGroup>();
    layout->SetChildControlSize(true, true);
    // Expanding across gives even the short title the full 200 of the column. Not expanding down
    // keeps the rows at their text height instead of sharing out the 800.
    layout->SetChildForceExpand(true, false);
    layout->SetSpacing(4);
    engine::UIRect* title = Box("Title", column, {0, 0}, {10, 10});
    auto* titleText = title->GetObject().AddComponent<engine::UIText>();
    titleText->SetFont(uitest::ProjectFont());
    titleText->SetText("Short");
    engine::UIRect* body = Box("Body", column, {0, 0}, {10, 10});
    auto* bodyText = body->GetObject().AddComponent<engine::UIText>();
    bodyText->SetFont(uitest::ProjectFont());
    bodyText->SetText("A long description of a used car that will not fit on one line of the column");
    layout->RebuildLayout();
    EXPECT_NEAR(title->Rect().Width(), 200.0f, 1e-3f);  // widths first: the column's width
    float oneLine = title->Rect().Height();
    EXPECT_GT(oneLine, 20.0f);
    EXPECT_GT(body->Rect().Height(), 2.5f * oneLine);  // wrapped onto several lines
    EXPECT_NEAR(body->Rect().min.y, oneLine + 4.0f, 1e-3f);
    // Fitting the column to its content.
    layout->SetFitContent(false, true);
    // A fresh pass is needed for the fit to take effect. The column then shrinks from 800 to its
    // two rows plus the one gap of 4 between them.
    layout->RebuildLayout();
    EXPECT_NEAR(column->Rect().Height(), oneLine + 4.0f + body->Rect().Height(), 1e-2f);
}

TEST_F(LayoutGroups, GridFillsRowsOrAFixedNumberOfColumns) {
    struct Case {
        const char* name;
        engine::GridLayoutGroup::Constraint constraint;
        int count;
        engine::GridLayoutGroup::StartAxis axis;
        std::vector<glm::vec2> expectedMins;  // of the 5 children, relative to the grid
    };
    using G = engine::GridLayoutGroup;
    // Cells step by 100 + 10 across and 50 + 10 down from the padding at (10, 10), so column 2 of
    // row 1 is at (230, 70). The flexible case sits on the boundary: three cells and two gaps take
    // exactly 320, which is what 340 leaves after padding, so a third column must still fit.
    const Case cases[] = {
        {"as many columns as fit (3 in 340)",
         G::Constraint::Flexible,
         0,
         G::StartAxis::Horizontal,
         {{10, 10}, {120, 10}, {230, 10}, {10, 70}, {120, 70}}},
        {"two fixed columns",
         G::Constraint::FixedColumnCount,
         2,
         G::StartAxis::Horizontal,
         {{10, 10}, {120, 10}, {10, 70}, {120, 70}, {10, 130}}},
        {"two fixed rows, filled down first",
         G::Constraint::FixedRowCount,
         2,
         G::StartAxis::Vertical,
         {{10, 10}, {10, 70}, {120, 10}, {120, 70}, {230, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::UIRect* grid = Box("Grid", nullptr, {0, 0}, {340, 400});
        auto* layout = grid->GetObject().AddComponent<engine::GridLayoutGroup>();
        layout->SetPadding({10, 10, 10, 10});
        layout->SetCellSize({100, 50});
        layout->SetSpacing({10, 10});
        layout->SetConstraint(c.constraint, c.count);
        layout->SetStartAxis(c.axis);
        std::vector<engine::UIRect*> items = Children(grid, 5, {1, 1});
        // Hiding the second child leaves four, and Extra brings the count back to five. The items
        // list is edited to match, so index i is the i-th visible child, the one expected in cell
        // i.
        items[1]->GetObject().SetActive(false);  // hidden children take no cell
        engine::UIRect* extra = Box("Extra", grid, {0, 0}, {1, 1});
        items.erase(items.begin() + 1);
        items.push_back(extra);
        layout->RebuildLayout();
        for (std::size_t i = 0; i < items.size(); ++i) {
            ExpectRect(items[i]->Rect(), c.expectedMins[i], c.expectedMins[i] + glm::vec2(100, 50));
        }
        // Removes the grid and its children before the next case builds its own.
        world.Destroy(&grid->GetObject());
        world.FlushDestroyed();
    }
}

TEST_F(LayoutGroups, NestedGroupsAndIgnoredChildren) {
    engine::UIRect* outer = Box("Outer", nullptr, {0, 0}, {600, 100});
    auto* row = outer->GetObject().AddComponent<engine::HorizontalLayoutGroup>();
    // The outer row sets widths but leaves heights alone, so the inner group's width of 10 is
    // replaced by its preferred width.
    row->SetChildControlSize(true, false);
    engine::UIRect* inner = Box("Inner", outer, {0, 0}, {10, 100});
    auto* innerRow = inner->GetObject().AddComponent<engine::HorizontalLayoutGroup>();
    innerRow->SetSpacing(5);
    Children(inner, 2, {40, 40});
    engine::UIRect* badge = Box("Badge", outer, {300, 30}, {20, 20});
    // An ignored child is neither moved nor counted. Tail therefore starts at 85, directly after
    // Inner, with no room reserved for the badge's 20.
    badge->GetObject().AddComponent<engine::UILayoutElement>()->SetIgnoreLayout(true);
    engine::UIRect* tail = Box("Tail", outer, {0, 0}, {10, 10});
    tail->GetObject().AddComponent<engine::UILayoutElement>()->SetPreferredSize({70, -1});
    row->RebuildLayout();
    // The inner group is as wide as its content: 40 + 5 + 40.
    EXPECT_NEAR(inner->Rect().Width(), 85.0f, 1e-3f);
    EXPECT_NEAR(tail->Rect().min.x, 85.0f, 1e-3f);
    ExpectRect(badge->Rect(), {300, 30}, {320, 50});  // left where it was
    // The inner group's children were placed too, in the same call.
    EXPECT_NEAR(inner->GetObject().Child(1)->GetComponent<engine::UIRect>()->Rect().min.x, 45.0f, 1e-3f);
}

// The screen canvas runs a layout pass on each step, whereas the world canvas waits until its draw
// list is built. Both counters are read after a first step, so the checks compare differences and
// do not depend on how many passes the setup took.
TEST_F(LayoutGroups, AWorldCanvasIsLaidOutWhenDrawnRatherThanEveryFrame) {
    engine::SceneObject* tag = world.CreateObject("NameTag");
    auto* tagCanvas = tag->AddComponent<engine::Canvas>();
    tagCanvas->SetMode(engine::CanvasMode::World);
    tagCanvas->SetSize({300, 100});
    engine::UIRect* row = Box("Row", tag, {0, 0}, {300, 100});
    row->GetObject().AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(10);
    Panel("A", &row->GetObject(), {900, 900}, {50, 40});
    world.Step(1.0f / 60.0f);

    const std::uint64_t tagPasses = tagCanvas->LayoutPasses();
    const std::uint64_t screenPasses = canvas->LayoutPasses();
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(tagCanvas->LayoutPasses(), tagPasses);
    EXPECT_EQ(canvas->LayoutPasses(), screenPasses + 3);

    // A child added in a frame has its place in that frame's drawing.
    engine::Image* added = Panel("B", &row->GetObject(), {900, 900}, {50, 40});
    world.Step(1.0f / 60.0f);
    engine::UIDrawList list;
    // Building the draw list runs the pending layout before any quads are collected. The row was
    // built with Box and adds no quad, so the two quads are the panels A and B, and B lands at 50
    // + 10 = 60.
    tagCanvas->BuildDrawList(list);
    EXPECT_EQ(tagCanvas->LayoutPasses(), tagPasses + 1);
    EXPECT_EQ(list.quads.size(), 2u);
    ExpectRect(added->GetObject().GetComponent<engine::UIRect>()->Rect(), {60, 0}, {110, 40});
}

}  // namespace
