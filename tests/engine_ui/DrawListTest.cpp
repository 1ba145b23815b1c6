/*
 * Builds a canvas's draw list and checks the quads that come out: their order, positions, colours,
 * texture coordinates, textures and effect indices. Tests set up a small tree of UI objects, call
 * Build, and compare quads by index, which works because the list follows drawing order. Where a
 * shape may be cut into several pieces, as with masks and radial fills, they compare summed areas
 * instead. A quad is either an axis-aligned rectangle or, when it has corners, a free-form polygon
 * of four points, and the area helpers handle both.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UITestSupport.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UIEffect.h"
#include "engine/ui/UIText.h"
#include "support/LogCatcher.h"

namespace {

using uitest::CanvasFixture;

// Area of a quad (its corners when it has them).
float Area(const engine::UIQuad& q) {
    if (!q.hasCorners) return (q.max.x - q.min.x) * (q.max.y - q.min.y);
    float twice = 0.0f;
    // Shoelace formula; the modulo joins the last corner to the first. The diamond in a 100x100
    // square gives 2500 + 7500 + 2500 - 2500 = 10000, halved to 5000. Taking the absolute value
    // makes the winding direction irrelevant.
    for (int i = 0; i < 4; ++i) {
        const glm::vec2& a = q.corners[i];
        const glm::vec2& b = q.corners[(i + 1) % 4];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2.0f;
}

// Overlapping quads count twice, so the sum equals the covered area only when the pieces do not
// overlap.
float TotalArea(const engine::UIDrawList& list) {
    float area = 0.0f;
    for (const engine::UIQuad& q : list.quads) area += Area(q);
    return area;
}

// A graphic that draws a diamond through the custom-mesh hook.
class Diamond : public engine::UIGraphic {
public:
    // Joins the midpoints of the four sides, in order top, right, bottom, left, so the shape
    // covers half of its rectangle. It needs corners that are not axis-aligned, which is what the
    // mask test wants to cut.
    void PopulateMesh(engine::UIMesh& mesh, const engine::PixelRect& rect) const override {
        glm::vec2 c = rect.Center();
        const glm::vec2 points[] = {
            {c.x, rect.min.y}, {rect.max.x, c.y}, {c.x, rect.max.y}, {rect.min.x, c.y}};
        // The same four midpoints expressed in the unit square, so a texture would keep its
        // proportions across the rectangle.
        const glm::vec2 uvs[] = {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}};
        mesh.AddPolygon(points, uvs, DrawColor());
    }
};

class DrawList : public CanvasFixture {
protected:
    // Starts from an empty list on each call, so quads from an earlier build cannot add to the
    // counts.
    engine::UIDrawList Build() {
        engine::UIDrawList list;
        canvas->BuildDrawList(list);
        return list;
    }
};

TEST_F(DrawList, SiblingOrderIsDrawingOrderAndGroupsMultiplyAlpha) {
    engine::Image* background = Panel("Background", nullptr, {0, 0}, {1000, 500});
    background->SetColor({0, 0, 1, 1});
    engine::UIRect* panel = Box("Panel", nullptr, {100, 100}, {300, 200});
    auto* outerGroup = panel->GetObject().AddComponent<engine::CanvasGroup>();
    outerGroup->SetAlpha(0.5f);
    engine::Image* card = Panel("Card", &panel->GetObject(), {0, 0}, {300, 200});
    card->SetColor({1, 0, 0, 0.8f});
    engine::UIRect* inner = Box("Inner", &panel->GetObject(), {10, 10}, {50, 50});
    inner->GetObject().AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    inner->GetObject().AddComponent<engine::Image>();
    // Neither an inactive object nor a disabled image may add a quad, so the three expected are
    // background, card and inner.
    Panel("Hidden", nullptr, {0, 0}, {10, 10})->GetObject().SetActive(false);
    Panel("Disabled", nullptr, {0, 0}, {10, 10})->SetEnabled(false);

    engine::UIDrawList list = Build();
    ASSERT_EQ(list.quads.size(), 3u);
    EXPECT_EQ(list.quads[0].color, glm::vec4(0, 0, 1, 1));
    // The card's own alpha of 0.8 times the outer group's 0.5 gives 0.4; the colour channels are
    // not scaled.
    EXPECT_EQ(list.quads[1].color, glm::vec4(1, 0, 0, 0.4f));
    EXPECT_EQ(list.quads[1].min, glm::vec2(100, 100));
    EXPECT_EQ(list.quads[1].max, glm::vec2(400, 300));
    // The inner image has alpha 1 and sits under both groups: 1 * 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(list.quads[2].color.a, 0.25f);  // both groups
    EXPECT_EQ(list.quads[2].min, glm::vec2(110, 110));

    // Reordering siblings reorders the quads; a disabled group stops fading.
    panel->GetObject().SetAsFirstSibling();
    // Without the outer group the card is back at its own 0.8. The panel's two quads now come
    // first, so the background has moved from index 0 to index 2.
    outerGroup->SetEnabled(false);
    list = Build();
    ASSERT_EQ(list.quads.size(), 3u);
    EXPECT_EQ(list.quads[0].color, glm::vec4(1, 0, 0, 0.8f));
    EXPECT_EQ(list.quads[2].color, glm::vec4(0, 0, 1, 1));
    // A fully transparent group draws nothing.
    outerGroup->SetEnabled(true);
    outerGroup->SetAlpha(0.0f);
    // The card and the inner image both disappear, which leaves the background.
    EXPECT_EQ(Build().quads.size(), 1u);
}

TEST_F(DrawList, MasksClipQuadsAndTheirUvs) {
    engine::Image* viewport = Panel("Viewport", nullptr, {100, 100}, {200, 100});
    auto* mask = viewport->GetObject().AddComponent<engine::Mask>();
    // On the canvas the row spans 50,150 to 150,250 and the viewport 100,100 to 300,200. The
    // overlap is 100,150 to 150,200, which loses the left half and the lower half, so u starts at
    // 0.5 and v ends at 0.5.
    Panel("Row", &viewport->GetObject(), {-50, 50}, {100, 100});  // sticks out left and below
    Panel("Gone", &viewport->GetObject(), {300, 0}, {50, 50});    // wholly outside
    engine::UIDrawList list = Build();
    ASSERT_EQ(list.quads.size(), 2u);
    const engine::UIQuad& row = list.quads[1];
    EXPECT_EQ(row.min, glm::vec2(100, 150));
    EXPECT_EQ(row.max, glm::vec2(150, 200));
    EXPECT_EQ(row.uvMin, glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(row.uvMax, glm::vec2(1.0f, 0.5f));
    // Hiding the mask's own graphic removes its quad but must not stop the clipping, so the row
    // remains and the outside panel still adds nothing.
    mask->SetShowMaskGraphic(false);
    EXPECT_EQ(Build().quads.size(), 1u);
    // Free-form quads are cut as polygons: a diamond half outside keeps half its area.
    engine::UIRect* holder = Box("Holder", &viewport->GetObject(), {150, 0}, {100, 100});
    holder->GetObject().AddComponent<Diamond>();
    list = Build();
    float clipped = 0.0f;
    for (const engine::UIQuad& q : list.quads) {
        // The row is still in the list as a plain rectangle; testing for corners leaves it out of
        // the sum.
        if (q.hasCorners) {
            clipped += Area(q);
            EXPECT_LE(q.max.x, 300.0f + 1e-3f);
        }
    }
    EXPECT_NEAR(clipped, 5000.0f / 2.0f, 1e-2f);
}

TEST_F(DrawList, FilledImagesCoverTheirShareOfTheRectangle) {
    using Method = engine::Image::FillMethod;
    using Origin = engine::Image::FillOrigin;
    struct Case {
        Method method;
        Origin origin;
        bool clockwise;
        float amount;
        float areaShare;  // of the rectangle; radial fills share the angle, not the area
    };
    // A fifth of 90 degrees is 18. The angle is measured as if the rectangle were a unit square,
    // so the slice is a triangle with legs 1 and tan 18, about 0.16 of the area whatever the
    // proportions.
    const float tan18 = std::tan(18.0f * 3.14159265f / 180.0f);
    // The shares follow from triangles in the unit square. An eighth of a full turn from the top
    // middle reaches the top-right corner, and that triangle has legs 0.5 and 0.5, an area of
    // 0.125. Amounts 0 and 1 check that nothing and the complete rectangle are drawn.
    const Case cases[] = {
        {Method::Horizontal, Origin::Left, true, 0.3f, 0.3f},
        {Method::Horizontal, Origin::Right, true, 0.75f, 0.75f},
        {Method::Vertical, Origin::Bottom, true, 0.5f, 0.5f},
        {Method::Radial90, Origin::BottomLeft, true, 0.5f, 0.5f},         // up to the diagonal
        {Method::Radial90, Origin::TopRight, false, 0.2f, 0.5f * tan18},  // 18 degrees off an edge
        {Method::Radial180, Origin::Bottom, true, 0.25f, 0.25f},          // to the top-left corner
        {Method::Radial180, Origin::Left, false, 0.5f, 0.5f},
        {Method::Radial360, Origin::Top, true, 0.125f, 0.125f},  // to the top-right corner
        {Method::Radial360, Origin::Bottom, false, 0.75f, 0.75f},
        {Method::Radial360, Origin::Right, true, 1.0f, 1.0f},
        {Method::Radial360, Origin::Left, true, 0.0f, 0.0f},
    };
    engine::Image* image = Panel("Timer", nullptr, {0, 0}, {200, 100});
    image->SetType(engine::Image::Type::Filled);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin "
                                        << static_cast<int>(c.origin) << " amount " << c.amount);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        engine::UIDrawList list = Build();
        // Compares the total because a radial fill may need several quads. The image is 200x100,
        // so a share of 0.3 means 6000 square pixels.
        EXPECT_NEAR(TotalArea(list), 20000.0f * c.areaShare, 1.0f);
        for (const engine::UIQuad& q : list.quads) {
            EXPECT_GE(q.min.x, -1e-3f);
            EXPECT_LE(q.max.y, 100.0f + 1e-3f);
        }
    }
    // Where a bar starts: a vertical fill from the bottom sits in the lower half.
    image->SetFillMethod(Method::Vertical);
    image->SetFillOrigin(Origin::Bottom);
    image->SetFillAmount(0.5f);
    engine::UIDrawList list = Build();
    ASSERT_EQ(list.quads.size(), 1u);
    // y grows downwards, so the lower half begins at 50, and the texture is cut at the same place
    // rather than squeezed into the bar.
    EXPECT_EQ(list.quads[0].min, glm::vec2(0, 50));
    EXPECT_EQ(list.quads[0].uvMin, glm::vec2(0, 0.5f));
    // A radial 90 from the bottom-left, clockwise, at a quarter, hugs the left edge.
    image->SetFillMethod(Method::Radial90);
    image->SetFillOrigin(Origin::BottomLeft);
    image->SetFillAmount(0.25f);
    list = Build();
    // A quarter of 90 degrees is 22.5, or pi / 8. Scaled to a width of 200, the slice reaches at
    // most 200 * 0.414, about 82.8, to the right.
    for (const engine::UIQuad& q : list.quads) EXPECT_LE(q.max.x, 200.0f * std::tan(3.14159265f / 8) + 1e-2f);
    image->SetFillAmount(7.0f);  // clamped
    EXPECT_FLOAT_EQ(image->GetFillAmount(), 1.0f);
    // An origin that does not fit the method falls back to its first origin, logged once.
    enginetest::LogCatcher log;
    image->SetFillMethod(Method::Horizontal);
    // A horizontal fill starts from the left or the right, so this corner does not fit. The
    // fallback is the left side, which makes the half-filled bar run from 0 to 100.
    image->SetFillOrigin(Origin::TopLeft);
    image->SetFillAmount(0.5f);
    list = Build();
    // The second build meets the same bad origin again; the count below shows that the message is
    // not repeated every frame.
    Build();
    ASSERT_EQ(list.quads.size(), 1u);
    EXPECT_EQ(list.quads[0].min, glm::vec2(0, 0));
    EXPECT_EQ(list.quads[0].max, glm::vec2(100, 100));
    EXPECT_EQ(log.Count("Canvas/Timer: fill origin"), 1u);
}

TEST_F(DrawList, SlicedImagesKeepTheirBorders) {
    auto texture = std::make_shared<engine::UITexture>();
    texture->id = 9;
    texture->width = 40;
    texture->height = 40;
    // Four bytes per texel, all 255, make an opaque white texture.
    texture->rgba.assign(40 * 40 * 4, 255);
    engine::Image* image = Panel("Frame", nullptr, {0, 0}, {300, 100});
    image->SetSprite(engine::Sprite{"frame", texture, {0, 0, 40, 40}, {10, 10, 10, 10}});
    image->SetType(engine::Image::Type::Sliced);
    engine::UIDrawList list = Build();
    // A 3x3 grid, row by row: index 0 is the top-left corner and index 4 the middle. Each border
    // is 10 of 40 texels, hence a uv of 0.25, and the middle ends at 300 - 10 and 100 - 10.
    ASSERT_EQ(list.quads.size(), 9u);
    EXPECT_EQ(list.quads[0].max, glm::vec2(10, 10));  // the corner stays 10 px
    EXPECT_EQ(list.quads[0].uvMax, glm::vec2(0.25f, 0.25f));
    EXPECT_EQ(list.quads[4].min, glm::vec2(10, 10));  // the middle stretches
    EXPECT_EQ(list.quads[4].max, glm::vec2(290, 90));
    // The nine pieces must add up to the full 300x100, without gaps or overlaps.
    EXPECT_NEAR(TotalArea(list), 30000.0f, 1e-2f);
    ASSERT_EQ(list.textures.size(), 1u);
    EXPECT_EQ(list.textures[0], texture.get());
    EXPECT_EQ(list.quads[4].texture, 9u);
}

TEST_F(DrawList, TextBecomesGlyphQuadsOnTheFontAtlas) {
    canvas->SetDefaultFont(uitest::ProjectFont());
    engine::UIRect* rect = Box("Price", nullptr, {20, 30}, {400, 60});
    auto* text = rect->GetObject().AddComponent<engine::UIText>();
    text->SetText("<u>Sale</u> <color=#00FF00>99</color>");
    text->SetColor({1, 1, 1, 0.5f});
    engine::UIDrawList list = Build();
    // S a l e 9 9 and one underline bar; spaces draw nothing.
    ASSERT_EQ(list.quads.size(), 7u);
    const engine::UITexture& atlas = uitest::ProjectFont()->Atlas().Texture();
    ASSERT_EQ(list.textures.size(), 1u);
    EXPECT_EQ(list.textures[0], &atlas);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(list.quads[i].texture, atlas.id);
        EXPECT_GE(list.quads[i].min.x, 20.0f);
        EXPECT_GE(list.quads[i].min.y, 30.0f);
        EXPECT_LT(list.quads[i].uvMin.x, list.quads[i].uvMax.x);
    }
    EXPECT_LT(list.quads[0].min.x, list.quads[1].min.x);       // left to right
    // The tag replaces red, green and blue only; the alpha of 0.5 set on the element still
    // applies.
    EXPECT_EQ(list.quads[5].color, glm::vec4(0, 1, 0, 0.5f));  // tag colour, element alpha
    EXPECT_EQ(list.quads[6].texture, 0u);                      // the underline is plain white
    EXPECT_EQ(list.quads[6].color, glm::vec4(1, 1, 1, 0.5f));
    // The atlas really holds the glyph: its texels have coverage.
    const engine::UIQuad& s = list.quads[0];
    // Takes the middle of the S in uv space and converts it to texel coordinates in the atlas.
    int x = static_cast<int>((s.uvMin.x + s.uvMax.x) / 2 * static_cast<float>(atlas.width));
    int y = static_cast<int>((s.uvMin.y + s.uvMax.y) / 2 * static_cast<float>(atlas.height));
    int coverage = 0;
    for (int dy = -3; dy <= 3; ++dy) {
        // Sums the alpha byte, the fourth of each texel, over a 7x7 block. A block is less brittle
        // than one texel, which might fall in a gap between strokes.
        for (int dx = -3; dx <= 3; ++dx) coverage += atlas.rgba[((y + dy) * atlas.width + (x + dx)) * 4 + 3];
    }
    EXPECT_GT(coverage, 0);
}

TEST_F(DrawList, TheAtlasGrowsForManyGlyphsAndTheListStaysConsistent) {
    auto font = engine::Font::Load(USEDCARS_ASSETS_DIR "/fonts/DejaVuSans.ttf");  // a fresh, empty atlas
    ASSERT_NE(font, nullptr);
    canvas->SetDefaultFont(font);
    // Copied as a number before the build, because the texture's size changes when the atlas
    // grows.
    int startWidth = font->Atlas().Texture().width;
    std::string many;
    // The range from '!' to '~' is the 94 visible ASCII characters; at size 60 they need more room
    // than the starting atlas has.
    for (char c = '!'; c <= '~'; ++c) many += c;
    engine::UIRect* rect = Box("Big", nullptr, {0, 0}, {1000, 500});
    auto* text = rect->GetObject().AddComponent<engine::UIText>();
    text->SetFontSize(60);
    text->SetText(many);
    engine::UIDrawList list = Build();
    const engine::UITexture& atlas = font->Atlas().Texture();
    EXPECT_GT(atlas.width * atlas.height, startWidth * startWidth);
    ASSERT_FALSE(list.quads.empty());
    // Every uv lies in the atlas as it is now, and every glyph's texels are where its uv says.
    for (const engine::UIQuad& q : list.quads) {
        EXPECT_LE(q.uvMax.x, 1.0f);
        EXPECT_LE(q.uvMax.y, 1.0f);
        // Glyphs are drawn one texel per pixel, so a uv extent times the current atlas size must
        // equal the quad's size. If the atlas doubled in width after a 30-texel glyph got its uvs,
        // and they were not updated, the glyph would measure 60 here.
        glm::vec2 texels = (q.uvMax - q.uvMin) * glm::vec2(atlas.width, atlas.height);
        EXPECT_NEAR(texels.x, q.max.x - q.min.x, 1e-2f);
        EXPECT_NEAR(texels.y, q.max.y - q.min.y, 1e-2f);
    }
}

TEST_F(DrawList, EffectsTagTheirSubtreeAndNestedCanvasesDrawThemselves) {
    engine::UIRect* card = Box("Card", nullptr, {0, 0}, {100, 100});
    card->GetObject().AddComponent<engine::Image>();
    auto* effect = card->GetObject().AddComponent<engine::UIEffect>();
    effect->SetDissolveAmount(1.5f);  // clamped
    effect->SetGlowColor({1, 0.8f, 0, 1});
    effect->SetGlowFactor(2.0f);
    // A child of the card without an effect of its own; it must share the card's entry, so the
    // list holds one effect and two quads with index 0.
    Panel("Badge", &card->GetObject(), {0, 0}, {10, 10});
    Panel("Plain", nullptr, {200, 0}, {10, 10});
    engine::SceneObject* popup = world.CreateObject("Popup", root);
    popup->AddComponent<engine::Canvas>();
    Panel("InPopup", popup, {0, 0}, {10, 10});
    engine::UIDrawList list = Build();
    // Card, badge and plain panel. The popup's content is missing because a nested canvas builds
    // its own list, and -1 marks a quad without an effect.
    ASSERT_EQ(list.quads.size(), 3u);
    ASSERT_EQ(list.effects.size(), 1u);
    EXPECT_FLOAT_EQ(list.effects[0].dissolve, 1.0f);
    EXPECT_FLOAT_EQ(list.effects[0].glowFactor, 2.0f);
    EXPECT_EQ(list.quads[0].effect, 0);
    EXPECT_EQ(list.quads[1].effect, 0);
    EXPECT_EQ(list.quads[2].effect, -1);
    engine::UIDrawList popupList;
    popup->GetComponent<engine::Canvas>()->BuildDrawList(popupList);
    EXPECT_EQ(popupList.quads.size(), 1u);
}

TEST_F(DrawList, TweensFadeGroupsAndTextsAndFillImages) {
    engine::UIRect* panel = Box("Panel", nullptr, {0, 0}, {100, 100});
    auto* group = panel->GetObject().AddComponent<engine::CanvasGroup>();
    engine::Image* bar = Panel("Bar", &panel->GetObject(), {0, 0}, {100, 10});
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    auto* text = Box("Label", panel, {0, 20}, {100, 20})->GetObject().AddComponent<engine::UIText>();
    text->SetFont(uitest::ProjectFont());
    text->SetText("Sold");
    engine::Tweens(world).Fade(*group, 0.5f, 1.0f);
    engine::Tweens(world).Fill(*bar, 0.25f, 1.0f);
    engine::Tweens(world).Fade(*text, 0.0f, 1.0f);
    // Ten steps of 0.2 s make 2 s, so the three one-second tweens have reached their ends.
    for (int i = 0; i < 10; ++i) world.Step(0.2f);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(bar->GetFillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(text->GetAlpha(), 0.0f);
    engine::UIDrawList list = Build();
    // The label has faded to alpha 0 and adds no quads, which leaves the bar: a quarter of 100
    // wide, and half transparent through its group.
    ASSERT_EQ(list.quads.size(), 1u);
    EXPECT_FLOAT_EQ(list.quads[0].color.a, 0.5f);
    EXPECT_EQ(list.quads[0].max, glm::vec2(25, 10));
}

}  // namespace
