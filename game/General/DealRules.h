#pragma once
// DealRules: the negotiation's arithmetic, free of the scene — the haggle panel's bounds,
// slider, success chance and profit, the answer to a haggled offer, and the verdicts of a
// settled purchase or sale with the banner title they earn. Every price scaled by a factor
// goes through Money.h; the random draw is passed in, so callers use the world's source.

#include <string_view>

struct DealVerdict {
    bool greatDeal = false;
    int dealAmount = 0;  // the price; negative when the deal earned the bad verdict
};

// The haggle panel's numbers for one opening.
struct HaggleBounds {
    int initialPrice = 0;  // buying: the seller's first price; selling: the car's total cost
    int minValue = 0;
    int maxValue = 0;
    int limitSlider = 0;  // the player's previous offer the new one must beat, 0 when none
};

enum class BannerColour { Green, Red, Blue };

struct BannerTitle {
    std::string_view title;
    BannerColour colour = BannerColour::Blue;
};

namespace DealRules {

constexpr int kLotteryRange = 100;  // r is drawn from [0, 100)

// Buying from a seller asking `initialPrice`; `maxPriceDrop` is the catalogue entry's floor
// factor. A previous offer counts only when it is below the asking price.
HaggleBounds BuyingBounds(int initialPrice, float maxPriceDrop, int lastOfferByPlayer);
// Selling to a buyer whose current bid is `buyerOffer`, for a car asked at `salePrice` that
// cost `totalCost`.
HaggleBounds SellingBounds(int buyerOffer, int salePrice, int totalCost, int lastOfferByPlayer);
// The slider's value when the panel opens.
int OpeningSliderValue(bool buying, const HaggleBounds& bounds);
// Where the previous-offer marker sits along the slider, 0..1.
float MarkerFraction(bool buying, const HaggleBounds& bounds);
// The offer the slider value `v` (already truncated) stands for: a new offer must beat the
// previous one (above it when buying, below it when selling).
int SliderOffer(bool buying, int v, int limitSlider);
// The chance the panel shows, 0..1: near certain at the other side's price.
float SuccessChance(bool buying, int offer, int minValue, int maxValue);
// The percentage text's number, 1..100.
int ChancePercent(float chance);
// The lottery's threshold handed to the deal panel, 0..100.
int ChanceSliderValue(float chance);
// Buying: the saving against the asking price; selling: the profit over the total cost.
int ProfitOrSaving(bool buying, int offer, int initialPrice);

// The lottery of a haggled offer: won when the draw r in [0, 100) is below sliderValue.
bool WinsLottery(int r, int sliderValue);
// Whether a haggled offer is accepted: outright by the lottery, or because it clears the
// other side's hidden limit (a seller's lowest price, a buyer's highest).
bool OfferAccepted(bool acceptedOutright, bool buying, int offer, int otherSideFinalPrice);

// A purchase at `price` from a seller asking `initialPrice` with limit `finalPrice`. After a
// haggle in this opening the bottom 15 % of the seller's range is a smart buy; without one a
// damaged car bought in its top 15 % is a bad buy.
DealVerdict PurchaseVerdict(int price, int initialPrice, int finalPrice, bool damaged, bool haggled);
// A sale at `price` of a car that cost `totalCost`, worth `marketValue`: below cost is a bad
// move, above 107 % of the market value a great deal.
DealVerdict SaleVerdict(int price, int totalCost, int marketValue);
// The banner's title and colour; the tutorial's first purchase always reads as a decent deal.
BannerTitle Banner(bool buying, const DealVerdict& deal, bool firstTutorialPurchase);

}  // namespace DealRules
