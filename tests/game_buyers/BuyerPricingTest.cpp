// The buyer's class, price pair and first bid, as plain functions of their inputs and the draws.

#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "AI_Bots/BuyerPricing.h"
#include "engine/core/Random.h"

namespace {

// Fixed answers: every real drawn is `real` when set (else the range's low end), every
// integer the next of `ints` (else the range's low end).
class FixedDraws : public BuyerDraws {
public:
    explicit FixedDraws(std::vector<float> reals = {}) : reals_(std::move(reals)) {}
    // Integers do not use the queue: each one is the low end of its range, so a case built on
    // these draws is steered by its reals alone.
    int Int(int minInclusive, int) override { return minInclusive; }
    float Real(float min, float max) override {
        // Once the queue is used up, every later real is the low end of its range. A queued real
        // is also checked against the range the pricing code asked for, so a case listing a value
        // outside the real range fails here and not only at the final price.
        if (next_ >= reals_.size()) return min;
        const float r = reals_[next_++];
        EXPECT_GE(r, min);
        EXPECT_LE(r, max);
        return r;
    }

private:
    std::vector<float> reals_;
    std::size_t next_ = 0;
};

// The flags are positional: damage first, dirt second. Swapping the members of the struct would
// silently exchange kDamaged and kDirty.
constexpr BuyerCarCondition kClean{false, false};
constexpr BuyerCarCondition kDamaged{true, false};
constexpr BuyerCarCondition kDirty{false, true};
constexpr BuyerCarCondition kDamagedDirty{true, true};

struct ClassCase {
    // Becomes the parameter's test name through the lambda at the end of the suite, so it must be
    // unique within the suite and free of spaces and punctuation.
    const char* name;
    BuyerCarCondition car;
    BuyerClassRules rules;
    // Every number listed must lead to the same candidate set, because `expected` is compared for
    // each of them separately.
    std::vector<int> buyerNumbers;
    std::set<BuyerType> expected;
};

BuyerClassRules Defaults() { return {}; }
BuyerClassRules Luxury(int threshold) {
    BuyerClassRules rules;
    rules.luxuryAllowed = true;
    rules.luxuryThreshold = threshold;
    return rules;
}
BuyerClassRules BothLuxuries(int luxury, int plus) {
    BuyerClassRules rules = Luxury(luxury);
    rules.luxuryPlusAllowed = true;
    rules.luxuryPlusThreshold = plus;
    return rules;
}
BuyerClassRules NoEconomy() {
    BuyerClassRules rules;
    rules.economyAllowed = false;
    return rules;
}
BuyerClassRules LuxuryPlusOnly(int plus) {
    BuyerClassRules rules;
    rules.luxuryPlusAllowed = true;
    rules.luxuryPlusThreshold = plus;
    return rules;
}

class BuyerClass : public ::testing::TestWithParam<ClassCase> {};

// Every class a seeded source draws over many buyers is one of the expected ones, and each
// expected one is drawn.
TEST_P(BuyerClass, IsDrawnFromTheCandidatesLeft) {
    const ClassCase& c = GetParam();
    // The fixed seed makes the draws repeat from run to run, so a class that fails to turn up is a
    // change in the code and not bad luck.
    engine::Random random(11);
    RandomBuyerDraws draws(random);
    std::set<BuyerType> drawn;
    for (int n : c.buyerNumbers) {
        // The drawn classes pile up over all buyer numbers and are compared once at the end, while
        // the candidate list is compared for each number. Equality of sets catches both a class
        // that should not appear and one that is missing.
        for (int i = 0; i < 40; ++i) drawn.insert(DrawBuyerClass(c.car, c.rules, n, draws));
        const std::vector<BuyerType> candidates = BuyerClassCandidates(c.car, c.rules, n);
        EXPECT_EQ(std::set<BuyerType>(candidates.begin(), candidates.end()), c.expected) << "buyer " << n;
    }
    EXPECT_EQ(drawn, c.expected);
}

// A luxury class gets its turn when the buyer number is a multiple of its threshold: with 5,
// buyers 5, 10 and 15 qualify and 4 and 6 fall back to Average. Buyers 20 and 40 are multiples of
// both 5 and 4, so a clean car may draw either luxury class. A damaged and dirty car loses
// LuxuryPlus but keeps Luxury, and a threshold of 0 gives no luxury turn at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuyerClass,
    ::testing::Values(
        ClassCase{"CleanDefaults", kClean, Defaults(), {1, 2, 5, 10}, {BuyerType::Average}},
        ClassCase{
            "DamagedDefaults", kDamaged, Defaults(), {1, 3, 7}, {BuyerType::Economy, BuyerType::Average}},
        ClassCase{"DirtyDefaults", kDirty, Defaults(), {1, 4}, {BuyerType::Economy, BuyerType::Average}},
        ClassCase{"DamagedEconomyOff", kDamaged, NoEconomy(), {1, 2, 9}, {BuyerType::Average}},
        ClassCase{"CleanLuxuryTurn", kClean, Luxury(5), {5, 10, 15}, {BuyerType::Luxury}},
        ClassCase{"CleanOffLuxuryTurn", kClean, Luxury(5), {4, 6}, {BuyerType::Average}},
        ClassCase{"CleanBothTurns",
                  kClean,
                  BothLuxuries(5, 4),
                  {20, 40},
                  {BuyerType::Luxury, BuyerType::LuxuryPlus}},
        ClassCase{"DamagedDirtyPlusTurn",
                  kDamagedDirty,
                  LuxuryPlusOnly(4),
                  {4, 8},
                  {BuyerType::Economy, BuyerType::Average}},
        ClassCase{"DamagedDirtyBothTurns", kDamagedDirty, BothLuxuries(4, 4), {4, 8}, {BuyerType::Luxury}},
        ClassCase{"CleanPlusTurnOnly", kClean, LuxuryPlusOnly(3), {3, 6}, {BuyerType::LuxuryPlus}},
        ClassCase{"ThresholdZeroNeverLuxury",
                  kDamaged,
                  Luxury(0),
                  {1, 5, 10},
                  {BuyerType::Economy, BuyerType::Average}}),
    [](const ::testing::TestParamInfo<ClassCase>& p) { return std::string(p.param.name); });

