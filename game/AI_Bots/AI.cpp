/*
 * Works out the counter-offers of a negotiation and records when it closes.
 */
#include "AI_Bots/AI.h"

#include <algorithm>

#include "General/Money.h"

int CounterOfferAfter(int initialPrice, int finalPrice, int haggleCount, int haggleLimit) {
    const float t =
        haggleLimit <= 0 ? 0.0f : std::clamp(static_cast<float>(haggleCount) / haggleLimit, 0.0f, 1.0f);
    // initialPrice + (finalPrice - initialPrice) * t, in single precision, truncated.
    const float initial = static_cast<float>(initialPrice);
    // From 1000 to 800 with a limit of 4, the first haggle gives 950 and the fourth 800.
    return MoneyTruncate(initial + (static_cast<float>(finalPrice) - initial) * t);
}

void AI::UserHaggled() {
    lastOffer = updatedOffer != 0 ? updatedOffer : initialPrice;
    ++haggleCount;
    const int limit = HaggleLimit();
    updatedOffer = CounterOfferAfter(initialPrice, finalPriceForHaggle, haggleCount, limit);
    // Haggling also ends early when truncation leaves the price where it was.
    _haggleAllowed = haggleCount <= limit && updatedOffer != lastOffer;
}

void AI::ProposalAccepted(int agreedPrice) {
    negotiationClosed = true;
    _haggleAllowed = false;
    updatedOffer = agreedPrice;
}
