#pragma once
// BuyerPricing: the buyer's choices that are plain arithmetic — which class of buyer comes for a
// car, which pair of the class's price table applies to the car's condition, and the first bid
// with its limit — written as functions of their inputs and an injected random source, so they
// can be checked case by case without a scene.

#include <vector>

#include "AI_Bots/BuyerExpenseRanges.h"
#include "General/Enums.h"

namespace engine {
class Random;
}

// The random source a buyer draws from: integers uniform in [a, b), reals in [a, b].
class BuyerDraws {
public:
    virtual ~BuyerDraws() = default;
    virtual int Int(int minInclusive, int maxExclusive) = 0;
    virtual float Real(float min, float max) = 0;
};

// Draws from a seeded engine::Random (the world's in the game).
class RandomBuyerDraws : public BuyerDraws {
public:
    explicit RandomBuyerDraws(engine::Random& random) : random_(random) {}
    int Int(int minInclusive, int maxExclusive) override;
    float Real(float min, float max) override;

private:
    engine::Random& random_;
};

// The car as a buyer sees it: damaged (a broken part or more), dirty (dirt 1 or more).
struct BuyerCarCondition {
    bool damaged = false;
    bool dirty = false;
};

// The settings that open the classes to the garage's n-th buyer (read from GeneralData).
struct BuyerClassRules {
    bool economyAllowed = true;
    bool luxuryAllowed = false;
    bool luxuryPlusAllowed = false;
    int luxuryThreshold = 0;      // every n-th buyer may be a luxury buyer; 0: never
    int luxuryPlusThreshold = 0;  // the same for luxury-plus buyers
};

// The classes the garage's n-th buyer (n from 1) may be drawn from; never empty.
std::vector<BuyerType> BuyerClassCandidates(BuyerCarCondition car, const BuyerClassRules& rules, int n);
// One class drawn uniformly from the candidates.
BuyerType DrawBuyerClass(BuyerCarCondition car, const BuyerClassRules& rules, int n, BuyerDraws& draws);

// The bid factors of the market value a buyer's class gives for a car: (min + 100) / 100 and
// (max + 100) / 100 of the pair that fits the car. A special buyer (one that came with its class
// set) of the two luxury classes overlooks damage as below.
struct BuyerPriceFactors {
    float floorPrice = 1.0f;
    float ceilingPrice = 1.0f;
};
BuyerPriceFactors PriceFactorsFor(const ExpenseRange& range, BuyerCarCondition car, BuyerType type,
                                  bool specialBuyer);

// The buyer's opening against the player's asking price.
struct BuyerBid {
    int initialPrice = 0;
    int finalPriceForHaggle = 0;  // the most the buyer will pay
    bool haggleAllowed = true;
};
// First bid from the factors, the car's recorded market value and the asking price (cash),
// the level's haggle range and whether the tutorial is done. Neither the bid nor the limit is
// ever below 1, even when the recorded market value is 0 or negative.
BuyerBid FirstBid(BuyerPriceFactors factors, int marketValue, int askingPrice, int haggleRange,
                  bool tutorialComplete, BuyerDraws& draws);