struct BidCase {
    const char* name;
    BuyerPriceFactors factors;
    int marketValue;
    std::vector<float> reals;  // r, then s when the bid went above the asking price
    bool tutorialComplete;
    int initialPrice;
    // The highest price the buyer can be haggled up to, compared with finalPriceForHaggle.
    int limit;
    bool haggleAllowed;
};

class FirstBidCase : public ::testing::TestWithParam<BidCase> {};

// Against an asking price of 10000 at level 0 (haggle range 350).
TEST_P(FirstBidCase, FollowsTheAskingPrice) {
    const BidCase& c = GetParam();
    FixedDraws draws(c.reals);
    const BuyerBid bid = FirstBid(c.factors, c.marketValue, 10000, 350, c.tutorialComplete, draws);
    EXPECT_EQ(bid.initialPrice, c.initialPrice);
    EXPECT_EQ(bid.finalPriceForHaggle, c.limit);
    EXPECT_EQ(bid.haggleAllowed, c.haggleAllowed);
}

// A bid ten or more below 10000 stays (9990), a closer one is raised to the asking price (9991),
// and a bid equal to the asking price leaves nothing to haggle. The limit is the bid plus 350,
// capped at the asking price: 9000 gives 9350, but 9800 would give 10150 and becomes 10000. A bid
// above comes down by its excess times s: 11000 - 1000 * 1.05 = 9950. Before the tutorial is
// complete the bid is the asking price whatever was drawn.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstBidCase,
    ::testing::Values(
        BidCase{"TenBelowStays", {1.0f, 1.0f}, 9990, {1.0f}, true, 9990, 10000, true},
        BidCase{"NineBelowIsRaised", {1.0f, 1.0f}, 9991, {1.0f}, true, 10000, 10000, false},
        BidCase{"LimitCappedAtAsking", {1.0f, 1.0f}, 9800, {1.0f}, true, 9800, 10000, true},
        BidCase{"LowBidKeepsItsRange", {1.0f, 1.0f}, 9000, {1.0f}, true, 9000, 9350, true},
        BidCase{"AboveAskingComesBelowIt", {1.0f, 1.0f}, 11000, {1.0f, 1.05f}, true, 9950, 10000, true},
        BidCase{"AboveAskingAtMostTheAsking", {1.0f, 1.0f}, 11000, {1.0f, 1.0f}, true, 10000, 10000, false},
        BidCase{"TutorialPaysTheAsking", {0.9f, 1.0f}, 9000, {0.9f}, false, 10000, 10000, false},
        BidCase{"TutorialEvenWhenAbove", {1.0f, 1.0f}, 12000, {1.0f, 1.1f}, false, 10000, 10000, false},
        BidCase{"ZeroMarketValueBidsOne", {0.9f, 1.1f}, 0, {0.9f}, true, 1, 351, true},
        BidCase{"NegativeMarketValueBidsOne", {0.9f, 1.1f}, -2000, {1.0f}, true, 1, 351, true}),
    [](const ::testing::TestParamInfo<BidCase>& p) { return std::string(p.param.name); });

