/*
 * Checks how a UIRect turns anchors, pivot, position and size delta into a rectangle in canvas
 * pixels, and how that rectangle responds to the canvas size, scaling, reparenting and world
 * canvases. Rectangles are read straight after the setters, with no step or layout call in
 * between. In canvas space y grows downwards, while a world canvas maps its top edge to larger
 * world y.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/ui/UIRect.h"

namespace {

using uitest::CanvasFixture;
using uitest::ExpectRect;

class RectLayout : public CanvasFixture {};

// The size is the anchor span plus sizeDelta, and the pivot point of the box sits at the same
// fraction of the anchor span, moved by position. For "stretch with insets" the size is 400 - 20
// by 200 - 10 = 380 x 190, the pivot point is (300 + 5, 150), and the minimum is (305 - 190, 150 -
// 95) = (115, 55).
TEST_F(RectLayout, AnchorsPivotAndSizeAgainstTheParent) {
    struct Case {
        const char* name;
        glm::vec2 parentSize;
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        glm::vec2 min, max;  // expected, in canvas pixels (parent at 100,50)
    };
    const Case cases[] = {
        {"centre point",
         {400, 200},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 40},
         {250, 130},
         {350, 170}},
        {"top-left point", {400, 200}, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 30}, {110, 70}, {160, 100}},
        {"bottom-right, pivot at its corner",
         {400, 200},
         {1, 1},
         {1, 1},
         {1, 1},
         {-5, -5},
         {50, 30},
         {445, 215},
         {495, 245}},
        {"full stretch", {400, 200}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {500, 250}},
        {"stretch with insets",
         {400, 200},
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {5, 0},
         {-20, -10},
         {115, 55},
         {495, 245}},
        {"horizontal stretch, fixed height",
         {400, 200},
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 40},
         {100, 210},
         {500, 250}},
        {"stretch follows a smaller parent",
         {200, 100},
         {0.25f, 0},
         {0.75f, 1},
         {0, 0},
         {0, 0},
         {0, 0},
         {150, 50},
         {250, 150}},
        {"pivot moves the box, not the anchor",
         {400, 200},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {0, 0},
         {60, 20},
         {300, 130},
         {360, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The parent is offset from the canvas origin, so a result that forgets the parent's
        // position fails.
        engine::UIRect* parent = Box(std::string("P_") + c.name, nullptr, {100, 50}, c.parentSize);
        engine::SceneObject* child = world.CreateObject("child", &parent->GetObject());
        auto* rect = child->AddComponent<engine::UIRect>();
        rect->SetAnchors(c.anchorMin, c.anchorMax);
        rect->SetPivot(c.pivot);
        rect->SetAnchoredPosition(c.position);
        rect->SetSizeDelta(c.sizeDelta);
        ExpectRect(rect->Rect(), c.min, c.max);
    }
}

TEST_F(RectLayout, CanvasSizeDrivesStretchedElementsAndObjectsWithoutRectFillTheirParent) {
    engine::SceneObject* full = world.CreateObject("Full", root);
    // The first pair insets the top-left corner and the second the bottom-right. The canvas is
    // 1000 x 500 here, so the far corner is (1000 - 30, 500 - 40) = (970, 460).
    full->AddComponent<engine::UIRect>()->Stretch({10, 20}, {30, 40});
    // An object without a UIRect passes its parent's frame on unchanged, so Leaf, stretched with
    // no insets, ends up with the rectangle of Full.
    engine::SceneObject* plain = world.CreateObject("Plain", full);  // no UIRect
    engine::SceneObject* leaf = world.CreateObject("Leaf", plain);
    auto* leafRect = leaf->AddComponent<engine::UIRect>();
    leafRect->Stretch();
    ExpectRect(full->GetComponent<engine::UIRect>()->Rect(), {10, 20}, {970, 460});
    ExpectRect(engine::UIRect::FrameOf(*plain)->CanvasRect(), {10, 20}, {970, 460});
    // The leaf is two levels down and is read right after the resize, so the new size has to reach
    // it without a step. The insets stay fixed: 2000 - 30 = 1970 and 1000 - 40 = 960.
    canvas->SetSize({2000, 1000});
    ExpectRect(leafRect->Rect(), {10, 20}, {1970, 960});
    // Outside any canvas there is no rectangle.
    engine::SceneObject* loose = world.CreateObject("Loose");
    // A UIRect with no canvas above it gives an empty rectangle, and FrameOf returns no value, so
    // callers have to check before using the frame.
    EXPECT_TRUE(loose->AddComponent<engine::UIRect>()->Rect().IsEmpty());
    EXPECT_FALSE(engine::UIRect::FrameOf(*loose).has_value());
}

TEST_F(RectLayout, ScaleActsAboutThePivotAndCarriesToChildren) {
    engine::UIRect* button = Box("Button", nullptr, {100, 100}, {200, 100});
    // The anchored position says where the pivot goes, so changing the pivot alone would shift the
    // box. Setting the position to the old centre puts it back.
    button->SetPivot({0.5f, 0.5f});
    button->SetAnchoredPosition({200, 150});  // centre stays at (200, 150)
    engine::UIRect* icon = Box("Icon", &button->GetObject(), {0, 0}, {50, 50});
    button->GetTransform().SetLocalScale({2.0f, 0.5f, 1.0f});
    // Scaled to 400 x 50 about (200, 150), the button spans 0 to 400 and 125 to 175. The icon at
    // its top-left corner inherits the scale and becomes 100 x 25.
    ExpectRect(button->Rect(), {0, 125}, {400, 175});
    ExpectRect(icon->Rect(), {0, 125}, {100, 150});
    EXPECT_NEAR(icon->LocalRect().Width(), 50.0f, 1e-4f);  // layout space ignores the scale
}

TEST_F(RectLayout, ReparentingKeepsTheCanvasRectangle) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot;
        glm::vec3 newParentScale;
    };
    const Case cases[] = {
        {"point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1, 1}},
        {"stretch anchors", {0, 0}, {1, 1}, {0.2f, 0.7f}, {1, 1, 1}},
        {"into a scaled parent", {0, 0}, {0, 0}, {0, 0}, {2, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::UIRect* from = Box("From", nullptr, {50, 60}, {300, 200});
        engine::UIRect* to = Box("To", nullptr, {500, 10}, {120, 400});
        to->GetTransform().SetLocalScale(c.newParentScale);
        engine::SceneObject* item = world.CreateObject("Item", &from->GetObject());
        auto* rect = item->AddComponent<engine::UIRect>();
        rect->SetAnchors(c.anchorMin, c.anchorMax);
        rect->SetPivot(c.pivot);
        rect->SetAnchoredPosition({7, -9});
        rect->SetSizeDelta({-40, 30});
        engine::PixelRect before = rect->Rect();
        // Anchors stay as they are, so position and size delta must be solved again for the new
        // parent. In the stretched case the item is 300 - 40 = 260 wide and 200 + 30 = 230 tall;
        // inside the 120 x 400 parent that takes a size delta of (140, -170).
        rect->SetParentKeepingRect(&to->GetObject());
        EXPECT_EQ(item->Parent(), &to->GetObject());
        ExpectRect(rect->Rect(), before.min, before.max, 1e-2f);
        EXPECT_EQ(rect->AnchorMin(), c.anchorMin);  // anchors are kept
        // Plain SetParent keeps the local values instead, so the rectangle moves.
        item->SetParent(&from->GetObject(), false);
        // The values solved for To are now applied inside From: the stretched item becomes 300 +
        // 140 = 440 wide instead of 260.
        EXPECT_NE(rect->Rect(), before);
    }
}

TEST_F(RectLayout, WorldCanvasMapsPixelsAroundItsObject) {
    engine::SceneObject* labelRoot = world.CreateObject("NameTag");
    auto* tag = labelRoot->AddComponent<engine::Canvas>();
    tag->SetMode(engine::CanvasMode::World);
    tag->SetSize({200, 50});
    tag->SetWorldUnitsPerPixel(0.01f);
    labelRoot->GetTransform().SetPosition({3, 2, 1});
    engine::SceneObject* label = world.CreateObject("Label", labelRoot);
    auto* rect = label->AddComponent<engine::UIRect>();
    rect->SetPivot({0, 0});
    rect->Place({0, 0}, {0, 0}, {100, 50});  // the left half
    // The label's centre is at pixel (50, 25) and the canvas centre at (100, 25). The canvas
    // centre sits on the object's position, so 50 pixels at 0.01 units each move x from 3 to 2.5.
    glm::vec3 centre = rect->WorldCenter();
    EXPECT_NEAR(centre.x, 3.0f - 0.5f, 1e-4f);  // 50 px left of the canvas centre
    EXPECT_NEAR(centre.y, 2.0f, 1e-4f);
    // Pixel y = 0 is 25 pixels above the centre, which adds 0.25 to the world y of 2.
    EXPECT_NEAR(tag->CanvasToWorld({100, 0}).y, 2.25f, 1e-4f);  // top edge is up
    // World canvases are not screen canvases.
    std::vector<engine::Canvas*> screens = engine::Canvas::ScreenCanvasesTopFirst(world);
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0], canvas);
}

}  // namespace
