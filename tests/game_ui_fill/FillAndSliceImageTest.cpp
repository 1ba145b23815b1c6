/*
 * Checks an image that is both nine-sliced and partly filled: its mesh, layout sizes, companion
 * rectangle and touch test. The fixture puts one 200x20 bar on a canvas, and most tests set a
 * sprite and fill, then pass a rectangle directly to the mesh or touch call, so no frame has to
 * run. Expected meshes are written as column and row spans whose products are the quads.
 * Table-driven tests reuse one image across their cases, so every case sets all the properties
 * that vary in its table.
 */
#include "UI/FillAndSliceImage.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/UIRect.h"
#include "support/LogCatcher.h"

namespace {

using Direction = FillAndSliceImage::FillDirection;

// Sprite cut from the whole of a texture of its own size, so uvs are fractions of the sprite.
engine::Sprite MakeSprite(glm::ivec2 size, glm::vec4 border, std::vector<std::uint8_t> alpha = {}) {
    // The id 77 lets tests recognise the sprite's texture in the quads; a quad drawn without a
    // sprite reports 0.
    auto texture = std::make_shared<engine::UITexture>();
    texture->id = 77;
    texture->width = size.x;
    texture->height = size.y;
    texture->rgba.assign(static_cast<std::size_t>(size.x) * size.y * 4, 255);
    // Pixels are four bytes with alpha last, so entry i lands at byte i * 4 + 3. An empty list
    // leaves the sprite opaque; a list longer than the pixel count would write past the buffer.
    for (std::size_t i = 0; i < alpha.size(); ++i) texture->rgba[i * 4 + 3] = alpha[i];
    return engine::Sprite{"bar", texture, {0, 0, size.x, size.y}, border};
}

// One column or row of the expected mesh: position span and uv span along one axis.
struct Span {
    // Positions are in the units of the rectangle given to Mesh, uvs are fractions from 0 to 1.
    float p0, p1, uv0, uv1;
};

class FillAndSliceImageTest : public ::testing::Test {
protected:
    FillAndSliceImageTest() {
        canvasObject = world.CreateObject("Canvas");
        canvasObject->AddComponent<engine::Canvas>()->SetSize({1000.0f, 500.0f});
        engine::SceneObject* object = world.CreateObject("Bar", canvasObject);
        rect = object->AddComponent<engine::UIRect>();
        rect->SetPivot({0.0f, 0.0f});
        // With anchors, pivot and position all zero, the bar starts at the canvas's left edge, so
        // a distance along the bar equals a canvas x. The companion test depends on this.
        rect->Place({0.0f, 0.0f}, {0.0f, 0.0f}, {200.0f, 20.0f});
        image = object->AddComponent<FillAndSliceImage>();
    }

