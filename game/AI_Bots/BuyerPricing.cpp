/*
 * Chooses the class of a buyer, turns that class's percentages into bid factors and works out an
 * opening bid with its limit. DrawBuyerClass picks from the list BuyerClassCandidates makes;
 * PriceFactorsFor then selects one min/max pair by the car's condition, and FirstBid draws inside
 * the lower half of that range. Nothing is kept between calls: chance comes in through BuyerDraws,
 * so a scripted source gives repeatable results.
 */
#include "AI_Bots/BuyerPricing.h"

#include <algorithm>

#include "General/Money.h"
#include "engine/core/Random.h"

namespace {

// The threshold test comes first, so 0 means never and is not used as a divisor.
bool IsMultiple(int n, int threshold) { return threshold > 0 && n % threshold == 0; }

void Remove(std::vector<BuyerType>& candidates, BuyerType type) { std::erase(candidates, type); }

}  // namespace

int RandomBuyerDraws::Int(int minInclusive, int maxExclusive) {
    return random_.Range(minInclusive, maxExclusive);
}

float RandomBuyerDraws::Real(float min, float max) { return random_.Range(min, max); }

std::vector<BuyerType> BuyerClassCandidates(BuyerCarCondition car, const BuyerClassRules& rules, int n) {
    std::vector<BuyerType> candidates = {BuyerType::Economy, BuyerType::Average, BuyerType::Luxury,
                                         BuyerType::LuxuryPlus};
    // Economy buyers stay candidates just for a car with damage or dirt, and not at all when the
    // rules shut them out.
    if ((!car.damaged && !car.dirty) || !rules.economyAllowed) Remove(candidates, BuyerType::Economy);
    // With luxuryThreshold 3, buyers 3, 6, 9 get a luxury turn, which takes out both cheaper
    // classes.
    const bool luxuryTurn = rules.luxuryAllowed && IsMultiple(n, rules.luxuryThreshold);
    if (luxuryTurn) {
        Remove(candidates, BuyerType::Economy);
        Remove(candidates, BuyerType::Average);
    } else {
        Remove(candidates, BuyerType::Luxury);
    }
    // The two turns are independent. With thresholds 3 and 6, buyer 3 leaves Luxury alone and
    // buyer 6 leaves Luxury and LuxuryPlus. A car both damaged and dirty gets no plus turn.
    const bool luxuryPlusTurn =
        rules.luxuryPlusAllowed && IsMultiple(n, rules.luxuryPlusThreshold) && !(car.damaged && car.dirty);
    if (luxuryPlusTurn) {
        Remove(candidates, BuyerType::Economy);
        Remove(candidates, BuyerType::Average);
    } else {
        Remove(candidates, BuyerType::LuxuryPlus);
    }
    // Average or Luxury is left unless the plus turn took them, which leaves LuxuryPlus.
    return candidates;
}

BuyerType DrawBuyerClass(BuyerCarCondition car, const BuyerClassRules& rules, int n, BuyerDraws& draws) {
    const std::vector<BuyerType> candidates = BuyerClassCandidates(car, rules, n);
    const int pick = draws.Int(0, static_cast<int>(candidates.size()));
    const int last = static_cast<int>(candidates.size()) - 1;
    // The clamp keeps a source that answers outside the asked range from indexing past the list;
    // it relies on the list holding at least one class.
    return candidates[static_cast<std::size_t>(std::clamp(pick, 0, last))];
}

BuyerPriceFactors PriceFactorsFor(const ExpenseRange& range, BuyerCarCondition car, BuyerType type,
                                  bool specialBuyer) {
    // The clean pair is the default, and stays in force wherever no branch below replaces it.
    int min = range.min_perfect;
    int max = range.max_perfect;
    if (!car.damaged) {
        if (car.dirty) {
            min = range.min_dirty;
            max = range.max_dirty;
        }
    } else if (!car.dirty) {
        if (!(specialBuyer && type == BuyerType::LuxuryPlus)) {
            min = range.min_crashed;
            max = range.max_crashed;
        }
    } else if (!(specialBuyer && (type == BuyerType::Luxury || type == BuyerType::LuxuryPlus))) {
        min = range.min_dirty_crashed;
        max = range.max_dirty_crashed;
    }
    // The division is done in floats: as integers, (-20 + 100) / 100 would give 0 and not 0.8.
    return {static_cast<float>(min + 100) / 100.0f, static_cast<float>(max + 100) / 100.0f};
}

BuyerBid FirstBid(BuyerPriceFactors factors, int marketValue, int askingPrice, int haggleRange,
                  bool tutorialComplete, BuyerDraws& draws) {
    // Worked case: market value 10000 and factors 0.8 to 1.0 draw r from 0.8 to 0.9, so the bid
    // starts between about 8000 and 9000.
    BuyerBid bid;
    // The lower half of the class's range.
    const float r = draws.Real(factors.floorPrice,
                               factors.floorPrice + 0.5f * (factors.ceilingPrice - factors.floorPrice));
    bid.initialPrice = MoneyProduct(marketValue, r);
    if (askingPrice < bid.initialPrice) {
        // More than asked: at or up to a tenth of the excess below the asking price.
        const float s = draws.Real(1.0f, 1.1f);
        // Taking off at least the whole excess brings the bid to the asking price or lower. A bid
        // of 9000 against 8500 asked has an excess of 500; with s = 1.1 about 550 comes off,
        // leaving 8450.
        bid.initialPrice = SaturatingSubtract(
            bid.initialPrice, MoneyProduct(SaturatingSubtract(bid.initialPrice, askingPrice), s));
    }
    // A gap under 10 is not worth haggling over: against 8500, a bid of 8495 becomes 8500, while
    // 8450 stands.
    if (bid.initialPrice > SaturatingSubtract(askingPrice, 10)) bid.initialPrice = askingPrice;
    bid.initialPrice = std::max(bid.initialPrice, 1);
    // The limit never passes the asking price, save for the floor of 1: 8450 with a haggle range
    // of 200 gives 8500, not 8650.
    bid.finalPriceForHaggle =
        std::max(std::min(SaturatingAdd(bid.initialPrice, haggleRange), askingPrice), 1);
    // This comes after the limit was worked out from the drawn bid, which is why the limit is
    // raised again below.
    if (!tutorialComplete) bid.initialPrice = std::max(askingPrice, 1);
    if (bid.initialPrice >= askingPrice) bid.haggleAllowed = false;
    // During the tutorial the bid is the asking price, and so is the limit.
    bid.finalPriceForHaggle = std::max(bid.finalPriceForHaggle, bid.initialPrice);
    return bid;
}
