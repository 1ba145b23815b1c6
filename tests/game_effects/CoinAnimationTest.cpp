// Coin flights: how many coins fly, how long each takes, when each leaves, where the row starts
// and the sounds on the way.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EffectsTestSupport.h"
#include "Other/CoinAnimation.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

namespace {

// Drives CoinAnimation over ten hidden coins and judges the flights by the coins' active flags,
// frame by frame. The fixture parents the coins to a row, sets a counter as the destination and
// steps one frame before a test moves anything. A test then calls AddCoins or DeductCoins and
// hands a time span to Watch, which reports when each coin left, when it landed and where it last
// was in flight. The canvas test builds its own scene on the plain EffectsFixture and reads
// positions through PointOf.
class CoinAnimationTest : public EffectsFixture {
protected:
    static constexpr int kImages = 10;
    const glm::vec3 kRowPosition{10.0f, 20.0f, 0.0f};
    const glm::vec3 kCounterPosition{300.0f, 40.0f, 0.0f};

    void SetUp() override {
        EffectsFixture::SetUp();
        row = world.CreateObject("Coins");
        row->GetTransform().SetPosition(kRowPosition);
        counter = world.CreateObject("Counter");
        counter->GetTransform().SetPosition(kCounterPosition);
        animation = world.CreateObject("CoinAnimation")->AddComponent<CoinAnimation>();
        for (int i = 0; i < kImages; ++i) {
            engine::SceneObject* coin = world.CreateObject("Coin" + std::to_string(i), row);
            animation->_coins.emplace_back(coin->AddComponent<engine::UIRect>());
            // Coins must begin hidden, because Watch takes the first frame a coin is shown as its
            // launch.
            coin->SetActive(false);
        }
        animation->_destination = counter;
        world.Step(kFrame);  // Start counts the coins and remembers where the row is
    }
    engine::SceneObject& Coin(int i) const {
        return animation->_coins[static_cast<std::size_t>(i)]->GetObject();
    }

    // Times are seconds since Watch began, and -1 means the event was not seen. A coin with a
    // launch but no landing was still in the air when watching stopped.
    struct Track {
        float launched = -1.0f;
        float landed = -1.0f;
        glm::vec3 lastPosition{0.0f};
    };
    // Steps the world and notes when each coin shows and hides again.
    std::vector<Track> Watch(float seconds) {
        std::vector<Track> tracks(kImages);
        float now = 0.0f;
        for (float t = 0.0f; t < seconds; t += kFrame) {
            // Positions are taken before the step because the step that hides a coin also puts it
            // back at rest; read afterwards, the end of the flight would be lost.
            std::vector<glm::vec3> before(kImages);
            for (int i = 0; i < kImages; ++i)
                before[static_cast<std::size_t>(i)] = Coin(i).GetTransform().Position();
            world.Step(kFrame);
            now += kFrame;
            for (int i = 0; i < kImages; ++i) {
                Track& track = tracks[static_cast<std::size_t>(i)];
                const bool shown = Coin(i).IsActiveSelf();
                // Only the first flight of a coin is recorded. The clock has already advanced, so
                // a coin shown by the first step gets 0.01, not 0.
                if (shown && track.launched < 0.0f) track.launched = now;
                if (!shown && track.launched >= 0.0f && track.landed < 0.0f) {
                    track.landed = now;
                    track.lastPosition = before[static_cast<std::size_t>(i)];
                }
            }
        }
        return tracks;
    }

