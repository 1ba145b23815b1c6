/*
 * Checks which element receives a touch and what it does with it, by sending pointer events to the
 * canvas at pixel positions. Pointer down picks the topmost hit element and passes the touch to
 * the nearest handler at or above it; later moves and the release are matched by pointer id. The
 * tests cover what can redirect or stop that path: sibling order, canvas groups, masks, sprite
 * alpha, the canvas touch switch, scroll views and layout groups. Clicks are counted in integers
 * owned by the test.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using uitest::CanvasFixture;

// Taps at a point: down and up there.
bool Tap(engine::Canvas& canvas, glm::vec2 at, int pointer = 1) {
    // The result is that of the down event, which says whether the UI took the touch. The up
    // event's result is dropped.
    bool taken = canvas.PointerDown(pointer, at);
    canvas.PointerUp(pointer, at);
    return taken;
}

class TouchRouting : public CanvasFixture {
protected:
    engine::UIButton* Button(const std::string& name, engine::SceneObject* parent, glm::vec2 position,
                             glm::vec2 size, int* clicks) {
        // The button needs the panel's image as its touch surface; the UIButton component supplies
        // the click handling on the same object.
        engine::Image* image = Panel(name, parent, position, size);
        auto* button = image->GetObject().AddComponent<engine::UIButton>();
        // The callback keeps a raw pointer, so the counter has to live for as long as the button
        // may be clicked.
        button->onClick.Subscribe([clicks] { ++*clicks; });
        return button;
    }
};

TEST_F(TouchRouting, LaterSiblingsGetTouchesFirstAndChildrenBeforeTheirParent) {
    int back = 0;
    int front = 0;
    engine::UIButton* backButton = Button("Back", nullptr, {0, 0}, {200, 200}, &back);
    Button("Front", nullptr, {100, 100}, {200, 200}, &front);
    // Back covers 0 to 200 and Front 100 to 300 on both axes, so (150, 150) lies in both and (50,
    // 50) in Back alone.
    EXPECT_TRUE(Tap(*canvas, {150, 150}));  // the overlap
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
    Tap(*canvas, {50, 50});
    EXPECT_EQ(back, 1);
    // Being the last sibling puts Back on top, so the same overlap point now reaches it instead of
    // Front.
    backButton->GetObject().SetAsLastSibling();
    Tap(*canvas, {150, 150});
    EXPECT_EQ(back, 2);
    EXPECT_EQ(front, 1);
    // A label inside the button is hit first but the tap goes to the button.
    engine::Image* label = Panel("Label", &backButton->GetObject(), {140, 140}, {20, 20});
    // The label covers 140 to 160 and is the deepest hit, but it has no handler, so the tap
    // travels up to its parent button.
    EXPECT_EQ(canvas->HitTest({150, 150}), &label->GetObject());
    Tap(*canvas, {150, 150});
    EXPECT_EQ(back, 3);
    EXPECT_FALSE(Tap(*canvas, {900, 400}));  // nothing there: the touch is the scene's
}

TEST_F(TouchRouting, CanvasGroupsBlockGateOrLetTouchesThrough) {
    struct Case {
        const char* name;
        float alpha;
        bool interactable;
        bool blocksRaycasts;
        int expectedPanelClicks;
        int expectedBelowClicks;
    };
    const Case cases[] = {
        {"plain group", 1.0f, true, true, 1, 0},
        {"not interactable: the touch stops but nothing happens", 1.0f, false, true, 0, 0},
        {"not blocking: the touch reaches what is below", 1.0f, true, false, 0, 1},
        {"fully transparent still blocks", 0.0f, true, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int below = 0;
        int onPanel = 0;
        engine::UIButton* underneath = Button("Below", nullptr, {0, 0}, {300, 300}, &below);
        // The group's own object has no image, so whether a touch stops here depends on the button
        // inside it.
        engine::UIRect* panel = Box("Panel", nullptr, {0, 0}, {300, 300});
        auto* group = panel->GetObject().AddComponent<engine::CanvasGroup>();
        group->SetAlpha(c.alpha);
        group->SetInteractable(c.interactable);
        group->SetBlocksRaycasts(c.blocksRaycasts);
        engine::UIButton* inside = Button("Inside", &panel->GetObject(), {50, 50}, {100, 100}, &onPanel);
        // The point lies within both buttons. A group that is not interactable still absorbs the
        // touch, whereas one that does not block is skipped and lets the lower button have it.
        Tap(*canvas, {100, 100});
        EXPECT_EQ(onPanel, c.expectedPanelClicks);
        EXPECT_EQ(below, c.expectedBelowClicks);
        EXPECT_EQ(inside->IsInteractableInHierarchy(), c.interactable);
        // This comes after the counters are compared, because a successful Click also adds to
        // onPanel.
        EXPECT_EQ(inside->Click(), c.interactable);  // code clicks obey the group too
        // Both elements cover the same area in each case, so leftovers would take the next case's
        // touches. Their callbacks also point at counters that end with this pass of the loop.
        world.Destroy(&underneath->GetObject());
        world.Destroy(&panel->GetObject());
        world.FlushDestroyed();
    }
}

TEST_F(TouchRouting, MasksClipTouchesToTheirRectangle) {
    engine::Image* viewport = Panel("Viewport", nullptr, {100, 100}, {200, 100});
    viewport->GetObject().AddComponent<engine::Mask>();
    int clicks = 0;
    // Half of the button sticks out below the mask.
    Button("Row", &viewport->GetObject(), {20, 50}, {100, 100}, &clicks);
    Tap(*canvas, {150, 175});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(canvas->HitTest({150, 225}), nullptr);  // outside the mask: not the button
    Tap(*canvas, {150, 225});
    EXPECT_EQ(clicks, 1);
}

TEST_F(TouchRouting, ImageAlphaThresholdIgnoresTransparentPixels) {
    // A 2x1 sprite: left texel transparent, right opaque.
    auto texture = std::make_shared<engine::UITexture>();
    texture->id = 77;
    texture->width = 2;
    texture->height = 1;
    // Four bytes per pixel with alpha last, so the two pixels differ in alpha alone.
    texture->rgba = {255, 255, 255, 0, 255, 255, 255, 255};
    engine::Sprite sprite{"half", texture, {0, 0, 2, 1}, glm::vec4(0.0f)};
    int below = 0;
    int shaped = 0;
    Button("Below", nullptr, {0, 0}, {200, 100}, &below);
    engine::UIButton* button = Button("Shaped", nullptr, {0, 0}, {200, 100}, &shaped);
    auto* image = button->GetObject().GetComponent<engine::Image>();
    image->SetSprite(sprite);
    Tap(*canvas, {50, 50});  // transparent half
    EXPECT_EQ(shaped, 1);    // no threshold: the whole rectangle
    // Stretched over 200 pixels, the left texel covers x below 100. At x = 50 the alpha of 0 is
    // under the threshold and the touch falls through to Below; at x = 150 the alpha is 1 and the
    // button keeps it.
    image->SetAlphaHitThreshold(0.5f);
    Tap(*canvas, {50, 50});
    EXPECT_EQ(shaped, 1);
    EXPECT_EQ(below, 1);
    Tap(*canvas, {150, 50});
    EXPECT_EQ(shaped, 2);
}

TEST_F(TouchRouting, TheTouchSwitchRefusesAndCancelsTouches) {
    int clicks = 0;
    engine::UIButton* button = Button("Ok", nullptr, {0, 0}, {100, 100}, &clicks);
    canvas->SetTouchEnabled(false);
    EXPECT_FALSE(Tap(*canvas, {50, 50}));
    EXPECT_EQ(clicks, 0);
    canvas->SetTouchEnabled(true);
    // Turned off between down and up: the press is released without a tap.
    canvas->PointerDown(3, {50, 50});
    EXPECT_TRUE(button->IsPressed());
    canvas->SetTouchEnabled(false);
    // The press ends the moment the switch goes off, without waiting for the finger to lift.
    EXPECT_FALSE(button->IsPressed());
    canvas->SetTouchEnabled(true);
    // Turning touches back on does not revive the cancelled press, so the canvas no longer knows
    // pointer 3 and the release is not taken.
    EXPECT_FALSE(canvas->PointerUp(3, {50, 50}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(TouchRouting, TapsNeedDownAndUpOnTheSameTargetAndEnabledShownButtons) {
    int a = 0;
    int b = 0;
    engine::UIButton* first = Button("A", nullptr, {0, 0}, {100, 100}, &a);
    Button("B", nullptr, {200, 0}, {100, 100}, &b);
    canvas->PointerDown(1, {50, 50});
    // The release does not match the pressed button, so A gets no click, and B gets none either
    // because the press did not start there.
    canvas->PointerUp(1, {250, 50});  // released over another button
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    first->SetEnabled(false);  // component disabled: its image still stops the touch
    Tap(*canvas, {50, 50});
    EXPECT_EQ(a, 0);
    first->SetEnabled(true);
    first->SetInteractable(false);
    Tap(*canvas, {50, 50});
    EXPECT_EQ(a, 0);
    first->SetInteractable(true);
    first->GetObject().SetActive(false);
    // A hidden object is not hit at all, so the touch is not taken. This differs from the disabled
    // button above, whose image still absorbs it.
    EXPECT_FALSE(Tap(*canvas, {50, 50}));
    first->GetObject().SetActive(true);
    Tap(*canvas, {50, 50});
    EXPECT_EQ(a, 1);
    // Two fingers on two buttons at once.
    canvas->PointerDown(1, {50, 50});
    canvas->PointerDown(2, {250, 50});
    // Presses are kept per pointer id, so lifting the second finger first clicks B and leaves A's
    // press intact.
    canvas->PointerUp(2, {250, 50});
    canvas->PointerUp(1, {50, 50});
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    // A second down for the same pointer ends the first touch without a tap.
    canvas->PointerDown(1, {50, 50});
    canvas->PointerDown(1, {250, 50});
    // The second down cancels A's press and starts one on B, so the single release that follows
    // clicks B.
    EXPECT_FALSE(first->IsPressed());
    canvas->PointerUp(1, {250, 50});
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
}

TEST_F(TouchRouting, DraggingAScrollViewCancelsTheButtonPressUnderTheFinger) {
    engine::Image* view = Panel("Scroll", nullptr, {0, 0}, {300, 200});
    view->GetObject().AddComponent<engine::Mask>();
    auto* scroll = view->GetObject().AddComponent<engine::ScrollView>();
    engine::UIRect* content = Box("Content", &view->GetObject(), {0, 0}, {300, 600});
    scroll->SetContent(content);
    int clicks = 0;
    engine::UIButton* row = Button("Row", &content->GetObject(), {0, 0}, {300, 100}, &clicks);
    canvas->PointerDown(1, {150, 50});
    EXPECT_TRUE(row->IsPressed());
    // Moving 20 pixels passes the threshold, and the scroll view takes the pointer over from the
    // row. The row loses its press at once, so the release cannot click it.
    canvas->PointerMove(1, {150, 30});  // past the drag threshold, upwards
    EXPECT_FALSE(row->IsPressed());
    canvas->PointerUp(1, {150, 30});
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content->Rect().min.y, -20.0f, 1e-3f);
    // The content can travel 600 - 200 = 400 pixels, so 20 pixels give a scrollbar value of 0.05.
    EXPECT_NEAR(scroll->ScrollbarValue(), 20.0f / 400.0f, 1e-4f);
    // Dragging past the end is clamped.
    canvas->PointerDown(1, {150, 100});
    // The finger travels 1000 pixels, but the content stops at -400, where its bottom edge meets
    // the bottom of the view.
    canvas->PointerMove(1, {150, -900});
    canvas->PointerUp(1, {150, -900});
    EXPECT_NEAR(content->Rect().min.y, -400.0f, 1e-3f);
    EXPECT_NEAR(scroll->ScrollbarValue(), 1.0f, 1e-5f);
    // A small wobble under the threshold is still a tap.
    canvas->PointerDown(1, {150, 150});
    canvas->PointerMove(1, {153, 152});
    canvas->PointerUp(1, {153, 152});
    EXPECT_EQ(clicks, 0);  // the row scrolled away; the tap landed on the view
    // Scrolling back to the top returns the row to y = 0 to 100, under the tap at y = 50.
    scroll->SetScrollbarValue(0.0f);
    Tap(*canvas, {150, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(TouchRouting, AFlickKeepsScrollingAndSlowsDown) {
    engine::Image* view = Panel("Scroll", nullptr, {0, 0}, {300, 200});
    auto* scroll = view->GetObject().AddComponent<engine::ScrollView>();
    engine::UIRect* content = Box("Content", &view->GetObject(), {0, 0}, {300, 5000});
    scroll->SetContent(content);
    const float frame = 1.0f / 60.0f;
    world.Step(frame);
    canvas->PointerDown(1, {150, 150});
    // A step follows each move because velocity is distance over time: 15 pixels in 1/60 second is
    // 900 pixels a second. Four moves add up to 60, all of which reaches the content, so crossing
    // the drag threshold loses no distance.
    for (int i = 1; i <= 4; ++i) {
        canvas->PointerMove(1, {150, 150.0f - 15.0f * i});
        world.Step(frame);
    }
    canvas->PointerUp(1, {150, 90});
    float released = content->Rect().min.y;
    EXPECT_NEAR(released, -60.0f, 1e-3f);
    EXPECT_LT(scroll->Velocity().y, -100.0f);  // about 900 px/s upwards, smoothed
    world.Step(frame);
    float afterOne = content->Rect().min.y;
    EXPECT_LT(afterOne, released);
    // Ten seconds of frames let the motion die out. The velocity must become exactly zero, not
    // merely small, so that the content is in the same place after one more step.
    for (int i = 0; i < 600; ++i) world.Step(frame);
    EXPECT_EQ(scroll->Velocity(), glm::vec2(0.0f));
    float rest = content->Rect().min.y;
    world.Step(frame);
    EXPECT_EQ(content->Rect().min.y, rest);
    EXPECT_LT(rest, afterOne);
}

TEST_F(TouchRouting, SlidersFollowTheFingerAndTogglesFlipOnTap) {
    engine::Image* track = Panel("Volume", nullptr, {100, 0}, {200, 20});
    auto* slider = track->GetObject().AddComponent<engine::UISlider>();
    slider->SetRange(0, 10);
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    // The value changes on the press itself, before any movement. The track starts at x = 100 and
    // is 200 wide, so x = 150 gives 50 / 200 of the range 0 to 10, which is 2.5.
    canvas->PointerDown(1, {150, 10});  // a quarter along
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
    canvas->PointerMove(1, {250, 10});
    EXPECT_FLOAT_EQ(slider->Value(), 7.5f);
    canvas->PointerMove(1, {900, 10});  // beyond the track: clamped
    canvas->PointerUp(1, {900, 10});
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
    // Three entries for four events: the release at the position of the last move does not report
    // the value again.
    EXPECT_EQ(heard, (std::vector<float>{2.5f, 7.5f, 10.0f}));

    engine::Image* box = Panel("Music", nullptr, {0, 100}, {40, 40});
    auto* toggle = box->GetObject().AddComponent<engine::UIToggle>();
    Tap(*canvas, {20, 120});
    EXPECT_TRUE(toggle->IsOn());
    Tap(*canvas, {20, 120});
    EXPECT_FALSE(toggle->IsOn());
}

TEST_F(TouchRouting, ElementsPlacedByALayoutGroupAreHitWhereTheGroupPutThem) {
    engine::UIRect* list = Box("List", nullptr, {0, 0}, {200, 400});
    auto* layout = list->GetObject().AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(10);
    int first = 0;
    int second = 0;
    // Both buttons are created well away from their final place. Once stacked, First takes y = 0
    // to 50 and Second 60 to 110, so the tap at y = 80 belongs to Second. With no step beforehand,
    // it would miss both if the canvas used the old positions.
    Button("First", &list->GetObject(), {500, 500}, {200, 50}, &first);
    Button("Second", &list->GetObject(), {500, 500}, {200, 50}, &second);
    // The touch runs the layout pass first.
    Tap(*canvas, {100, 80});
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
}

}  // namespace
