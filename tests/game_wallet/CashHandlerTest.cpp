/*
 * Drives a CashHandler through earnings and spendings and checks the stored balance, the number on
 * the counter, the flying bill icons and the sounds. The balance changes at once, while the
 * counter follows over the next frames, so most tests make one call, step the world, and compare
 * sampled frames with expected times. While a count waits or runs, the counter's canChangeText is
 * false, and it turns true again on the final number. Passing a null counter means the main one,
 * here the HUD's. Timing carries over inside a test: a spending takes 1.0 s at first, but 1.3 s
 * once an earning has set the duration.
 */
#include "General/CashHandler.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "WalletTestSupport.h"
#include "engine/core/Format.h"

namespace {

class CashHandlerTest : public WalletFixture {
protected:
    // The two points lie far apart, so a test can tell from the bills' position whether they were
    // gathered at the counter or at their own starting place.
    static constexpr glm::vec2 kHudCentre{1100.0f, 40.0f};
    static constexpr glm::vec2 kBillsCentre{640.0f, 400.0f};

    void SetUp() override {
        WalletFixture::SetUp();
        hud = MakeCounter("HudCash", kHudCentre);
        bills = MakeIcons("Bills", 10, kBillsCentre);
        handler = world.CreateObject("CashHandler", canvasObject)->AddComponent<CashHandler>();
        handler->SetFlyingBillIcons(bills);
        handler->SetMainCashCounter(hud);
        // The sound hooks only count calls. Both lambdas write to members of the fixture, so they
        // depend on it outliving the handler's last frame.
        handler->playCashRegisterSound = [this] { ++registerSounds; };
        handler->playBillSlideSound = [this] { ++slideSounds; };
        Frames(1);  // Start records where the first bill stands
    }

    // Read through the first bill, so the list must not be empty and that bill must have a parent;
    // neither is checked.
    engine::SceneObject& BillParent() const { return *bills.front()->GetObject().Parent(); }

    // Every frame for `seconds`: the counter's number, and whether it takes change notices.
    struct Sample {
        // Seconds since the moment the caller chose, not absolute game time.
        double time;
        int value;
        bool canChangeText;
    };
    // Steps the world itself, at 60 frames a second: 0.5 s gives 30 samples. Passing the same
    // `since` to two calls in a row puts both recordings on one time line, so they can be joined.
    std::vector<Sample> Record(const RefreshTextValue& counter, float seconds, double since) {
        std::vector<Sample> samples;
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            Frames(1);
            samples.push_back({GameTime() - since, NumberOf(counter), counter.canChangeText});
        }
        return samples;
    }
    // Game time of the first sample matching, or -1.
    template <class Match>
    static double FirstTime(const std::vector<Sample>& samples, Match match) {
        for (const Sample& s : samples) {
            if (match(s)) return s.time;
        }
        // No real sample has a negative time, so a value that is not reached fails the callers'
        // time checks instead of passing as an early match.
        return -1.0;
    }
    // `first` is the number shown before sampling began; without it a jump in the very first frame
    // would go unnoticed.
    static int LargestStep(int first, const std::vector<Sample>& samples) {
        int largest = 0;
        int previous = first;
        for (const Sample& s : samples) {
            largest = std::max(largest, std::abs(s.value - previous));
            previous = s.value;
        }
        return largest;
    }

    RefreshTextValue* hud = nullptr;
    std::vector<engine::Image*> bills;
    CashHandler* handler = nullptr;
    int registerSounds = 0;
    int slideSounds = 0;
};

