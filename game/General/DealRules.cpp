/*
 * Works out the numbers of a haggle from plain integers and factors, keeping no state between
 * calls. A bounds builder fills a HaggleBounds, which gives the slider's opening value and marker.
 * The slider's value then becomes an offer and the offer a chance, and that chance is turned into
 * a threshold for the draw. Once a price is settled, a verdict carries the result to the banner
 * through the sign of its amount.
 */
#include "General/DealRules.h"

#include <algorithm>
#include <cstdlib>

#include "General/Money.h"

namespace DealRules {

namespace {

constexpr float kSmartBuyShare = 0.15f;
constexpr float kBadBuyShare = 0.85f;
constexpr float kGreatSaleFactor = 1.07f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

// The range stops one below the asking price, so an offer from the slider is a real reduction. A
// previous offer at or above the asking price is stored as 0, which the other functions read as no
// previous offer.
HaggleBounds BuyingBounds(int initialPrice, float maxPriceDrop, int lastOfferByPlayer) {
    HaggleBounds b;
    b.initialPrice = initialPrice;
    b.maxValue = SaturatingSubtract(initialPrice, 1);
    b.minValue = MoneyProduct(initialPrice, maxPriceDrop);
    b.limitSlider = lastOfferByPlayer < initialPrice ? lastOfferByPlayer : 0;
    return b;
}

HaggleBounds SellingBounds(int buyerOffer, int salePrice, int totalCost, int lastOfferByPlayer) {
    HaggleBounds b;
    b.initialPrice = totalCost;
    b.minValue = SaturatingAdd(buyerOffer, 1);
    b.maxValue = salePrice;
    b.limitSlider = lastOfferByPlayer;
    return b;
}

// With no previous offer the slider opens at the end that suits the other side best, where
// SuccessChance gives 1. Otherwise it opens one step past the last offer: after 700 it starts at
// 701 when buying, 699 when selling.
int OpeningSliderValue(bool buying, const HaggleBounds& bounds) {
    if (bounds.limitSlider == 0) return buying ? bounds.maxValue : bounds.minValue;
    return buying ? SaturatingAdd(bounds.limitSlider, 1) : SaturatingSubtract(bounds.limitSlider, 1);
}

float MarkerFraction(bool buying, const HaggleBounds& bounds) {
    // An empty range would divide by zero below.
    if (bounds.maxValue == bounds.minValue) return 0.0f;
    const int position =
        buying ? SaturatingAdd(bounds.limitSlider, 1) : SaturatingSubtract(bounds.limitSlider, 1);
    return Clamp01(static_cast<float>(position - bounds.minValue) /
                   static_cast<float>(bounds.maxValue - bounds.minValue));
}

int SliderOffer(bool buying, int v, int limitSlider) {
    if (limitSlider == 0) return v;
    if (buying) return v > limitSlider ? v : SaturatingAdd(limitSlider, 1);
    return v < limitSlider ? v : SaturatingSubtract(limitSlider, 1);
}

// Selling swaps the ends, so numerator and denominator are both negative and the chance rises as
// the price falls. With a range of 101 to 201, an offer of 126 gives -75 / -100 = 0.75.
float SuccessChance(bool buying, int offer, int minValue, int maxValue) {
    const int lo = buying ? minValue : maxValue;
    const int hi = buying ? maxValue : minValue;
    if (lo == hi) return 0.0f;
    return Clamp01(static_cast<float>(offer - lo) / static_cast<float>(hi - lo));
}

// Scaling by 99 from a base of 1 keeps the text from reading 0, while ChanceSliderValue does reach
// 0, a threshold no draw from 0 upwards can win.
int ChancePercent(float chance) { return MoneyTruncate(1.0f + 99.0f * Clamp01(chance)); }

int ChanceSliderValue(float chance) { return MoneyTruncate(100.0f * Clamp01(chance)); }

int ProfitOrSaving(bool buying, int offer, int initialPrice) {
    return buying ? SaturatingSubtract(initialPrice, offer) : SaturatingSubtract(offer, initialPrice);
}

bool WinsLottery(int r, int sliderValue) { return r < sliderValue; }

bool OfferAccepted(bool acceptedOutright, bool buying, int offer, int otherSideFinalPrice) {
    if (acceptedOutright) return true;
    return buying ? offer >= otherSideFinalPrice : otherSideFinalPrice >= offer;
}

// With a limit of 800 and an asking price of 1000 the range is 200. A haggled 820 is 20 above the
// limit, under 30, so it is a great deal. An unhaggled 980 for a damaged car is 180 above, over
// 170, so the amount becomes -980.
DealVerdict PurchaseVerdict(int price, int initialPrice, int finalPrice, bool damaged, bool haggled) {
    // Against the seller's range: price - F compared with (I - F) x share, in float.
    const int aboveLimit = SaturatingSubtract(price, finalPrice);
    const int range = SaturatingSubtract(initialPrice, finalPrice);
    DealVerdict verdict{false, price};
    // Returning here means a haggled purchase can never get the bad verdict, even for a damaged
    // car.
    if (haggled) {
        verdict.greatDeal = MoneyLessThanProduct(aboveLimit, range, kSmartBuyShare);
        return verdict;
    }
    if (damaged && MoneyGreaterThanProduct(aboveLimit, range, kBadBuyShare)) verdict.dealAmount = -price;
    return verdict;
}

DealVerdict SaleVerdict(int price, int totalCost, int marketValue) {
    // Cost is tested before market value, so a sale at a loss is bad even when the price is far
    // above what the car is worth. Breaking even is not a loss.
    if (price < totalCost) return {false, -price};
    return {MoneyGreaterThanProduct(price, marketValue, kGreatSaleFactor), price};
}

BannerTitle Banner(bool buying, const DealVerdict& deal, bool firstTutorialPurchase) {
    if (buying) {
        // Tested ahead of the amount's sign, so this purchase shows the blue title even when its
        // verdict was bad.
        if (firstTutorialPurchase) return {"Decent Deal", BannerColour::Blue};
        if (deal.dealAmount < 0) return {"Could've Been Better", BannerColour::Red};
        if (deal.greatDeal) return {"Smart Buy!", BannerColour::Green};
        return {"Decent Deal", BannerColour::Blue};
    }
    if (deal.dealAmount < 0) return {"Bad Move", BannerColour::Red};
    if (deal.greatDeal) return {"Great Deal!", BannerColour::Green};
    return {"Fair Deal!", BannerColour::Blue};
}

}  // namespace DealRules
