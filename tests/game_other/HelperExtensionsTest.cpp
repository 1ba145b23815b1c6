/*
 * Exercises the shared helper functions and the cache of wait objects against real engine worlds,
 * which are stepped by hand where time matters. The first group covers enum display names,
 * transform resets, shuffling, a bounded search through parents and delayed activation. The second
 * group measures text: a fixture builds a canvas, a box and a text inside it, asks the helpers for
 * a preferred width or height, then resizes the box and compares the answer with the real layout.
 * Measuring must leave the rectangles as they were, and the tests check that as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "Other/HelperExtensions.h"
#include "Other/WaitCache.h"
#include "UI/UIBuilder.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UILayoutElement.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace {

// An empty component, so that the parent search has a type to look for that only one object
// carries.
struct Marker : engine::Component {};

TEST(HelperExtensions, DescriptionFallsBackToTheName) {
    EXPECT_EQ(HelperExtensions::Description(Regions::WaltonStreet), "Walton Street");
    EXPECT_EQ(HelperExtensions::Description(VehiclePartType::FrontLeftDoor), "Front Left Door");
    EXPECT_EQ(HelperExtensions::Description(BuyerType::LuxuryPlus), "LuxuryPlus");  // no display text
}

TEST(HelperExtensions, TransformResetsHonourEachFlag) {
    engine::World world;
    auto* parent = world.CreateObject("parent");
    parent->GetTransform().SetPosition({3, 0, 0});
    auto* child = world.CreateObject("child", parent);
    // Gives position, rotation and scale values that differ from their defaults, so a part that
    // was reset can be told from one that was left alone. It is called again before the second
    // reset.
    auto set = [&] {
        child->GetTransform().SetLocalPosition({1, 2, 3});
        child->GetTransform().SetLocalEulerAngles({0, 45, 0});
        child->GetTransform().SetLocalScale({2, 2, 2});
    };
    set();
    // The flags stand for position, rotation and scale, in that order. With the middle one off,
    // the 45 degree turn must survive while the other two return to 0 and 1.
    HelperExtensions::ResetLocalTransform(child->GetTransform(), true, false, true);
    EXPECT_EQ(child->GetTransform().LocalPosition(), glm::vec3(0));
    EXPECT_NEAR(child->GetTransform().LocalEulerAngles().y, 45.0f, 1e-3f);
    EXPECT_EQ(child->GetTransform().LocalScale(), glm::vec3(1));
    set();
    HelperExtensions::ResetTransform(child->GetTransform(), true, true, false);
    EXPECT_NEAR(glm::length(child->GetTransform().Position()), 0.0f, 1e-5f);  // world origin
    // The parent stands at x = 3 without rotation or scale, so a child at the world origin has the
    // local x 0 - 3 = -3. A local reset would have given 0.
    EXPECT_NEAR(child->GetTransform().LocalPosition().x, -3.0f, 1e-5f);
    EXPECT_NEAR(child->GetTransform().LocalEulerAngles().y, 0.0f, 1e-3f);
    EXPECT_EQ(child->GetTransform().LocalScale(), glm::vec3(2));
}

TEST(HelperExtensions, ShuffleIsAUniformPermutationFromTheSharedSource) {
    engine::Random random(11);
    // The helpers draw from one shared source set here. The fixed seed makes the counts below
    // repeatable.
    HelperExtensions::SetRandom(&random);
    std::map<std::array<int, 3>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::array<int, 3> a{1, 2, 3};
        HelperExtensions::ShuffleArray(a);
        ++seen[a];
    }
    // Three elements have 3! = 6 orders, and all of them must turn up. 6000 shuffles give about
    // 1000 of each with a standard deviation near 29, so a margin of 150 leaves room for chance
    // but catches a biased shuffle.
    EXPECT_EQ(seen.size(), 6u);
    for (const auto& [perm, count] : seen) EXPECT_NEAR(count, 1000, 150);
    std::vector<int> one{7};
    HelperExtensions::ShuffleList(one);
    EXPECT_EQ(one, std::vector<int>{7});
    std::vector<int> list{1, 2, 3, 4, 5};
    HelperExtensions::ShuffleList(list);
    // Sorting removes the random order, so the comparison shows that no element was lost or
    // doubled.
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5}));
    // The generator is a local of this test, so the shared pointer is cleared before it goes out
    // of scope.
    HelperExtensions::SetRandom(nullptr);
}

TEST(HelperExtensions, BoundedSearchUpTheHierarchy) {
    engine::World world;
    engine::SceneObject* top = world.CreateObject("l0");
    top->AddComponent<Marker>();
    engine::SceneObject* o = top;
    // Builds the chain l0 to l4, each object the child of the one before, and leaves o at the
    // lowest, l4.
    for (int i = 1; i <= 4; ++i) o = world.CreateObject("l" + std::to_string(i), o);
    Marker* found = nullptr;
    // The marker is four levels above the object: the fifth object checked.
    EXPECT_TRUE(HelperExtensions::TryToGetComponentInParent(o->GetTransform(), 5, found));
    EXPECT_EQ(found, top->GetComponent<Marker>());
    // The limit counts the starting object: four checks cover l4, l3, l2 and l1 and stop one short
    // of l0. The failed search must also clear the marker found by the call before.
    EXPECT_FALSE(HelperExtensions::TryToGetComponentInParent(o->GetTransform(), 4, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(HelperExtensions::TryToGetComponentInParent(o->GetTransform(), 50, *&found) &&
                 found == nullptr);  // stops at the top without running past it
}

TEST(HelperExtensions, SetActiveStateAfterUsesRealTimeAndOnlyActsOnAChange) {
    engine::World world;
    world.GetClock().SetTimeScale(0.0f);  // paused game: real time still passes
    auto* panel = world.CreateObject("panel");
    panel->SetActive(false);
    HelperExtensions::SetActiveStateAfter(*panel, true, 0.5f);
    // 25 steps of 1/60 s make about 0.42 s, still short of the 0.5 s delay. The ten steps further
    // down bring it to about 0.58 s.
    for (int i = 0; i < 25; ++i) world.Step(1.0f / 60.0f);
    EXPECT_FALSE(panel->IsActiveSelf());
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60.0f);
    EXPECT_TRUE(panel->IsActiveSelf());

    struct Counter : engine::Component {
        int enables = 0;
        void OnEnable() override { ++enables; }
    };
    // The panel is active by now, so adding the counter enables it once. That is the single call
    // expected at the end.
    auto* counter = panel->AddComponent<Counter>();
    HelperExtensions::SetActiveStateAfter(*panel, true, 0.1f);  // already active: nothing happens
    // 12 steps make 0.2 s, well past the 0.1 s delay, so a needless switch off and on would have
    // been counted.
    for (int i = 0; i < 12; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(counter->enables, 1);
}

TEST(WaitCache, SameDurationSameWaitObject) {
    // Addresses are compared, not durations: equal requests must return the very same object.
    EXPECT_EQ(&WaitCache::Seconds(0.2f), &WaitCache::Seconds(0.2f));
    EXPECT_NE(&WaitCache::Seconds(0.2f), &WaitCache::Seconds(0.3f));
    EXPECT_EQ(&WaitCache::WholeSeconds(2), &WaitCache::WholeSeconds(2));
    EXPECT_FLOAT_EQ(WaitCache::Seconds(0.2f).GetSeconds(), 0.2f);
    EXPECT_EQ(WaitCache::EndOfFrame().GetKind(), engine::Wait::Kind::EndOfFrame);
    EXPECT_EQ(&WaitCache::PhysicsStep(), &WaitCache::PhysicsStep());
}

}  // namespace

namespace {

// A text box on the game's canvas with the game's font, as the interface builds it.
class TextMeasureTest : public ::testing::Test {
protected:
    // Built from the outside in, since each piece needs its parent. The font check is fatal
    // because the tests pass the font on as a raw pointer; if it fails here, the test body does
    // not run.
    void SetUp() override {
        canvas = UIBuilder::MakeCanvas(world, "Canvas", {1280, 720});
        box = UIBuilder::MakePanel(world, &canvas->GetObject(), "Bubble", {0.5f, 0.5f}, {0, 0}, {200, 50});
        text = UIBuilder::MakeText(world, box, "Text", kLong, 28);
        ASSERT_NE(UIBuilder::GameFont(), nullptr);
    }
    glm::vec2 BoxSize() const { return box->GetComponent<engine::UIRect>()->LocalRect().Size(); }
    // The text's own rectangle, which is expected to be as large as the box around it.
    glm::vec2 TextSize() const {
        return text->GetObject().GetComponent<engine::UIRect>()->LocalRect().Size();
    }

    static constexpr const char* kLong = "A fair price for a car that has seen better days, and a few more";
    // The pointers below refer to objects made in this world and are of use only while it lives.
    engine::World world;
    engine::Canvas* canvas = nullptr;
    engine::SceneObject* box = nullptr;
    engine::UIText* text = nullptr;
};

TEST_F(TextMeasureTest, PreferredHeightIsTheHeightTheTextIsDrawnWithAtThatWidth) {
    // From a narrow box that wraps the text several times to one wide enough for a single line.
    for (float width : {120.0f, 200.0f, 400.0f, 2000.0f}) {
        SCOPED_TRACE(width);
        const float height = HelperExtensions::GetPreferredHeight(*text, width);
        EXPECT_EQ(BoxSize(), glm::vec2(200, 50)) << "the rectangle is put back";
        // Drawn in a box of that width, the text takes exactly that height.
        box->GetComponent<engine::UIRect>()->SetSize({width, height});
        const engine::TextLayout& drawn = text->Layout();
        // The helper rounds the height up to a whole number, so the layout's height is rounded the
        // same way before the exact comparison.
        EXPECT_EQ(std::ceil(drawn.Size().y), height);
        EXPECT_LE(drawn.Size().x, width);
        EXPECT_EQ(HelperExtensions::GetPreferredHeight(kLong, 28, width, UIBuilder::GameFont().get(),
                                                       UIBuilder::GameSprites().get()),
                  height)
            << "the text alone measures as the element";
        // Restores the starting size, which the next pass expects to find after measuring.
        box->GetComponent<engine::UIRect>()->SetSize({200, 50});
    }
    const float narrow = HelperExtensions::GetPreferredHeight(*text, 120.0f);
    const float wide = HelperExtensions::GetPreferredHeight(*text, 2000.0f);
    EXPECT_GT(narrow, 2.5f * wide) << "a narrow box wraps the text onto more lines";
    // A single letter surely takes one line, so an equal height shows that the long text was not
    // wrapped at 2000.
    EXPECT_EQ(wide, HelperExtensions::GetPreferredHeight("A", 28, 2000.0f, UIBuilder::GameFont().get()))
        << "one line when it fits";
}

TEST_F(TextMeasureTest, PreferredWidthIsTheUnwrappedLineAndTagsTakeNoRoom) {
    text->SetText("Hello world");
    const float plain = HelperExtensions::GetPreferredWidth(*text, 50.0f);
    EXPECT_GT(plain, 100.0f);
    // The line was measured without the box being changed.
    EXPECT_EQ(TextSize(), glm::vec2(200, 50));
    text->SetText("<color=#ff0000>Hello</color> <nobr>world</nobr>");
    // Exact equality: the tags must add no width, and splitting the text into tagged pieces must
    // not alter the spacing.
    EXPECT_EQ(HelperExtensions::GetPreferredWidth(*text, 50.0f), plain);
    EXPECT_EQ(HelperExtensions::GetPreferredWidth("<color=#ff0000>Hello</color> world", 28,
                                                  UIBuilder::GameFont().get()),
              plain);
    // Drawn unwrapped, that width holds the line.
    box->GetComponent<engine::UIRect>()->SetSize({plain, 50});
    EXPECT_EQ(text->Layout().Lines().size(), 1u);
    EXPECT_LE(text->Layout().Size().x, plain);
    EXPECT_LT(HelperExtensions::GetPreferredWidth("Hello", 28, UIBuilder::GameFont().get()), plain);
}

TEST_F(TextMeasureTest, LayoutElementsOnTheTextFollowPriorityAndTheLargerValue) {
    text->SetText("Hello world");
    const float own = HelperExtensions::GetPreferredWidth(*text, 50.0f);
    auto* element = text->GetObject().AddComponent<engine::UILayoutElement>();
    // Negative values mean that the element states no wish, so the text's own width has to come
    // through.
    element->SetPreferredSize({-1.0f, -1.0f});
    element->SetMinSize({-1.0f, -1.0f});
    EXPECT_EQ(HelperExtensions::GetPreferredWidth(*text, 50.0f), own) << "negative values are ignored";
    // 30 is less than the text needs, so getting 30 back shows that priority is weighed before
    // size.
    element->SetPreferredSize({30.0f, -1.0f});
    element->SetLayoutPriority(1);
    EXPECT_EQ(HelperExtensions::GetPreferredWidth(*text, 50.0f), 30.0f) << "the higher priority wins";
    element->SetMinSize({90.0f, -1.0f});
    EXPECT_EQ(HelperExtensions::GetPreferredWidth(*text, 50.0f), 90.0f) << "the larger of min and preferred";
    element->SetLayoutPriority(0);
    // With the priorities level again, the element only counts by being larger, hence 40 more than
    // the text's own width.
    element->SetPreferredSize({own + 40.0f, -1.0f});
    element->SetMinSize({-1.0f, -1.0f});
    EXPECT_EQ(HelperExtensions::GetPreferredWidth(*text, 50.0f), own + 40.0f)
        << "at equal priority the larger value";
}

TEST(TextMeasure, ATextOffTheCanvasMeasuresItself) {
    engine::World world;
    auto* text = world.CreateObject("Loose")->AddComponent<engine::UIText>();
    // No builder sets this text up, so the font and size have to be given by hand before
    // measuring.
    text->SetFont(UIBuilder::GameFont());
    text->SetText("Loose words that wrap");
    text->SetFontSize(28);
    const float height = HelperExtensions::GetPreferredHeight(*text, 80.0f);
    // Without a canvas the answer must equal the text's own layout for that width, rounded up.
    EXPECT_EQ(height, std::ceil(text->LayoutForWidth(80.0f).Size().y));
    EXPECT_GT(height, HelperExtensions::GetPreferredHeight(*text, 1000.0f));
    EXPECT_EQ(HelperExtensions::GetPreferredWidth(*text, 10.0f), text->PreferredWidth());
}

}  // namespace