// Expected course for 350 on top of 12,000: the counter stands still for 1.3 s while the first
// bill flies, counts for another 1.3 s, and is done at 2.6 s.
TEST_F(CashHandlerTest, EarningCountsUpOnceTheFirstBillLands) {
    const double start = GameTime();
    handler->EarnCurrency(glm::vec2(0.0f), nullptr, 350);

    EXPECT_EQ(Data().Cash(), 12350) << "the balance is final at once";
    EXPECT_EQ(TextOf(*hud), "12,000");
    EXPECT_FALSE(hud->canChangeText);
    EXPECT_EQ(handler->Target(), hud);
    EXPECT_NEAR(handler->AnimationDuration(), 1.3f, 1e-5f);
    EXPECT_EQ(registerSounds, 1);

    // The pulse has to be caught frame by frame, because the scale is back at 1 by the time the
    // count is over.
    float largestPulse = 1.0f;
    std::vector<Sample> samples;
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        samples.push_back({GameTime() - start, NumberOf(*hud), hud->canChangeText});
        largestPulse = std::max(largestPulse, hud->GetObject().GetTransform().LocalScale().x);
    }

    double rises = FirstTime(samples, [](const Sample& s) { return s.value > 12000; });
    double ends = FirstTime(samples, [](const Sample& s) { return s.value == 12350; });
    EXPECT_NEAR(rises, 1.3, 3.0 * kFrame);
    EXPECT_NEAR(ends, 2.6, 3.0 * kFrame);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        ASSERT_GE(samples[i].value, samples[i - 1].value) << "at " << samples[i].time << " s";
        // The last three frames before 2.6 s are left out, as the hand-back may fall in any of
        // them.
        if (samples[i].time < 2.6 - 3.0 * kFrame) {
            ASSERT_FALSE(samples[i].canChangeText) << "at " << samples[i].time << " s";
        }
    }
    // Frames need not fall exactly on 1.95 s, the middle of the count from 1.3 to 2.6 s, so the
    // nearest sample is used. Half of 350 is 175, hence 12,175; the count moves about 4.5 a frame,
    // so a tolerance of 15 is roughly three frames.
    auto middle = std::min_element(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) {
        return std::abs(a.time - 1.95) < std::abs(b.time - 1.95);
    });
    EXPECT_NEAR(middle->value, 12175, 15) << "linear count";

    EXPECT_EQ(TextOf(*hud), "12,350");
    EXPECT_TRUE(hud->canChangeText);
    EXPECT_EQ(handler->Target(), nullptr);
    EXPECT_FALSE(handler->IsAnimating(*hud));
    EXPECT_EQ(slideSounds, 10) << "one slide per landed bill";
    EXPECT_GT(largestPulse, 1.1f) << "landing bills pulse the counter";
    EXPECT_FLOAT_EQ(hud->GetObject().GetTransform().LocalScale().x, 1.0f);
    for (engine::Image* bill : bills) EXPECT_FALSE(bill->GetObject().IsActiveSelf());
}

TEST_F(CashHandlerTest, SpentBillsFallTheSameShareOfAScaledScreen) {
    // Laid out at 1920x1080 on a 960x540 screen: 500 units below the counter are 250 pixels.
    auto* canvas = canvasObject->GetComponent<engine::Canvas>();
    canvas->SetReferenceResolution({1920.0f, 1080.0f});
    canvas->SetSize({960.0f, 540.0f});
    // Measured after the canvas is resized, since the scale of 0.5 also moves the counter on the
    // screen.
    const glm::vec2 counter = hud->GetObject().GetComponent<engine::UIRect>()->Rect().Center();
    handler->SpendCurrency(nullptr, 500);
    float lowest = counter.y;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        for (engine::Image* bill : bills) {
            // Only bills in flight are measured; a hidden one says nothing about the fall.
            if (!bill->GetObject().IsActiveSelf()) continue;
            const glm::vec2 at = bill->GetObject().GetComponent<engine::UIRect>()->Rect().Center();
            EXPECT_NEAR(at.x, counter.x, 0.5f);
            // Screen y grows downwards, so the largest y is the lowest point.
            lowest = std::max(lowest, at.y);
        }
    }
    // A drop that ignored the canvas scale would end 250 pixels too low, far outside the
    // tolerance.
    EXPECT_NEAR(lowest, counter.y + CashHandler::kSpendDropDistance * 0.5f, 10.0f);
}

