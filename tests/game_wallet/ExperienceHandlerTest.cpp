/*
 * Follows experience points from a gain to the HUD text, the filled bar and the level-up panel. A
 * gain changes the stored total at once, while the view counts up later in game time and the panel
 * comes after the same span in real time. The fixture wires one HUD view, ten icons and a loader
 * that counts its calls, and the tests compare stored data, shown text and the level-up state.
 * That state goes from None to Pending to Open, and must return to None before another panel can
 * come.
 */
#include "General/ExperienceHandler.h"

#include <string>
#include <vector>

#include "UI/ExperiencePointsView.h"
#include "UI/FillAndSliceImage.h"
#include "WalletTestSupport.h"

namespace {

class ExperienceHandlerTest : public WalletFixture {
protected:
    void SetUp() override {
        WalletFixture::SetUp();
        hud = MakeCounter<ExperiencePointsView>("HudXp", {200.0f, 40.0f});
        engine::UIRect* barRect = Box("HudXpBar", &hud->GetObject(), {100.0f, 30.0f}, {200.0f, 12.0f});
        bar = barRect->GetObject().AddComponent<FillAndSliceImage>();
        hud->SetImg_filledBar(bar);
        // Ten icons leave nine gaps between launches, which sets the range of animation durations
        // the tests expect.
        icons = MakeIcons("XpIcons", 10, {640.0f, 400.0f});
        handler = world.CreateObject("ExperienceHandler", canvasObject)->AddComponent<ExperienceHandler>();
        handler->SetXpIcons(icons);
        handler->SetMainExperiencePointsView(hud);
        handler->load_LevelUp = [this] {
            ++levelUps;
            // Real time is recorded because the panel must arrive on schedule even when game time
            // stands still.
            levelUpRealTimes.push_back(world.GetClock().RealTime());
        };
        Frames(1);
    }

    // Stores a starting total as an earlier run would have, before anything is animated.
    void StorePoints(int points) { Data().SetCurrentExperiencePoints(points); }
    // The view's numerator ("12/20" -> 12).
    int ShownPoints() const { return std::stoi(TextOf(*hud).substr(0, TextOf(*hud).find('/'))); }

