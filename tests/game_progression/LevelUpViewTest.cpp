// The level-up panel: reached through an experience gain across the threshold, it stores the
// level once, shows the new level and the reward, and pays the reward once through the wallet,
// however soon it is closed.

#include <string>

#include "game_progression/ProgressionTestSupport.h"

namespace {

using progression_test::ProgressionTest;

// Opens the panel in two ways: through the experience handler, as in play, or straight from the
// resource handler when only the panel's own work matters. Each test first stores level, points
// and cash, then steps frames, because the panel fills its labels and pays over time, and finally
// reads the result from the general data. Cash and level are checked again after closing, which
// shows whether anything was applied twice.
class LevelUpViewTest : public ProgressionTest {
protected:
    // Gains enough experience for the level-up and steps until its panel is open.
    LevelUpView* GainAcrossThreshold() {
        // From a stored level 0 with 0 points, 20 points are enough for the level-up.
        experience->GainExperience(nullptr, 20);
        // The wait is limited to 200 frames. If the panel never opens the result is null, so
        // callers must check it before use.
        for (int i = 0; i < 200 && OpenLevelUpView() == nullptr; ++i) Frames(1);
        return OpenLevelUpView();
    }
    std::string LevelText(LevelUpView& view) const { return view._txt_levelNumber->Text(); }
    std::string RewardText(LevelUpView& view) const { return view._txt_cashReward->Text(); }
};

// The stored level counts from 0 and the shown one from 1: after the rise from 0, the stored level
// is 1 and the label reads 2.
TEST_F(LevelUpViewTest, FirstLevelUpStoresLevelOnceShowsLevelTwoAndPays350) {
    SetStored(0, 0, 1000);
    int levelNotices = 0;
    // Subscribed after SetStored, so that only changes made by the level-up itself are counted.
    General().OnLevelNumberChange.Subscribe([&] { ++levelNotices; });
    LevelUpView* view = GainAcrossThreshold();
    ASSERT_NE(view, nullptr);
    Frames(1);
    EXPECT_TRUE(view->IsPresented());
    EXPECT_EQ(General().LevelNumber(), 1);
    EXPECT_EQ(levelNotices, 1);
    EXPECT_EQ(LevelText(*view), "2");
    EXPECT_EQ(RewardText(*view), "<sprite=0> 350");
    EXPECT_EQ(General().Cash(), 1000) << "the reward waits 0.7 s";
    RealSeconds(1.0);
    EXPECT_EQ(General().Cash(), 1350);
    view->ClosePanel(true);
    // Long enough for the closing to finish and for a second payment or level step, if there were
    // one, to show up below.
    RealSeconds(3.0);
    EXPECT_EQ(OpenLevelUpView(), nullptr);
    EXPECT_EQ(General().Cash(), 1350);
    EXPECT_EQ(General().LevelNumber(), 1);
    EXPECT_EQ(levelNotices, 1);
    EXPECT_EQ(experience->GetLevelUpState(), ExperienceHandler::LevelUpState::None);
}

// The payment is due 0.7 s after the panel appears. The cases close it before, shortly before and
// after that moment, and each must end at 500 + 350 = 850.
TEST_F(LevelUpViewTest, ClosingEarlyStillPaysExactlyOnce) {
    struct Case {
        const char* name;
        double closeAfterSeconds;  // real time after the panel opened; < 0: before its first frame
    };
    const Case cases[] = {{"before its first frame", -1.0},
                          {"at its first frame", 0.0},
                          {"after 0.3 s", 0.3},
                          {"after 0.65 s", 0.65},
                          {"after the payment", 1.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts level, points and cash back, so every case starts from the same level-up.
        SetStored(0, 0, 500);
        LevelUpView* view = GainAcrossThreshold();
        ASSERT_NE(view, nullptr);
        // A negative time skips this block, so the panel is closed before it has had a frame. With
        // 0.0 one frame runs and RealSeconds adds none.
        if (c.closeAfterSeconds >= 0.0) {
            Frames(1);
            RealSeconds(c.closeAfterSeconds);
        }
        view->ClosePanel(false);
        RealSeconds(3.0);
        EXPECT_EQ(OpenLevelUpView(), nullptr);
        EXPECT_EQ(General().LevelNumber(), 1);
        EXPECT_EQ(General().Cash(), 850);
        EXPECT_EQ(experience->GetLevelUpState(), ExperienceHandler::LevelUpState::None);
    }
}

// The first call already starts the closing; the second must send no further notice and pay
// nothing more.
TEST_F(LevelUpViewTest, ClosingTwiceClosesOnce) {
    SetStored(0, 0, 0);
    LevelUpView* view = GainAcrossThreshold();
    ASSERT_NE(view, nullptr);
    Frames(1);
    int experienceNotices = 0;
    // Subscribed after the gain, whose own notice would otherwise be counted as well.
    General().OnExperiencePointsChange.Subscribe([&] { ++experienceNotices; });
    view->ClosePanel(true);
    view->ClosePanel(true);
    EXPECT_EQ(experienceNotices, 1);
    RealSeconds(2.0);
    EXPECT_EQ(General().Cash(), 350);
    EXPECT_EQ(General().LevelNumber(), 1);
}

// Closing sends the experience notice although the total is unchanged; the notice is what makes
// the bar draw again.
TEST_F(LevelUpViewTest, ClosingKeepsTheExperienceTotalAndRedrawsTheBar) {
    SetStored(0, 0, 0);
    LevelUpView* view = GainAcrossThreshold();
    ASSERT_NE(view, nullptr);
    Frames(1);
    const int points = General().CurrentExperiencePoints();
    EXPECT_EQ(points, 20);
    int experienceNotices = 0;
    General().OnExperiencePointsChange.Subscribe([&] { ++experienceNotices; });
    view->ClosePanel(false);
    EXPECT_EQ(General().CurrentExperiencePoints(), points);
    // The fallback -1 tells a missing entry apart from a stored total.
    EXPECT_EQ(prefs.GetInt("CurrentExperiencePoints", -1), points);
    EXPECT_EQ(experienceNotices, 1);
}

TEST_F(LevelUpViewTest, TheCloseButtonClosesThePanel) {
    SetStored(0, 0, 0);
    LevelUpView* view = GainAcrossThreshold();
    ASSERT_NE(view, nullptr);
    Frames(1);
    ASSERT_NE(view->_btn_close.Get(), nullptr);
    EXPECT_TRUE(view->_btn_close->Click());
    Frames(1);
    EXPECT_EQ(OpenLevelUpView(), nullptr);
    EXPECT_EQ(experience->GetLevelUpState(), ExperienceHandler::LevelUpState::None);
}

// In these cases the reward is 350 plus 50 for each stored level, up to 600: level 4 gives 350 +
// 200 = 550, level 5 gives 600, and level 9 stays at 600 instead of 800. The label shows the
// stored level plus 2.
TEST_F(LevelUpViewTest, RewardIsTakenAtTheLevelBeingLeft) {
    struct Case {
        int storedLevel;
        const char* shownLevel;
        const char* reward;
        int paid;
    };
    const Case cases[] = {{0, "2", "<sprite=0> 350", 350},
                          {1, "3", "<sprite=0> 400", 400},
                          {4, "6", "<sprite=0> 550", 550},
                          {5, "7", "<sprite=0> 600", 600},
                          {9, "11", "<sprite=0> 600", 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedLevel);
        SetStored(c.storedLevel, 0, 0);
        // Loaded directly and with 0 points, so it is the panel that raises the level, not the
        // experience handler.
        ASSERT_NE(resources->Load_LevelUp(canvas), nullptr);
        Frames(1);
        LevelUpView* view = OpenLevelUpView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(General().LevelNumber(), c.storedLevel + 1);
        EXPECT_EQ(LevelText(*view), c.shownLevel);
        EXPECT_EQ(RewardText(*view), c.reward);
        EXPECT_EQ(view->CashReward(), c.paid);
        RealSeconds(1.0);
        EXPECT_EQ(General().Cash(), c.paid);
        view->ClosePanel(false);
        Frames(1);
    }
}

// The wait before the payment must run on real time. At time scale 0 a wait in game time would
// never end.
TEST_F(LevelUpViewTest, RewardIsPaidWhileTheGameIsFrozen) {
    SetStored(0, 0, 0);
    ASSERT_NE(resources->Load_LevelUp(canvas), nullptr);
    world.GetClock().SetTimeScale(0.0f);
    Frames(1);
    RealSeconds(1.0);
    EXPECT_EQ(General().Cash(), 350);
}

// With no wallet to pay through, the first frame adds the reward directly: 100 + 350 = 450. The
// second check, past the usual 0.7 s, shows that it is not added again.
TEST_F(LevelUpViewTest, WithoutAWalletTheRewardIsPaidAtOnceAndLogged) {
    SetStored(0, 0, 100);
    refs->cashHandler = nullptr;
    ASSERT_NE(resources->Load_LevelUp(canvas), nullptr);
    Frames(1);
    EXPECT_EQ(General().Cash(), 450);
    RealSeconds(1.0);
    EXPECT_EQ(General().Cash(), 450);
    EXPECT_TRUE(log.Contains("LevelUpView > no wallet"));
}

}  // namespace