TEST(FirstBid, DrawsFromTheLowerHalfOfTheClassRange) {
    // Factors 0.8 to 1.0 of 10000: the bid lies in 8000 .. 9000.
    engine::Random random(5);
    RandomBuyerDraws draws(random);
    int lowest = 1 << 30;
    int highest = 0;
    for (int i = 0; i < 500; ++i) {
        // The asking price of 20000 is far above any bid here, so neither the raise to the asking
        // price nor the cap on the limit comes into play and the limit is exactly the bid plus
        // 350.
        const BuyerBid bid = FirstBid({0.8f, 1.0f}, 10000, 20000, 350, true, draws);
        lowest = std::min(lowest, bid.initialPrice);
        highest = std::max(highest, bid.initialPrice);
        EXPECT_EQ(bid.finalPriceForHaggle, bid.initialPrice + 350);
    }
    EXPECT_GE(lowest, 8000);
    EXPECT_LE(highest, 9000);
    // These two bounds prove that the draws spread over the range: a bid stuck at 8500 would pass
    // the checks above but fail here.
    EXPECT_LT(lowest, 8100);
    EXPECT_GT(highest, 8900);
}

TEST(FirstBid, ABidAboveTheAskingPriceNeverStaysAboveIt) {
    engine::Random random(9);
    RandomBuyerDraws draws(random);
    // Factors of 1.2 and more put the raw bid at 12000 or higher, above each asking price listed.
    // The small prices test the floor of 1 and both sides of the ten-unit margin, where lowering
    // the bid could otherwise reach zero or less.
    for (int asking : {1, 9, 10, 11, 500, 9999}) {
        for (int i = 0; i < 50; ++i) {
            const BuyerBid bid = FirstBid({1.2f, 1.4f}, 10000, asking, 350, true, draws);
            EXPECT_LE(bid.initialPrice, asking);
            EXPECT_GE(bid.initialPrice, 1);
            EXPECT_LE(bid.finalPriceForHaggle, asking);
            EXPECT_GE(bid.finalPriceForHaggle, bid.initialPrice);
        }
    }
}

// The values are percentages added to the market value, so 10 becomes a factor of 1.1 and -30
// becomes 0.7. The four bands do not overlap, so the resulting pair shows which band was chosen.
ExpenseRange Row() {
    ExpenseRange r;
    r.min_perfect = 10;
    r.max_perfect = 20;
    r.min_crashed = -30;
    r.max_crashed = -20;
    r.min_dirty = -10;
    r.max_dirty = 0;
    r.min_dirty_crashed = -50;
    r.max_dirty_crashed = -40;
    return r;
}

struct PairCase {
    const char* name;
    BuyerCarCondition car;
    BuyerType type;
    bool special;
    float floor;
    float ceiling;
};

class PricePair : public ::testing::TestWithParam<PairCase> {};

TEST_P(PricePair, FitsTheCarsCondition) {
    const PairCase& c = GetParam();
    const BuyerPriceFactors f = PriceFactorsFor(Row(), c.car, c.type, c.special);
    EXPECT_FLOAT_EQ(f.floorPrice, c.floor);
    EXPECT_FLOAT_EQ(f.ceilingPrice, c.ceiling);
}

// The special flag lifts a car to the perfect band only for certain classes: LuxuryPlus when it is
// damaged, Luxury or LuxuryPlus when it is damaged and dirty. A car that is only dirty keeps its
// own band even for a special LuxuryPlus buyer, and Average gains nothing from the flag.
INSTANTIATE_TEST_SUITE_P(
    Cases, PricePair,
    ::testing::Values(
        PairCase{"Clean", kClean, BuyerType::Average, false, 1.1f, 1.2f},
        PairCase{"Dirty", kDirty, BuyerType::Average, false, 0.9f, 1.0f},
        PairCase{"DirtySpecialPlus", kDirty, BuyerType::LuxuryPlus, true, 0.9f, 1.0f},
        PairCase{"Damaged", kDamaged, BuyerType::Economy, false, 0.7f, 0.8f},
        PairCase{"DamagedPlainPlus", kDamaged, BuyerType::LuxuryPlus, false, 0.7f, 0.8f},
        PairCase{"DamagedSpecialPlus", kDamaged, BuyerType::LuxuryPlus, true, 1.1f, 1.2f},
        PairCase{"DamagedSpecialLuxury", kDamaged, BuyerType::Luxury, true, 0.7f, 0.8f},
        PairCase{"DamagedDirty", kDamagedDirty, BuyerType::Average, false, 0.5f, 0.6f},
        PairCase{"DamagedDirtySpecialLuxury", kDamagedDirty, BuyerType::Luxury, true, 1.1f, 1.2f},
        PairCase{"DamagedDirtySpecialPlus", kDamagedDirty, BuyerType::LuxuryPlus, true, 1.1f, 1.2f},
        PairCase{"DamagedDirtySpecialAverage", kDamagedDirty, BuyerType::Average, true, 0.5f, 0.6f}),
    [](const ::testing::TestParamInfo<PairCase>& p) { return std::string(p.param.name); });

}  // namespace
