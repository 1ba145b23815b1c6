#pragma once
// AI: base of every character the player talks to (sellers, buyers, the mechanic). It holds
// the negotiation's price state, which lives as long as the character, so closing and
// reopening the chat with the same character resumes where the player left.
//
// Prices are whole amounts of cash; a price scaled by a factor goes through Money.h.

#include <string>
#include <vector>

#include "engine/scene/Component.h"

// The price after the n-th haggle when a side moves from its first price to its limit in
// T equal steps (the limit at the T-th haggle; the first price when T is 0).
int CounterOfferAfter(int initialPrice, int finalPrice, int haggleCount, int haggleLimit);

class AI : public engine::Component {
public:
    bool isMale = true;
    std::vector<std::string> _conversation;  // every chat line of this negotiation, in order
    bool _haggleAllowed = true;
    int initialPrice = 0;
    int finalPriceForHaggle = 0;  // the seller's lowest price, the buyer's highest
    int updatedOffer = 0;         // the current price; initialPrice until the first haggle
    int lastOffer = 0;            // the price before the latest counter-offer
    int haggleCount = 0;
    bool negotiationClosed = false;

    std::vector<std::string>& Conversation() { return _conversation; }
    bool HaggleAllowed() const { return _haggleAllowed; }
    int InitialPrice() const { return initialPrice; }
    int FinalPrice() const { return finalPriceForHaggle; }
    int UpdatedOffer() const { return updatedOffer; }

    // The number of haggles this character answers with a counter-offer (T).
    virtual int HaggleLimit() const { return 0; }
    // The player made one more haggle: move updatedOffer one step toward the limit and say
    // whether more haggling is allowed.
    virtual void UserHaggled();
    // The player's offer was taken: the negotiation closes at `agreedPrice`.
    virtual void ProposalAccepted(int agreedPrice);
    // A buyer's patience timer; nothing for other characters.
    virtual void ToggleWaitTimer() {}

    // Turns the character's conversation camera on or off.
    virtual void Set_VC_ActiveState(bool active) { conversationCameraActive = active; }
    bool conversationCameraActive = false;

    std::string_view TypeName() const override { return "AI"; }
};
