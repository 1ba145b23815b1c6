/*
 * Checks how overlapping number counts on two text displays share one owner, and what happens to
 * them when that owner is destroyed. A test reserves a display, tracks it from 0 and schedules a
 * count, then steps the world in fixed frames and reads the text back. The owner's end action is
 * tied to the newest change, while a display gets its own hand-back when its own count ends.
 */
#include "UI/CountedDisplays.h"

#include <string>

#include "UI/RefreshTextValue.h"
#include "WalletTestSupport.h"
#include "engine/scene/Component.h"

namespace {

// Kept outside the host because Settled is passed as a static function and has no instance to read
// from. It outlives a test, so SetUp clears it.
int settledValue = 0;

// Counts plain numbers; counts how often its newest change of all ended.
class CountHost : public engine::Component {
public:
    static void Write(RefreshTextValue& display, int value) { display.RefreshText(std::to_string(value)); }
    static int Settled() { return settledValue; }

    // The end action captures the host, and newestEnds is initialised after counts, so the action
    // may only run once construction is over.
    CountedDisplays<RefreshTextValue> counts{*this, "Count", &CountHost::Write, &CountHost::Settled,
                                             [this] { ++newestEnds; }};
    int newestEnds = 0;
};

class CountedDisplaysTest : public WalletFixture {
protected:
    void SetUp() override {
        WalletFixture::SetUp();
        settledValue = 0;
        first = MakeCounter("First", {300.0f, 100.0f});
        second = MakeCounter("Second", {300.0f, 300.0f});
        host = world.CreateObject("Host", canvasObject)->AddComponent<CountHost>();
        Frames(1);
    }

    // Starts a change on `display` now, counting from 0 to `to` over `duration`.
    void Count(RefreshTextValue& display, float duration, int to) {
        // The caller reserves the display before scheduling. The end of the count gives it back by
        // setting the flag to true again.
        display.canChangeText = false;
        host->counts.Schedule(host->counts.Track(display, 0), 0.0f, duration, to);
    }

    RefreshTextValue* first = nullptr;
    RefreshTextValue* second = nullptr;
    CountHost* host = nullptr;
};

struct OrderCase {
    const char* name;
    float firstDuration;
    float secondDuration;  // the second change starts 0.2 s after the first
    bool newestEndsFirst;
};

TEST_F(CountedDisplaysTest, OnlyTheNewestChangeOfAllEndsTheCounting) {
    const OrderCase cases[] = {
        {"the older display ends first", 0.5f, 2.0f, false},
        {"the newest display ends first", 2.0f, 0.5f, true},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        host->newestEnds = 0;
        // Differs from both targets, 100 and 50, so a final "90" proves that the end writes the
        // settled value and not the count's own target.
        settledValue = 90;
        Count(*first, c.firstDuration, 100);
        Seconds(0.2f);
        Count(*second, c.secondDuration, 50);
        EXPECT_EQ(host->counts.Newest(), second);

        // Halfway between the two ends: one display is handed back on the settled value.
        Seconds((c.firstDuration + c.secondDuration - 0.2f) / 2.0f);
        RefreshTextValue* ended = c.newestEndsFirst ? second : first;
        RefreshTextValue* counting = c.newestEndsFirst ? first : second;
        EXPECT_EQ(TextOf(*ended), "90");
        EXPECT_TRUE(ended->canChangeText);
        EXPECT_FALSE(host->counts.IsCounting(*ended));
        EXPECT_FALSE(counting->canChangeText);
        EXPECT_TRUE(host->counts.IsCounting(*counting));
        // Once the newest change has ended, Newest is null even though the older display is still
        // counting; the older one does not take its place.
        EXPECT_EQ(host->counts.Newest(), c.newestEndsFirst ? nullptr : second);
        EXPECT_EQ(host->newestEnds, c.newestEndsFirst ? 1 : 0);

        Seconds(2.0f);
        EXPECT_EQ(TextOf(*counting), "90");
        EXPECT_TRUE(counting->canChangeText);
        EXPECT_EQ(host->counts.Newest(), nullptr);
        EXPECT_EQ(host->newestEnds, 1) << "an older change's end never runs the end action";
    }
}

TEST_F(CountedDisplaysTest, AnOwnerDestroyedMidCountLeavesItsDisplaysAlone) {
    Count(*first, 1.0f, 600);
    host->counts.Schedule(host->counts.Track(*second, 0), 0.5f, 1.0f, 600);
    // Falls inside the first count and before the second one's 0.5 s delay, so one running and one
    // waiting count are cut off together.
    Seconds(0.25f);
    EXPECT_NE(TextOf(*first), "0") << "it counts";
    EXPECT_EQ(TextOf(*second), "0") << "its count still waits";

    world.Destroy(host);
    Frames(1);  // the component goes at the end of the frame
    const std::string stopped = TextOf(*first);
    Seconds(2.0f);
    EXPECT_EQ(TextOf(*first), stopped) << "the running count stopped writing";
    EXPECT_NE(stopped, "600");
    EXPECT_EQ(TextOf(*second), "0") << "the waiting count never began";
    // The reservation made in Count stays, since the destroyed owner no longer touches the
    // display, not even to hand it back.
    EXPECT_FALSE(first->canChangeText);
}

}  // namespace