    // The quads for a rectangle at the origin, ordered by position.
    std::vector<engine::UIQuad> Mesh(glm::vec2 size) const {
        engine::UIMesh mesh;
        // The size comes from the caller and not from the laid-out rectangle, so one image can be
        // tried at many widths.
        image->PopulateMesh(mesh, {{0.0f, 0.0f}, size});
        std::vector<engine::UIQuad> quads = mesh.Quads();
        // Sorts by x, then y, which makes the checks independent of the order in which the image
        // emits its cells.
        std::sort(quads.begin(), quads.end(), [](const engine::UIQuad& a, const engine::UIQuad& b) {
            return a.min.x != b.min.x ? a.min.x < b.min.x : a.min.y < b.min.y;
        });
        return quads;
    }
    // Expects one quad per (column, row), in the order Mesh sorts them.
    static void ExpectGrid(const std::vector<engine::UIQuad>& quads, const std::vector<Span>& columns,
                           const std::vector<Span>& rows) {
        // Guards the indexing below. A fatal assertion leaves only this helper, so the calling
        // test carries on with its next case.
        ASSERT_EQ(quads.size(), columns.size() * rows.size());
        // Rows run fastest, matching the sort in Mesh: with three rows, quads 0 to 2 are the first
        // column from top to bottom.
        std::size_t i = 0;
        for (const Span& c : columns) {
            for (const Span& r : rows) {
                SCOPED_TRACE("quad " + std::to_string(i));
                const engine::UIQuad& q = quads[i++];
                EXPECT_NEAR(q.min.x, c.p0, 1e-3f);
                EXPECT_NEAR(q.max.x, c.p1, 1e-3f);
                EXPECT_NEAR(q.uvMin.x, c.uv0, 1e-4f);
                EXPECT_NEAR(q.uvMax.x, c.uv1, 1e-4f);
                EXPECT_NEAR(q.min.y, r.p0, 1e-3f);
                EXPECT_NEAR(q.max.y, r.p1, 1e-3f);
                EXPECT_NEAR(q.uvMin.y, r.uv0, 1e-4f);
                EXPECT_NEAR(q.uvMax.y, r.uv1, 1e-4f);
            }
        }
    }
    // Bounding box of positions and of uvs of all quads.
    struct Bounds {
        // Starts inside out, so the first quad replaces every value. Without quads the box stays
        // inverted and fails a comparison with real bounds.
        glm::vec2 min{1e9f}, max{-1e9f}, uvMin{1e9f}, uvMax{-1e9f};
    };
    static Bounds BoundsOf(const std::vector<engine::UIQuad>& quads) {
        Bounds b;
        for (const engine::UIQuad& q : quads) {
            b.min = glm::min(b.min, q.min);
            b.max = glm::max(b.max, q.max);
            // Both uv corners go into the minimum and the maximum, so a quad with swapped uvs
            // still gives a proper box.
            b.uvMin = glm::min(b.uvMin, glm::min(q.uvMin, q.uvMax));
            b.uvMax = glm::max(b.uvMax, glm::max(q.uvMin, q.uvMax));
        }
        return b;
    }