// With ten bills and a duration of 1.0 s, one leaves every 0.1 s and falls for 0.3 s. Bill 9
// leaves at 0.9 s and is gone at about 1.2 s, slightly after the count has ended at 1.0 s.
TEST_F(CashHandlerTest, SpendingDropsEachBillForThreeTenthsOfTheDuration) {
    double start = GameTime();
    handler->SpendCurrency(nullptr, 500);
    EXPECT_EQ(Data().Cash(), 11500);
    EXPECT_EQ(registerSounds, 1);

    // -1 marks an event not seen yet, so the loop below stores only the first frame of each.
    std::vector<double> departs(bills.size(), -1.0);
    std::vector<double> hidden(bills.size(), -1.0);
    std::vector<Sample> samples;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        double t = GameTime() - start;
        samples.push_back({t, NumberOf(*hud), hud->canChangeText});
        for (std::size_t i = 0; i < bills.size(); ++i) {
            auto* rect = bills[i]->GetObject().GetComponent<engine::UIRect>();
            // A waiting bill sits at offset zero from its parent, so the first other offset is its
            // departure. Bills must also be visible while they wait: one hidden before leaving
            // would get a hidden time earlier than its departure and fail the 0.3 s check.
            if (departs[i] < 0 && rect->AnchoredPosition() != glm::vec2(0.0f)) departs[i] = t;
            if (hidden[i] < 0 && !bills[i]->GetObject().IsActiveSelf()) hidden[i] = t;
        }
    }
    for (std::size_t i = 0; i < bills.size(); ++i) {
        SCOPED_TRACE("bill " + std::to_string(i));
        EXPECT_NEAR(departs[i], 0.1 * static_cast<double>(i), 2.0 * kFrame);
        EXPECT_NEAR(hidden[i] - departs[i], 0.3, 2.0 * kFrame);
    }
    EXPECT_NEAR(FirstTime(samples, [](const Sample& s) { return s.value < 12000; }), 0.0, 2.0 * kFrame);
    EXPECT_NEAR(FirstTime(samples, [](const Sample& s) { return s.value == 11500; }), 1.0, 2.0 * kFrame);
    EXPECT_TRUE(hud->canChangeText);
    EXPECT_EQ(slideSounds, 0) << "only earned bills slide";

    // After an earning the same spending takes the earning's 1.3 s.
    handler->EarnCurrency(glm::vec2(0.0f), nullptr, 100);
    // Longer than the earning's 2.6 s, so the next spending starts on a free counter and its time
    // is not mixed with a hand-over.
    Seconds(3.0f);
    ASSERT_TRUE(hud->canChangeText);
    start = GameTime();
    handler->SpendCurrency(nullptr, 500);
    samples = Record(*hud, 2.0f, start);
    // 11,500 plus 100 minus 500 is 11,100.
    EXPECT_NEAR(FirstTime(samples, [](const Sample& s) { return s.value == 11100; }), 1.3, 2.0 * kFrame);
}

// Amounts are positive and the flags give the direction. The gap selects the phase that is
// interrupted: after an earning, 0.5 s is still within the 1.3 s wait and 1.8 s is inside the
// count, while a spending is already counting at 0.4 s.
struct OverlapCase {
    const char* name;
    bool firstEarns;
    int first;
    float gap;  // seconds between the two calls
    bool secondEarns;
    int second;
};

TEST_F(CashHandlerTest, OverlappingChangesShareTheCounterWithoutJumps) {
    const OverlapCase cases[] = {
        {"earn, then earn while the first waits", true, 350, 0.5f, true, 200},
        {"earn, then earn while the first counts", true, 350, 1.8f, true, 200},
        {"earn, then spend while the first waits", true, 350, 0.5f, false, 100},
        {"earn, then spend while the first counts", true, 350, 1.8f, false, 100},
        {"spend, then earn while the first counts", false, 300, 0.4f, true, 500},
        {"spend, then spend while the first counts", false, 300, 0.4f, false, 200},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Read anew for each case, because all cases run on the same wallet and each starts from
        // the balance the one before it left.
        const int before = Data().Cash();
        auto change = [this](bool earn, int amount) {
            if (earn) {
                handler->EarnCurrency(glm::vec2(0.0f), nullptr, amount);
            } else {
                handler->SpendCurrency(nullptr, amount);
            }
        };
        const double start = GameTime();
        change(c.firstEarns, c.first);
        const int afterFirst = before + (c.firstEarns ? c.first : -c.first);
        EXPECT_EQ(Data().Cash(), afterFirst);
        std::vector<Sample> samples = Record(*hud, c.gap, start);
        change(c.secondEarns, c.second);
        const int afterSecond = afterFirst + (c.secondEarns ? c.second : -c.second);
        EXPECT_EQ(Data().Cash(), afterSecond);
        std::vector<Sample> rest = Record(*hud, 6.0f, start);
        samples.insert(samples.end(), rest.begin(), rest.end());

        // The counts move at most a few units a frame; a hand-over that jumped would move
        // by one of the amounts.
        EXPECT_LE(LargestStep(before, samples), 30);
        // The first change's end never hands the counter back while the second still runs.
        const double handedBack = FirstTime(samples, [](const Sample& s) { return s.canChangeText; });
        const double reachedFinal =
            FirstTime(samples, [afterSecond](const Sample& s) { return s.value == afterSecond; });
        // Also fails when the counter is not handed back at all, since that gives -1.
        EXPECT_GT(handedBack, c.gap);
        EXPECT_GE(handedBack, reachedFinal);
        // Needed besides the comparison above, which a final number that was never shown (-1)
        // would pass.
        ASSERT_GT(reachedFinal, 0.0);
        // From the hand-back on, the number must stay put; a leftover count from the first change
        // would show up here.
        for (const Sample& s : samples) {
            if (s.time < handedBack) continue;
            ASSERT_EQ(s.value, afterSecond) << "at " << s.time << " s";
            ASSERT_TRUE(s.canChangeText) << "at " << s.time << " s";
        }
        EXPECT_EQ(TextOf(*hud), engine::Format("{0:N0}", afterSecond));
        EXPECT_EQ(handler->Target(), nullptr);
        EXPECT_FALSE(handler->IsAnimating(*hud));
    }
}