    engine::SceneObject* row = nullptr;
    engine::SceneObject* counter = nullptr;
    CoinAnimation* animation = nullptr;
};

TEST_F(CoinAnimationTest, DeductedCoinsFlyOneAfterAnotherInTheirShareOfTheDuration) {
    struct Case {
        int amount;
        int flying;
        float seconds;
    };
    // An amount of 20 is capped at the ten coins there are. One or two coins take 0.4 s each,
    // three or more 0.2 s. The same animation serves all the cases, so a coin left over from the
    // flight of ten would show up in the case of one.
    const std::vector<Case> cases = {{2, 2, 0.4f}, {5, 5, 0.2f}, {20, 10, 0.2f}, {1, 1, 0.4f}, {3, 3, 0.2f}};
    const glm::vec3 end(-50.0f, 500.0f, 0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE("amount " + std::to_string(c.amount));
        // Sound requests are counted from the log, so lines of the previous case must go first.
        log.Clear();
        EXPECT_EQ(animation->CoinsFor(c.amount), c.flying);
        EXPECT_FLOAT_EQ(animation->FlightSeconds(c.flying), c.seconds);

        animation->DeductCoins(c.amount, end);
        // The row jumps to the counter inside the call itself, before any frame is stepped.
        EXPECT_EQ(row->GetTransform().Position(), kCounterPosition);
        // Long enough for the largest case: the tenth coin leaves 0.9 s after the first and lands
        // 0.2 s later.
        const std::vector<Track> tracks = Watch(3.0f);
        for (int i = 0; i < kImages; ++i) {
            SCOPED_TRACE("coin " + std::to_string(i));
            const Track& track = tracks[static_cast<std::size_t>(i)];
            if (i >= c.flying) {
                EXPECT_LT(track.launched, 0.0f) << "only the coins needed fly";
                continue;
            }
            ASSERT_GE(track.launched, 0.0f);
            ASSERT_GE(track.landed, 0.0f);
            // Coin 3, for example, leaves 0.3 s after coin 0. Launches are only seen at whole
            // frames, so the tolerance is one and a half frames.
            EXPECT_NEAR(track.launched - tracks[0].launched, 0.1f * static_cast<float>(i), 0.015f);
            EXPECT_NEAR(track.landed - track.launched, c.seconds, 0.025f);
            EXPECT_NEAR(glm::length(track.lastPosition - end), 0.0f, 1e-3f) << "arrives at the end point";
            EXPECT_EQ(Coin(i).GetTransform().LocalPosition(), glm::vec3(0.0f)) << "back at rest";
        }
        EXPECT_EQ(Requests("Play_Bill_Slide_Sound"), c.flying);
        EXPECT_EQ(Requests("Play_Coin_Sound"), c.flying);
    }
}

TEST_F(CoinAnimationTest, AddedCoinsStartFromTheGivenPointOrTheirScenePlace) {
    // Moving the row away first shows that AddCoins brings it back to the place it had at Start; a
    // zero start vector selects that place.
    row->GetTransform().SetPosition({999.0f, 999.0f, 0.0f});
    animation->AddCoins(3, glm::vec3(0.0f));
    EXPECT_EQ(row->GetTransform().Position(), kRowPosition);
    std::vector<Track> tracks = Watch(1.5f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(glm::length(tracks[static_cast<std::size_t>(i)].lastPosition - kCounterPosition), 0.0f,
                    1e-3f);
    }

    // A non-zero start replaces the remembered place, and the row goes there at once.
    const glm::vec3 start(5.0f, 6.0f, 0.0f);
    animation->AddCoins(1, start);
    EXPECT_EQ(row->GetTransform().Position(), start);
    tracks = Watch(1.5f);
    EXPECT_GE(tracks[0].landed, 0.0f);
    EXPECT_LT(tracks[1].launched, 0.0f);
}

TEST_F(CoinAnimationTest, NothingFliesForNoCoins) {
    for (int amount : {0, -4}) {
        animation->AddCoins(amount, {1.0f, 2.0f, 0.0f});
        animation->DeductCoins(amount, {1.0f, 2.0f, 0.0f});
    }
    const std::vector<Track> tracks = Watch(1.0f);
    for (const Track& track : tracks) EXPECT_LT(track.launched, 0.0f);
    EXPECT_EQ(Requests("Play_Bill_Slide_Sound"), 0);
}

TEST_F(CoinAnimationTest, WithoutACounterItLogsAndDoesNothing) {
    animation->_destination.Reset();
    log.Clear();
    animation->AddCoins(3, {1.0f, 2.0f, 0.0f});
    animation->DeductCoins(3, {1.0f, 2.0f, 0.0f});
    // One line for each call, so both directions check for the counter.
    EXPECT_EQ(log.lines.size(), 2u);
    const std::vector<Track> tracks = Watch(1.0f);
    for (const Track& track : tracks) EXPECT_LT(track.launched, 0.0f);
}

// On a canvas the interface ignores transforms: the coins leave the counter and reach the end
// point in canvas pixels.
TEST_F(EffectsFixture, OnACanvasCoinsFlyInCanvasPixelsFromTheCounterToTheEndPoint) {
    engine::SceneObject* canvasRoot = world.CreateObject("Canvas");
    canvasRoot->AddComponent<engine::Canvas>()->SetSize({1000.0f, 500.0f});
    auto place = [&](const char* name, engine::SceneObject* parent, glm::vec2 at, glm::vec2 size) {
        engine::SceneObject* o = world.CreateObject(name, parent);
        o->AddComponent<engine::UIRect>()->Place({0.0f, 0.0f}, at, size);
        return o;
    };
    engine::SceneObject* counter = place("Counter", canvasRoot, {100.0f, 400.0f}, {50.0f, 50.0f});
    engine::SceneObject* flight = place("Flight", canvasRoot, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* coins = flight->AddComponent<CoinAnimation>();
    engine::SceneObject* row = place("Row", flight, {0.0f, 0.0f}, {0.0f, 0.0f});
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* coin = world.CreateObject("Coin" + std::to_string(i), row);
        coin->AddComponent<engine::UIRect>()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {20.0f, 20.0f});
        coins->_coins.emplace_back(coin->GetComponent<engine::UIRect>());
        coin->SetActive(false);
    }
    coins->_destination = counter;
    world.Step(kFrame);

    const glm::vec3 from = CoinAnimation::PointOf(*counter);
    // The rect is anchored at the canvas origin, so its offset of 100, 400 is the expected point,
    // unaffected by its 50 pixel size.
    EXPECT_EQ(from, glm::vec3(100.0f, 400.0f, 0.0f)) << "the counter's centre in canvas pixels";
    const glm::vec3 end(800.0f, 100.0f, 0.0f);
    coins->DeductCoins(1, end);
    engine::SceneObject& first = coins->_coins[0]->GetObject();
    world.Step(kFrame);
    ASSERT_TRUE(first.IsActiveSelf());
    // The whole way is about 762 pixels. A margin of 20 allows for the first frame's motion, yet
    // excludes a start at the canvas origin, some 412 pixels from the counter.
    EXPECT_LT(glm::length(glm::vec2(CoinAnimation::PointOf(first)) - glm::vec2(from)), 20.0f)
        << "it leaves from the counter";
    glm::vec2 last{0.0f};
    // The limit of 200 frames, or 2 s, lets a coin that never lands fail the check below instead
    // of looping forever. The position is read before each step, as the landing step resets it.
    for (int i = 0; i < 200 && first.IsActiveSelf(); ++i) {
        last = glm::vec2(CoinAnimation::PointOf(first));
        world.Step(kFrame);
    }
    EXPECT_FALSE(first.IsActiveSelf()) << "it lands";
    EXPECT_LT(glm::length(last - glm::vec2(end)), 15.0f) << "it reached the end point";
    EXPECT_EQ(coins->_coins[0]->AnchoredPosition(), glm::vec2(0.0f)) << "back at rest";
}

}  // namespace