    engine::World world;
    engine::SceneObject* canvasObject = nullptr;
    engine::UIRect* rect = nullptr;
    FillAndSliceImage* image = nullptr;
    enginetest::LogCatcher log;
};

// The bar sprite: 40x20 pixels, borders left 10, top 5, right 10, bottom 5 (uvs 0.25 / 0.75).
const std::vector<Span> kBarRows{
    {0.0f, 5.0f, 0.0f, 0.25f}, {5.0f, 15.0f, 0.25f, 0.75f}, {15.0f, 20.0f, 0.75f, 1.0f}};

// One row of the rightward table: the fill and width to draw, the columns expected, and the x the
// companion should end at. Rows are not listed because the height stays 20.
struct FillCase {
    const char* name;
    float fill;
    float width;
    std::vector<Span> columns;
    float companionX;
};

TEST_F(FillAndSliceImageTest, RightwardFillCutsTheNineCells) {
    image->SetSprite(MakeSprite({40, 20}, {10.0f, 5.0f, 10.0f, 5.0f}));
    engine::UIRect* companion =
        world.CreateObject("Knob", &rect->GetObject())->AddComponent<engine::UIRect>();
    // Starts off the expected spot on purpose: x must leave -3 even when nothing is drawn, while y
    // must keep its 4.
    companion->SetAnchoredPosition({-3.0f, 4.0f});
    image->SetImageToMoveWithBorder(companion);
    const std::vector<Span> full{
        {0.0f, 10.0f, 0.0f, 0.25f}, {10.0f, 190.0f, 0.25f, 0.75f}, {190.0f, 200.0f, 0.75f, 1.0f}};
    // The fill cuts the finished nine-slice layout, it does not rescale it. At 0.001 the edge is
    // at 0.2, which is 0.2 / 10 of the left border and so uv 0.02 * 0.25 = 0.005. At one half the
    // edge is at 100, halfway through the middle cell from 10 to 190, so uv 0.5. At width 15 the
    // borders need 20 and shrink by 0.75 to 7.5 each, which leaves the middle no width and no
    // quad.
    const FillCase cases[] = {
        {"empty draws nothing and parks the companion", 0.0f, 200.0f, {}, 0.0f},
        {"just below the minimum draws nothing", 0.0009f, 200.0f, {}, 0.0f},
        {"the minimum draws a sliver of the left border", 0.001f, 200.0f, {{0.0f, 0.2f, 0.0f, 0.005f}}, 0.2f},
        {"half", 0.5f, 200.0f, {{0.0f, 10.0f, 0.0f, 0.25f}, {10.0f, 100.0f, 0.25f, 0.5f}}, 100.0f},
        {"full", 1.0f, 200.0f, full, 200.0f},
        {"more than full is full", 1.5f, 200.0f, full, 200.0f},
        {"narrower than its borders: both shrink in proportion",
         1.0f,
         15.0f,
         {{0.0f, 7.5f, 0.0f, 0.25f}, {7.5f, 15.0f, 0.75f, 1.0f}},
         15.0f},
        {"narrow and half filled", 0.5f, 15.0f, {{0.0f, 7.5f, 0.0f, 0.25f}}, 7.5f},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        image->SetFillAmount(c.fill);
        std::vector<engine::UIQuad> quads = Mesh({c.width, 20.0f});
        ExpectGrid(quads, c.columns, c.columns.empty() ? std::vector<Span>{} : kBarRows);
        // Mesh is what moves the companion, so this must be read after it and before the next
        // case.
        EXPECT_NEAR(companion->AnchoredPosition().x, c.companionX, 1e-3f);
        EXPECT_FLOAT_EQ(companion->AnchoredPosition().y, 4.0f) << "only x follows the fill";
        for (const engine::UIQuad& q : quads) {
            EXPECT_EQ(q.texture, 77u);
            EXPECT_EQ(q.color, glm::vec4(1.0f));
        }
    }
}

// Expected outer box of the drawn part and of its uvs, enough to show which side was kept.
struct DirectionCase {
    const char* name;
    Direction direction;
    glm::vec2 min, max, uvMin, uvMax;
};

TEST_F(FillAndSliceImageTest, EachDirectionFillsFromItsOwnEdge) {
    image->SetSprite(MakeSprite({40, 40}, glm::vec4(10.0f)));
    image->SetFillAmount(0.5f);
    // Y grows downwards, so an upward fill keeps the larger y values, 100 to 200. The cut falls
    // halfway through the stretched middle, 90 of its 180 units, hence uv 0.25 + 0.5 * 0.5 = 0.5
    // on the fill axis.
    const DirectionCase cases[] = {
        {"right grows from the left", Direction::Right, {0, 0}, {100, 200}, {0, 0}, {0.5f, 1}},
        {"left grows from the right", Direction::Left, {100, 0}, {200, 200}, {0.5f, 0}, {1, 1}},
        {"up grows from the bottom", Direction::Up, {0, 100}, {200, 200}, {0, 0.5f}, {1, 1}},
        {"down grows from the top", Direction::Down, {0, 0}, {200, 100}, {0, 0}, {1, 0.5f}},
    };
    for (const DirectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        image->SetFillDirection(c.direction);
        std::vector<engine::UIQuad> quads = Mesh({200.0f, 200.0f});
        // Half a fill keeps one border and part of the middle along its axis, times three cells
        // across it: 2 * 3 = 6.
        EXPECT_EQ(quads.size(), 6u);
        Bounds b = BoundsOf(quads);
        for (int axis = 0; axis < 2; ++axis) {
            EXPECT_NEAR(b.min[axis], c.min[axis], 1e-3f);
            EXPECT_NEAR(b.max[axis], c.max[axis], 1e-3f);
            EXPECT_NEAR(b.uvMin[axis], c.uvMin[axis], 1e-4f);
            EXPECT_NEAR(b.uvMax[axis], c.uvMax[axis], 1e-4f);
        }
    }
}

struct PreserveCase {
    const char* name;
    Direction direction;
    float fill;
    std::vector<Span> columns;
};

// Here the nine-slice is laid out inside the filled part instead of being cut by it, so the moving
// end keeps its cap.
TEST_F(FillAndSliceImageTest, PreservedBorderTravelsWithTheFillEdge) {
    image->SetSprite(MakeSprite({40, 20}, {10.0f, 5.0f, 10.0f, 5.0f}));
    image->SetPreserveBorder(true);
    // At one half the filled length is 100: caps of 10 at both ends and the whole middle texture
    // squeezed into 80. At 0.08 the length is 16, the left cap keeps 10 and the right one gets the
    // other 6 with its full uv range. At 0.03 only 6 units remain, so the left cap is cut at uv 6
    // / 10 * 0.25 = 0.15.
    const PreserveCase cases[] = {
        {"half: the right cap sits whole at the edge",
         Direction::Right,
         0.5f,
         {{0, 10, 0, 0.25f}, {10, 90, 0.25f, 0.75f}, {90, 100, 0.75f, 1}}},
        {"both caps no longer fit: the right one squeezes in",
         Direction::Right,
         0.08f,
         {{0, 10, 0, 0.25f}, {10, 16, 0.75f, 1}}},
        {"shorter than the left cap: the left cap is cut", Direction::Right, 0.03f, {{0, 6, 0, 0.15f}}},
        {"leftward half mirrors it",
         Direction::Left,
         0.5f,
         {{100, 110, 0, 0.25f}, {110, 190, 0.25f, 0.75f}, {190, 200, 0.75f, 1}}},
    };
    for (const PreserveCase& c : cases) {
        SCOPED_TRACE(c.name);
        image->SetFillDirection(c.direction);
        image->SetFillAmount(c.fill);
        ExpectGrid(Mesh({200.0f, 20.0f}), c.columns, kBarRows);
    }
}

TEST_F(FillAndSliceImageTest, PlainRectangleBorderlessSpriteAndHollowCentre) {
    // Without any sprite: the plain rectangle, whatever the fill.
    image->SetFillAmount(0.25f);
    std::vector<engine::UIQuad> quads = Mesh({200.0f, 20.0f});
    ASSERT_EQ(quads.size(), 1u);
    // The width is still 200 at a fill of 0.25, so the fill has no effect until there is a sprite.
    EXPECT_EQ(quads[0].max, glm::vec2(200.0f, 20.0f));
    EXPECT_EQ(quads[0].texture, 0u);

    // A sprite without borders: one quad cut at the fill, its uvs with it.
    image->SetSprite(MakeSprite({40, 20}, glm::vec4(0.0f)));
    EXPECT_FALSE(image->hasBorder());
    quads = Mesh({200.0f, 20.0f});
    ASSERT_EQ(quads.size(), 1u);
    // Both numbers come from the same fraction: 200 * 0.25 = 50 and 1 * 0.25, so the picture is
    // cut, not squashed.
    EXPECT_NEAR(quads[0].max.x, 50.0f, 1e-3f);
    EXPECT_NEAR(quads[0].uvMax.x, 0.25f, 1e-4f);
    EXPECT_NEAR(quads[0].max.y, 20.0f, 1e-3f);
    EXPECT_NEAR(quads[0].uvMax.y, 1.0f, 1e-4f);

    // The override sprite wins; without the centre the middle cell is left out.
    image->SetOverrideSprite(MakeSprite({40, 20}, {10.0f, 5.0f, 10.0f, 5.0f}));
    // The borderless sprite is still set, so a border can only come from the override.
    EXPECT_TRUE(image->hasBorder());
    image->SetFillAmount(1.0f);
    image->SetFillCenter(false);
    quads = Mesh({200.0f, 20.0f});
    // A full fill gives 3 * 3 cells, less the centre.
    EXPECT_EQ(quads.size(), 8u);
    for (const engine::UIQuad& q : quads) {
        // Fails for any quad lying wholly within the middle cell, so the count of 8 cannot be met
        // by dropping a border cell instead.
        EXPECT_FALSE(q.min.x >= 10.0f && q.max.x <= 190.0f && q.min.y >= 5.0f && q.max.y <= 15.0f);
    }
}

TEST_F(FillAndSliceImageTest, SettersClampAndLayoutFollowsTheBorders) {
    struct FillValue {
        float set, stored;
    };
    // NaN compares false with both limits, so it needs a case of its own; it is stored as 0, an
    // empty bar.
    for (FillValue v : {FillValue{1.5f, 1.0f}, FillValue{-1.0f, 0.0f}, FillValue{0.4f, 0.4f},
                        FillValue{std::nanf(""), 0.0f}}) {
        image->SetFillAmount(v.set);
        EXPECT_FLOAT_EQ(image->fillAmount(), v.stored) << "set " << v.set;
    }

    EXPECT_FLOAT_EQ(image->PreferredWidth(), 0.0f) << "no sprite";
    // The unequal top and bottom borders show that the preferred height is their sum, 5 + 3 = 8,
    // and the width 10 + 10 = 20. The sprite's own 40x20 size plays no part.
    image->SetSprite(MakeSprite({40, 20}, {10.0f, 5.0f, 10.0f, 3.0f}));
    EXPECT_FLOAT_EQ(image->PreferredWidth(), 20.0f);
    EXPECT_FLOAT_EQ(image->PreferredHeight(), 8.0f);
    EXPECT_FLOAT_EQ(image->MinWidth(), 0.0f);
    EXPECT_FLOAT_EQ(image->FlexibleWidth(), -1.0f);
    EXPECT_EQ(image->LayoutPriority(), 0);

    image->SetPixelsPerUnitMultiplier(2.0f);
    EXPECT_FLOAT_EQ(image->pixelsPerUnit(), 2.0f);
    // The borders are divided by the multiplier: 20 / 2 = 10.
    EXPECT_FLOAT_EQ(image->PreferredWidth(), 10.0f);
    image->SetPixelsPerUnitMultiplier(0.0f);
    // Zero is raised to a small positive floor, which keeps the division by it finite.
    EXPECT_FLOAT_EQ(image->pixelsPerUnitMultiplier(), 0.01f);
    image->SetPixelsPerUnitMultiplier(std::nanf(""));
    // NaN is refused and the previous 0.01 stays. The count of one below shows that zero was
    // clamped without this message.
    EXPECT_FLOAT_EQ(image->pixelsPerUnitMultiplier(), 0.01f);
    EXPECT_EQ(log.Count("pixels-per-unit multiplier is not finite"), 1u);

    // A higher multiplier draws the borders thinner.
    image->SetPixelsPerUnitMultiplier(2.0f);
    image->SetFillAmount(1.0f);
    std::vector<engine::UIQuad> quads = Mesh({200.0f, 20.0f});
    ASSERT_EQ(quads.size(), 9u);
    // The first quad in sorted order is the top left corner, and its border of 10 is drawn 10 / 2
    // = 5 wide.
    EXPECT_NEAR(quads.front().max.x, 5.0f, 1e-3f);
}

TEST_F(FillAndSliceImageTest, CompanionIsAnchoredWhenEnabledAndFollowsTheDrawnFill) {
    // The bar is switched off first, so that the later activation is a real enabling with the
    // companion already assigned.
    rect->GetObject().SetActive(false);
    engine::UIRect* companion =
        world.CreateObject("Knob", &rect->GetObject())->AddComponent<engine::UIRect>();
    // Anchors and pivot are given values other than the expected ones, so the checks below cannot
    // pass on what was there before.
    companion->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    companion->SetPivot({0.0f, 1.0f});
    image->SetImageToMoveWithBorder(companion);
    image->SetSprite(MakeSprite({40, 20}, {10.0f, 5.0f, 10.0f, 5.0f}));
    rect->GetObject().SetActive(true);
    // Anchored to the middle of the bar's left edge with a centred pivot, the companion's anchored
    // x is its centre's distance from that edge.
    EXPECT_EQ(companion->AnchorMin(), glm::vec2(0.0f, 0.5f));
    EXPECT_EQ(companion->AnchorMax(), glm::vec2(0.0f, 0.5f));
    EXPECT_EQ(companion->Pivot(), glm::vec2(0.5f));

    auto& canvas = *canvasObject->GetComponent<engine::Canvas>();
    engine::UIDrawList list;
    image->SetFillAmount(0.25f);
    // Goes through the canvas and not Mesh, so the width is the laid-out 200 and the edge lands at
    // 200 * 0.25 = 50.
    canvas.BuildDrawList(list);
    EXPECT_NEAR(companion->AnchoredPosition().x, 50.0f, 1e-3f);
    EXPECT_NEAR(companion->Rect().Center().x, 50.0f, 1e-3f) << "the knob's centre on the fill edge";
}

// One touch: the settings to apply, the point in the same space as the box, and whether the image
// should take it.
struct TouchCase {
    const char* name;
    float threshold;
    float fill;
    Direction direction;
    glm::vec2 point;
    bool hit;
};

TEST_F(FillAndSliceImageTest, TouchesFollowTheFillAndTheSpritesAlpha) {
    // 40x40 sprite, borders 10, transparent 10x10 corners.
    std::vector<std::uint8_t> alpha(40 * 40, 255);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            // Clears alpha where both x and y lie in a border, which is exactly the four corner
            // cells. The edge cells and the middle stay opaque.
            if ((x < 10 || x >= 30) && (y < 10 || y >= 30)) alpha[static_cast<std::size_t>(y * 40 + x)] = 0;
        }
    }
    image->SetSprite(MakeSprite({40, 40}, glm::vec4(10.0f), alpha));
    // Five times the sprite's size, so points must be mapped through the slices; plain scaling
    // would give other pixels.
    const engine::PixelRect box{{0.0f, 0.0f}, {200.0f, 200.0f}};
    // Borders map one to one and the middle is stretched: (2, 2) reads pixel (2, 2), while (198,
    // 198) is 2 from the far edge and reads pixel (38, 38), both in cleared corners. The point
    // (100, 100) is halfway along 10 to 190 and reads (20, 20). By plain scaling, (5, 100) would
    // still hit an opaque edge. A half fill upwards covers y from 100 to 200, so y = 50 misses.
    // Alpha cannot exceed 1, so a threshold of 1.5 rejects even opaque pixels.
    const TouchCase cases[] = {
        {"no threshold takes a transparent corner", 0.0f, 1.0f, Direction::Right, {2, 2}, true},
        {"a transparent corner is refused", 0.5f, 1.0f, Direction::Right, {2, 2}, false},
        {"the far corner maps through the far border", 0.5f, 1.0f, Direction::Right, {198, 198}, false},
        {"the stretched middle is opaque", 0.5f, 1.0f, Direction::Right, {100, 100}, true},
        {"an edge between the corners is opaque", 0.5f, 1.0f, Direction::Right, {5, 100}, true},
        {"beyond a rightward fill", 0.5f, 0.5f, Direction::Right, {150, 100}, false},
        {"inside a rightward fill", 0.5f, 0.5f, Direction::Right, {50, 100}, true},
        {"beyond an upward fill", 0.5f, 0.5f, Direction::Up, {100, 50}, false},
        {"inside an upward fill", 0.5f, 0.5f, Direction::Up, {100, 150}, true},
        {"a threshold above 1 refuses everything", 1.5f, 1.0f, Direction::Right, {100, 100}, false},
        {"outside the rectangle", 0.5f, 1.0f, Direction::Right, {250, 100}, false},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        image->SetAlphaHitTestMinimumThreshold(c.threshold);
        image->SetFillAmount(c.fill);
        image->SetFillDirection(c.direction);
        EXPECT_EQ(image->IsRaycastHit(c.point, box), c.hit);
    }

    // A texture without readable pixels: logged, and the touch is taken.
    engine::Sprite unreadable = MakeSprite({40, 40}, glm::vec4(10.0f));
    // A default texture replaces the filled one, while the sprite keeps its name, which the
    // message quotes.
    unreadable.texture = std::make_shared<engine::UITexture>();
    image->SetSprite(unreadable);
    image->SetFillAmount(1.0f);
    image->SetAlphaHitTestMinimumThreshold(0.5f);
    // The same point was refused at this threshold when alpha could be read, so taking it shows
    // that the alpha check was given up.
    EXPECT_TRUE(image->IsRaycastHit({2, 2}, box));
    EXPECT_EQ(
        log.Count("Using alphaHitTestMinimumThreshold greater than 0 on Image whose sprite texture cannot "
                  "be read. Texture of sprite 'bar' has no readable pixels. Also make sure to disable "
                  "sprite packing for this sprite."),
        1u);

    // The threshold is still 0.5 here, so it does not matter once there is no sprite.
    image->SetSprite(std::nullopt);
    EXPECT_TRUE(image->IsRaycastHit({2, 2}, box)) << "without a sprite every touch is taken";
}

}  // namespace