// The earning aims the panel at 13,000, and the spending 0.2 s later runs on the HUD while the
// panel still waits. Both must end on 12,940, the balance after both changes, not on the sum each
// began with.
TEST_F(CashHandlerTest, EachCounterEndsOnTheBalanceEvenWhenOneIsDestroyed) {
    RefreshTextValue* panel = MakeCounter("BusPanelCash", {300.0f, 600.0f});
    handler->EarnCurrency(glm::vec2(0.0f), panel, 1000);
    Seconds(0.2f);
    handler->SpendCurrency(nullptr, 60);
    EXPECT_EQ(Data().Cash(), 12940);
    EXPECT_TRUE(handler->IsAnimating(*panel));
    EXPECT_TRUE(handler->IsAnimating(*hud));
    Seconds(4.0f);
    EXPECT_EQ(TextOf(*panel), "12,940");
    EXPECT_EQ(TextOf(*hud), "12,940");
    EXPECT_TRUE(panel->canChangeText);
    EXPECT_TRUE(hud->canChangeText);

    // A panel closed while its count still waits: nothing writes to it afterwards.
    handler->EarnCurrency(glm::vec2(0.0f), panel, 500);
    Seconds(0.5f);
    // Half a second is within the 1.3 s wait, so the count has a target when it is scheduled and
    // none when it would begin.
    world.Destroy(&panel->GetObject());
    Seconds(4.0f);
    EXPECT_EQ(Data().Cash(), 13440);
    // Shows that the handler still animates the HUD after losing a counter: 13,440 less 40 is
    // 13,400.
    handler->SpendCurrency(nullptr, 40);
    Seconds(2.0f);
    EXPECT_EQ(TextOf(*hud), "13,400");
    EXPECT_TRUE(hud->canChangeText);
}

// A null `log` marks a change that is accepted and rings the register once; a line there marks one
// that is refused in silence.
struct BalanceCase {
    const char* name;
    int startCash;
    bool earn;
    int amount;
    int expectedCash;
    const char* log;  // a line expected in the log, or null
};