    ExperiencePointsView* hud = nullptr;
    FillAndSliceImage* bar = nullptr;
    std::vector<engine::Image*> icons;
    ExperienceHandler* handler = nullptr;
    int levelUps = 0;
    std::vector<double> levelUpRealTimes;
};

struct DisplayCase {
    const char* name;
    int level;
    int points;
    const char* text;
    float fill;
};

TEST_F(ExperienceHandlerTest, ViewShowsTheTotalAgainstTheLevelsThreshold) {
    // The numerator is padded to at least two digits, and the total is not reduced by a level-up:
    // 20 points read "20/20" at level 0 and "20/60" at level 1. The text may pass the threshold,
    // as in "35/20", but the fill stops at 1.
    const DisplayCase cases[] = {
        {"level 0, 5 points", 0, 5, "05/20", 0.25f},
        {"level 0, threshold reached", 0, 20, "20/20", 1.0f},
        {"level 1 right after the level-up", 1, 20, "20/60", 1.0f / 3.0f},
        {"level 2, 5 points", 2, 5, "05/120", 5.0f / 120.0f},
        {"past the threshold the bar stays full", 0, 35, "35/20", 1.0f},
        {"four digits", 7, 1000, "1000/1020", 1000.0f / 1020.0f},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        Data().SetLevelNumber(c.level);
        Data().SetCurrentExperiencePoints(c.points);
        EXPECT_EQ(TextOf(*hud), c.text);
        EXPECT_FLOAT_EQ(bar->fillAmount(), c.fill);
    }
    EXPECT_FLOAT_EQ(ExperiencePointsView::FillFor(5, 0), 0.0f) << "nothing needed: empty bar";
    EXPECT_FLOAT_EQ(ExperiencePointsView::FillFor(-5, 20), 0.0f);

    // While an animation counts, change notices leave the view alone.
    hud->canChangeText = false;
    Data().SetCurrentExperiencePoints(3);
    EXPECT_EQ(TextOf(*hud), "1000/1020");
}

TEST_F(ExperienceHandlerTest, GainWithoutAViewCountsTheHudAfterTheIcons) {
    EXPECT_EQ(TextOf(*hud), "00/20");
    const double start = GameTime();
    handler->GainExperience(nullptr, 10);
    EXPECT_EQ(Data().CurrentExperiencePoints(), 10) << "the total is final at once";
    EXPECT_FALSE(hud->canChangeText);
    EXPECT_EQ(TextOf(*hud), "00/20");
    // Delay and duration together give the time from the gain to the end of the count, here
    // between 1.75 s and 2.2 s.
    EXPECT_NEAR(handler->AnimationStartDelay(), 1.3f, 1e-5f);
    // The count takes the last icon's stagger: 9 icons times 0.05..0.1 s.
    const float duration = handler->AnimationDuration();
    EXPECT_GE(duration, 0.45f - 1e-5f);
    EXPECT_LE(duration, 0.9f + 1e-5f);

    // Minus one means not seen yet, so only the first frame that meets a condition is recorded.
    // The 3 s loop outlasts the longest possible count, which ends at 2.2 s.
    double rises = -1.0;
    double ends = -1.0;
    while (GameTime() - start < 3.0) {
        Frames(1);
        if (rises < 0 && ShownPoints() > 0) rises = GameTime() - start;
        if (ends < 0 && ShownPoints() == 10) ends = GameTime() - start;
    }
    // The first whole point shows a tenth of the way into the count.
    EXPECT_GE(rises, 1.3 - kFrame);
    EXPECT_LE(rises, 1.3 + duration / 10.0f + 3.0 * kFrame);
    EXPECT_NEAR(ends, 1.3 + duration, 3.0 * kFrame);
    EXPECT_EQ(TextOf(*hud), "10/20");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f);
    EXPECT_TRUE(hud->canChangeText);
    EXPECT_EQ(handler->Target(), nullptr);
    EXPECT_EQ(levelUps, 0);
    for (engine::Image* icon : icons) EXPECT_FALSE(icon->GetObject().IsActiveSelf());

    // The second deal reaches the threshold: a full bar, then the level-up panel.
    handler->GainExperience(nullptr, 10);
    Seconds(3.0f);
    EXPECT_EQ(TextOf(*hud), "20/20");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_EQ(levelUps, 1);
}

// Stepping continues at time scale 0, so real time advances while game time does not. That
// separates the two clocks: the panel opens when due, yet the text stays at its starting value
// until the scale is restored.
TEST_F(ExperienceHandlerTest, LevelUpComesInRealTimeWhileTheGameIsFrozen) {
    StorePoints(10);
    const double called = world.GetClock().RealTime();
    handler->GainExperience(nullptr, 10);
    // Read before the freeze, right after the gain, because it is the reference both for the
    // waiting time and for the recorded opening time.
    const float due = handler->AnimationStartDelay() + handler->AnimationDuration();
    world.GetClock().SetTimeScale(0.0f);
    Seconds(due - 0.1f);
    EXPECT_EQ(levelUps, 0) << "not before the animation would have ended";
    Seconds(1.0f);
    ASSERT_EQ(levelUps, 1);
    EXPECT_NEAR(levelUpRealTimes[0] - called, due, 2.0 * kFrame);
    EXPECT_EQ(TextOf(*hud), "10/20") << "the count itself runs in game time";
    EXPECT_EQ(handler->GetLevelUpState(), ExperienceHandler::LevelUpState::Open);
    world.GetClock().SetTimeScale(1.0f);
    Seconds(3.0f);
    EXPECT_EQ(TextOf(*hud), "20/20");
    // The count ending later in game time must not open the panel a second time.
    EXPECT_EQ(levelUps, 1);
}

