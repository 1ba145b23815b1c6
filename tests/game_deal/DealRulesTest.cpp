// The negotiation's rules on their own: the counter-offer steps, the answer to an offer, the
// haggle panel's bounds, slider and chance, and the verdicts with the banner they earn.

#include <gtest/gtest.h>

#include "AI_Bots/AI.h"
#include "General/DealRules.h"
#include "engine/scene/World.h"

namespace {

// Checks the arithmetic and decisions of a negotiation without a running game. FixedLimitCharacter
// gives AI a haggle limit that a case can set; UserHaggled then moves updatedOffer from the
// initial price towards finalPriceForHaggle. The DealRules functions take plain numbers: the
// panel's bounds feed the slider and the chance, the chance becomes the lottery's threshold, and a
// verdict goes into Banner for its title and colour.
class FixedLimitCharacter : public AI {
public:
    int limit = 3;
    int HaggleLimit() const override { return limit; }
};

// Entry n of offers and of open describes the state after haggle n + 1, so both lists need the
// same length; the loop goes by offers.
struct CounterCase {
    const char* name;
    int initialPrice;
    int finalPrice;
    int limit;
    std::vector<int> offers;  // updatedOffer after each haggle
    std::vector<bool> open;   // _haggleAllowed after each haggle
};

TEST(CounterOffer, StepsToTheLimitAndAFourthHaggleRepeatsItAndCloses) {
    // With a limit of 3 each step covers a third of the way. From 9000 to 9350 that is 116.67, cut
    // to 9116 and 9233 before landing on 9350; adding a whole 116 each time would end at 9348.
    // Reaching the final price on the third haggle leaves haggling open, and the fourth closes it.
    const CounterCase cases[] = {
        {"seller 10000 down to 7000", 10000, 7000, 3, {9000, 8000, 7000, 7000}, {true, true, true, false}},
        {"asking price at the limit", 10000, 10000, 3, {10000}, {false}},
        {"buyer 9000 up to 9350", 9000, 9350, 3, {9116, 9233, 9350}, {true, true, true}},
        {"no haggles allowed", 10000, 7000, 0, {10000}, {false}},
    };
    engine::World world{1};
    for (const CounterCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* ai = world.CreateObject(c.name)->AddComponent<FixedLimitCharacter>();
        ai->limit = c.limit;
        ai->initialPrice = c.initialPrice;
        ai->finalPriceForHaggle = c.finalPrice;
        ai->updatedOffer = c.initialPrice;
        int previous = c.initialPrice;
        for (std::size_t n = 0; n < c.offers.size(); ++n) {
            SCOPED_TRACE("haggle " + std::to_string(n + 1));
            ai->UserHaggled();
            EXPECT_EQ(ai->haggleCount, static_cast<int>(n + 1));
            EXPECT_EQ(ai->lastOffer, previous);
            EXPECT_EQ(ai->updatedOffer, c.offers[n]);
            EXPECT_EQ(ai->HaggleAllowed(), c.open[n]);
            previous = ai->updatedOffer;
        }
    }
}

TEST(CounterOffer, AnAcceptedProposalClosesTheNegotiationAtItsPrice) {
    engine::World world{1};
    auto* ai = world.CreateObject("Seller")->AddComponent<FixedLimitCharacter>();
    ai->initialPrice = ai->updatedOffer = 10000;
    // None of the three allowed haggles is used, so the refusal comes from the acceptance and not
    // from the count.
    ai->ProposalAccepted(8700);
    EXPECT_TRUE(ai->negotiationClosed);
    EXPECT_FALSE(ai->HaggleAllowed());
    EXPECT_EQ(ai->UpdatedOffer(), 8700);
}

TEST(OfferAnswer, TheLotteryAndTheHiddenLimit) {
    struct Case {
        const char* name;
        // The draw wins when it is below sliderValue: 39 wins against 40, 40 does not.
        int r;
        int sliderValue;
        bool buying;
        int offer;
        // The least a seller takes when buying is true, the most a buyer pays when it is false; an
        // offer equal to it is accepted.
        int finalPrice;
        bool accepted;
    };
    const Case cases[] = {
        {"chance 0 never wins, even at r 0", 0, 0, true, 7999, 8000, false},
        {"chance 100 wins at the highest draw", 99, 100, true, 1, 8000, true},
        {"a draw at the threshold loses", 40, 40, true, 7999, 8000, false},
        {"a draw below the threshold wins", 39, 40, true, 7999, 8000, true},
        {"buying at the seller's limit", 99, 0, true, 8000, 8000, true},
        {"buying one below it is countered", 99, 0, true, 7999, 8000, false},
        {"selling at the buyer's most", 99, 0, false, 9350, 9350, true},
        {"selling one above it is countered", 99, 0, false, 9351, 9350, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A won draw overrides the limit, so even 1 against 8000 goes through; a lost one leaves
        // the decision to the limit.
        const bool outright = DealRules::WinsLottery(c.r, c.sliderValue);
        EXPECT_EQ(DealRules::OfferAccepted(outright, c.buying, c.offer, c.finalPrice), c.accepted);
    }
}

TEST(HagglePanelRules, BoundsSliderAndChance) {
    // The lowest offer is 10000 * 0.8 and the highest is one below the price. The last argument is
    // the earlier offer; with 0 for none, the slider opens at the top.
    const HaggleBounds buying = DealRules::BuyingBounds(10000, 0.8f, 0);
    EXPECT_EQ(buying.minValue, 8000);
    EXPECT_EQ(buying.maxValue, 9999);
    EXPECT_EQ(buying.limitSlider, 0);
    EXPECT_EQ(DealRules::OpeningSliderValue(true, buying), 9999);
    EXPECT_EQ(DealRules::BuyingBounds(10000, 0.8f, 10000).limitSlider, 0)
        << "an offer at the price is no floor";

    // After 8500 a new offer must be higher, so lower slider positions are lifted to 8501. The
    // marker sits at (8501 - 8000) / (9999 - 8000).
    const HaggleBounds after = DealRules::BuyingBounds(10000, 0.8f, 8500);
    EXPECT_EQ(after.limitSlider, 8500);
    EXPECT_EQ(DealRules::OpeningSliderValue(true, after), 8501);
    EXPECT_EQ(DealRules::SliderOffer(true, 8000, 8500), 8501);
    EXPECT_EQ(DealRules::SliderOffer(true, 8500, 8500), 8501);
    EXPECT_EQ(DealRules::SliderOffer(true, 9000, 8500), 9000);
    EXPECT_FLOAT_EQ(DealRules::MarkerFraction(true, after), 501.0f / 1999.0f);

    // Selling mirrors this: the range starts one above 9000, and the earlier 12000 is a ceiling,
    // so 12500 is pulled down to 11999.
    const HaggleBounds selling = DealRules::SellingBounds(9000, 13000, 7000, 12000);
    EXPECT_EQ(selling.minValue, 9001);
    EXPECT_EQ(selling.maxValue, 13000);
    EXPECT_EQ(selling.initialPrice, 7000);
    EXPECT_EQ(DealRules::OpeningSliderValue(false, selling), 11999);
    EXPECT_EQ(DealRules::SliderOffer(false, 12500, 12000), 11999);
    EXPECT_EQ(DealRules::SliderOffer(false, 11000, 12000), 11000);
    EXPECT_EQ(DealRules::OpeningSliderValue(false, DealRules::SellingBounds(9000, 13000, 7000, 0)), 9001);

    struct Chance {
        bool buying;
        int offer;
        float chance;
        int percent;
        int sliderValue;
    };
    const Chance chances[] = {
        {true, 8000, 0.0f, 1, 0},      {true, 9999, 1.0f, 100, 100}, {true, 7000, 0.0f, 1, 0},
        {false, 9001, 1.0f, 100, 100}, {false, 13000, 0.0f, 1, 0},
    };
    // The chance rises with the offer when buying and falls when selling; 7000 lies below the
    // range and is held at 0. At chance 0 the percentage still reads 1, while the slider value
    // used for the lottery is 0.
    for (const Chance& c : chances) {
        const float chance =
            DealRules::SuccessChance(c.buying, c.offer, c.buying ? 8000 : 9001, c.buying ? 9999 : 13000);
        EXPECT_FLOAT_EQ(chance, c.chance) << c.offer;
        EXPECT_EQ(DealRules::ChancePercent(chance), c.percent) << c.offer;
        EXPECT_EQ(DealRules::ChanceSliderValue(chance), c.sliderValue) << c.offer;
    }
    // The range is zero wide here, so the answer has to be 0 without dividing by it.
    EXPECT_EQ(DealRules::SuccessChance(true, 5000, 5000, 5000), 0.0f) << "equal bounds";
    EXPECT_EQ(DealRules::ProfitOrSaving(true, 8500, 10000), 1500);
    EXPECT_EQ(DealRules::ProfitOrSaving(false, 6500, 7000), -500);
}

TEST(DealVerdicts, PurchasesAgainstTheSellersRange) {
    struct Case {
        const char* name;
        int price;
        bool damaged;
        bool haggled;
        const char* title;
        int dealAmount;
    };
    // Asking 10000, limit 8000: the 15 % point is 8300, the 85 % point 9700.
    const Case cases[] = {
        {"no haggle at the asking price", 10000, false, false, "Decent Deal", 10000},
        {"damaged at the 85 % point", 9700, true, false, "Decent Deal", 9700},
        {"damaged just above it", 9701, true, false, "Could've Been Better", -9701},
        {"undamaged above it", 9999, false, false, "Decent Deal", 9999},
        {"no haggle, low price", 8000, false, false, "Decent Deal", 8000},
        {"haggled below the 15 % point", 8299, false, true, "Smart Buy!", 8299},
        {"haggled at it", 8300, false, true, "Decent Deal", 8300},
        {"haggled, damaged, near the price", 9999, true, true, "Decent Deal", 9999},
        {"haggled, damaged, cheap", 8200, true, true, "Smart Buy!", 8200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without haggling, the one bad outcome is a damaged car above 9700, and a low price earns
        // nothing extra. After haggling, damage does not count against the purchase and a price
        // under 8300 is a Smart Buy.
        const DealVerdict verdict = DealRules::PurchaseVerdict(c.price, 10000, 8000, c.damaged, c.haggled);
        EXPECT_EQ(verdict.dealAmount, c.dealAmount);
        EXPECT_EQ(DealRules::Banner(true, verdict, false).title, c.title);
    }
    // One verdict goes through Banner twice, so the different result comes from the last argument
    // alone.
    const DealVerdict bad = DealRules::PurchaseVerdict(9701, 10000, 8000, true, false);
    EXPECT_EQ(DealRules::Banner(true, bad, true).title, "Decent Deal") << "the tutorial's first purchase";
    EXPECT_EQ(DealRules::Banner(true, bad, false).colour, BannerColour::Red);
}

TEST(DealVerdicts, SalesAgainstCostAndMarketValue) {
    struct Case {
        const char* name;
        int price;
        int totalCost;
        int marketValue;
        const char* title;
        BannerColour colour;
    };
    // The cost is checked first: 9999 is far above 107 % of 1000 and still a Bad Move against a
    // cost of 10000. Both comparisons are strict, so a price equal to either threshold stays a
    // Fair Deal.
    const Case cases[] = {
        {"below the total cost", 9999, 10000, 1000, "Bad Move", BannerColour::Red},
        {"at 107 % of the market value", 10700, 8000, 10000, "Fair Deal!", BannerColour::Blue},
        {"just above it", 10701, 8000, 10000, "Great Deal!", BannerColour::Green},
        {"at the total cost", 8000, 8000, 10000, "Fair Deal!", BannerColour::Blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DealVerdict verdict = DealRules::SaleVerdict(c.price, c.totalCost, c.marketValue);
        EXPECT_EQ(std::abs(verdict.dealAmount), c.price);
        const BannerTitle banner = DealRules::Banner(false, verdict, false);
        EXPECT_EQ(banner.title, c.title);
        EXPECT_EQ(banner.colour, c.colour);
    }
}

}  // namespace