TEST_F(CashHandlerTest, BalancesSaturateAndNeverGoNegative) {
    const BalanceCase cases[] = {
        {"earning past the largest amount stops there", INT_MAX - 10, true, 100, INT_MAX, nullptr},
        {"spending more than the balance leaves 0", 100, false, 500, 0, nullptr},
        {"spending the whole balance leaves 0", 250, false, 250, 0, nullptr},
        {"a negative earning is refused", 1000, true, -50, 1000,
         "EarnCurrency > negative amount -50 ignored"},
        {"a negative spending is refused", 1000, false, -50, 1000,
         "SpendCurrency > negative amount -50 ignored"},
    };
    for (const BalanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Data().SetCash(c.startCash);
        // The counter must start on the case's own balance, or its first samples would lie outside
        // the range checked below.
        hud->RefreshText(engine::Format("{0:N0}", c.startCash));
        registerSounds = 0;
        log.Clear();
        const double start = GameTime();
        if (c.earn) {
            handler->EarnCurrency(glm::vec2(0.0f), nullptr, c.amount);
        } else {
            handler->SpendCurrency(nullptr, c.amount);
        }
        EXPECT_EQ(Data().Cash(), c.expectedCash);
        std::vector<Sample> samples = Record(*hud, 3.5f, start);
        // The display has to stay between the old and the new balance: spending 500 from 100 may
        // show 100 down to 0, but not -400. For a refused amount both ends are 1,000, so the
        // number may not move at all.
        const int low = std::min(c.startCash, c.expectedCash);
        const int high = std::max(c.startCash, c.expectedCash);
        for (const Sample& s : samples) {
            ASSERT_TRUE(s.value >= low && s.value <= high) << s.value << " at " << s.time << " s";
        }
        EXPECT_EQ(TextOf(*hud), engine::Format("{0:N0}", c.expectedCash));
        EXPECT_TRUE(hud->canChangeText);
        if (c.log != nullptr) {
            EXPECT_EQ(log.Count(c.log), 1u);
            EXPECT_EQ(registerSounds, 0);
        } else {
            EXPECT_EQ(registerSounds, 1);
        }
    }
}

// Checks where the bills' parent is put right after each call, then waits for the animation to end
// before the next one.
TEST_F(CashHandlerTest, BillsStartFromTheGivenRecordedOrFirstBillPoint) {
    EXPECT_EQ(handler->DefaultSpawnPos(), kBillsCentre);

    // Spending gathers the bills at the counter, or at its destination marker.
    handler->SpendCurrency(nullptr, 10);
    EXPECT_EQ(CentreOf(BillParent()), kHudCentre);
    Seconds(2.0f);
    engine::UIRect* marker = Box("CashMarker", nullptr, {900.0f, 80.0f}, {10.0f, 10.0f});
    hud->rectTransform_targetForAnimationDestination = marker;
    handler->SpendCurrency(nullptr, 10);
    EXPECT_EQ(CentreOf(BillParent()), glm::vec2(900.0f, 80.0f));
    Seconds(2.0f);

    // A given point wins over a recorded one; the recorded one is forgotten when the
    // animation ends; with neither, the bills start where the first bill stood at start-up.
    handler->LastRecordedSpawnPos = {500.0f, 100.0f};
    handler->EarnCurrency({300.0f, 200.0f}, nullptr, 10);
    EXPECT_EQ(CentreOf(BillParent()), glm::vec2(300.0f, 200.0f));
    Seconds(3.0f);
    EXPECT_EQ(handler->LastRecordedSpawnPos, glm::vec2(0.0f));

    handler->LastRecordedSpawnPos = {500.0f, 100.0f};
    // A zero vector stands for no given point, which lets the recorded one take effect.
    handler->EarnCurrency(glm::vec2(0.0f), nullptr, 10);
    EXPECT_EQ(CentreOf(BillParent()), glm::vec2(500.0f, 100.0f));
    Seconds(3.0f);
    EXPECT_EQ(handler->LastRecordedSpawnPos, glm::vec2(0.0f));

    handler->EarnCurrency(glm::vec2(0.0f), nullptr, 10);
    EXPECT_EQ(CentreOf(BillParent()), kBillsCentre);
}

// Both the argument and the main counter are null here. The balance still goes 12,000, 12,100,
// 12,070; each call logs one line, and no target or visible bill is left behind.
TEST_F(CashHandlerTest, WithoutAnyCounterTheBalanceStillChanges) {
    handler->SetMainCashCounter(nullptr);
    handler->EarnCurrency(glm::vec2(0.0f), nullptr, 100);
    handler->SpendCurrency(nullptr, 30);
    EXPECT_EQ(Data().Cash(), 12070);
    EXPECT_EQ(log.Count("EarnCurrency > no cash counter"), 1u);
    EXPECT_EQ(log.Count("SpendCurrency > no cash counter"), 1u);
    Seconds(3.0f);
    EXPECT_EQ(handler->Target(), nullptr);
    for (engine::Image* bill : bills) EXPECT_FALSE(bill->GetObject().IsActiveSelf());
}

}  // namespace