TEST_F(ExperienceHandlerTest, TwoQuickGainsOpenOneLevelUp) {
    StorePoints(10);
    handler->GainExperience(nullptr, 10);
    Seconds(0.2f);
    // The first gain already reaches 20 of 20 and leaves a level-up pending. This one raises the
    // total to 30 while that request is still waiting, so both must end in one panel.
    handler->GainExperience(nullptr, 10);
    EXPECT_EQ(Data().CurrentExperiencePoints(), 30);
    int shown = ShownPoints();
    // Three hundred frames are 5 s, enough for both counts. Checking each frame catches a later
    // count that restarts from a lower number than the one on screen.
    for (int frame = 0; frame < 300; ++frame) {
        Frames(1);
        ASSERT_GE(ShownPoints(), shown) << "overlapping counts never step back";
        shown = ShownPoints();
    }
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(TextOf(*hud), "30/20");

    // A gain while the panel is open asks for no second one.
    handler->GainExperience(nullptr, 10);
    Seconds(5.0f);
    EXPECT_EQ(levelUps, 1);

    // The panel raises the level and closes; the next threshold opens the next panel.
    Data().SetLevelNumber(1);
    // Closing ends the Open state, which would otherwise keep holding back new requests. With the
    // level at 1 the threshold is 60, so the total of 40 goes to 50 without a panel and to 60 with
    // one.
    handler->LevelUpPanelClosed();
    handler->GainExperience(nullptr, 10);
    Seconds(5.0f);
    EXPECT_EQ(levelUps, 1) << "50 of 60";
    handler->GainExperience(nullptr, 10);
    Seconds(5.0f);
    EXPECT_EQ(levelUps, 2);
    EXPECT_EQ(TextOf(*hud), "60/60");
}

// The request is made at 20 of 20 points, but by the time it is due level 1 asks for 60. The
// handler compares again at that moment, drops the request and returns to None, so a later gain
// can ask anew.
TEST_F(ExperienceHandlerTest, ThresholdIsCheckedAgainWhenThePanelIsDue) {
    StorePoints(10);
    handler->GainExperience(nullptr, 10);
    EXPECT_EQ(handler->GetLevelUpState(), ExperienceHandler::LevelUpState::Pending);
    Data().SetLevelNumber(1);  // raised elsewhere before the panel came
    Seconds(4.0f);
    EXPECT_EQ(levelUps, 0);
    EXPECT_EQ(log.Count("level-up dropped: 20 of 60 points at level 1"), 1u);
    EXPECT_EQ(handler->GetLevelUpState(), ExperienceHandler::LevelUpState::None);
}

TEST_F(ExperienceHandlerTest, WithoutAPanelLoaderTheLevelUpIsLoggedAndNotStuck) {
    handler->load_LevelUp = nullptr;
    StorePoints(15);
    handler->GainExperience(nullptr, 10);
    Seconds(4.0f);
    EXPECT_EQ(log.Count("no level-up panel loader; the level-up is not shown"), 1u);
    // Returning to None matters here: if the state stayed Open with no panel to close it, the next
    // gain could not open the one that is loaded below.
    EXPECT_EQ(handler->GetLevelUpState(), ExperienceHandler::LevelUpState::None);

    int opened = 0;
    handler->load_LevelUp = [&opened] { ++opened; };
    handler->GainExperience(nullptr, 10);
    Seconds(4.0f);
    EXPECT_EQ(opened, 1);
}

TEST_F(ExperienceHandlerTest, RefusedAndUnanimatedGains) {
    handler->GainExperience(nullptr, -5);
    EXPECT_EQ(Data().CurrentExperiencePoints(), 0);
    EXPECT_EQ(log.Count("GainExperience > negative amount -5 ignored"), 1u);
    // The refused gain must leave the view unreserved; otherwise the HUD would ignore later change
    // notices.
    EXPECT_TRUE(hud->canChangeText);

    // No view anywhere: the points still count, and the level-up still comes.
    handler->SetMainExperiencePointsView(nullptr);
    handler->GainExperience(nullptr, 25);
    EXPECT_EQ(Data().CurrentExperiencePoints(), 25);
    EXPECT_EQ(log.Count("GainExperience > no experience view"), 1u);
    // One second is shorter than the 1.3 s start delay, so the level-up here does not wait for an
    // animation that has no view to run on.
    Seconds(1.0f);
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(TextOf(*hud), "25/20") << "the HUD view followed the change notice";
}

}  // namespace
