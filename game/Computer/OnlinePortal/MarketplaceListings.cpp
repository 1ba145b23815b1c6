/*
 * Builds the marketplace's cards from the catalogue, the meeting list and a random source, without
 * keeping any state of its own. DrawListings makes a card for each real meeting, then calls
 * DrawListing for the online cars that are left. MakeSections is run on those other listings
 * afterwards and appends its copies to them, so running it twice on one list would treat the first
 * copies as listings.
 */
#include "Computer/OnlinePortal/MarketplaceListings.h"

#include <algorithm>
#include <numeric>

#include "Computer/OnlinePortal/OnlinePortalManager.h"
#include "Computer/OnlinePortal/VehicleAdView.h"
#include "Vehicle/VehicleRegistryData.h"
#include "engine/core/Random.h"

// A part counts as damaged at zero hit points or below; a null list counts as no damage.
int VehicleAdData::DamagedPartsCount() const {
    if (!vehiclePartsIntegrity) return 0;
    return static_cast<int>(std::count_if(vehiclePartsIntegrity->begin(), vehiclePartsIntegrity->end(),
                                          [](const VehiclePartIntegrity& p) { return p.hitPoints <= 0; }));
}

// The damage flag and both indexes are not taken from the listing and keep their defaults, false
// and -1.
VehicleAdData VehicleAdData::FromListing(const AdListing& listing) {
    VehicleAdData ad;
    ad.vehicleRegistryIndex = listing.vehicleRegistryIndex;
    ad.initialPrice = listing.initialPrice;
    ad.bestPrice = listing.bestPrice;
    ad.retailPrice = listing.retailPrice;
    ad.coinAmount = listing.coinAmount;
    ad.dirtyValue = listing.dirtyValue;
    *ad.vehiclePartsIntegrity = listing.vehiclePartsIntegrity;
    ad.vehicleInspected = listing.vehicleInspected;
    ad.soldOut = listing.soldOut;
    ad.locked = listing.locked;
    return ad;
}

VehicleAdData MarketplaceListings::MeetingCard(const ScheduledMeeting& meeting, int index,
                                               const VehicleRegistryData& catalogue) {
    VehicleAdData card;
    card.vehicleRegistryIndex = meeting.vehicleRegistryIndex;
    card.initialPrice = meeting.initialPrice;
    card.bestPrice = meeting.bestPrice;
    card.dirtyValue = meeting.dirtyValue;
    card.vehicleInspected = meeting.isvehicleInspected;
    *card.vehiclePartsIntegrity = meeting.vehiclePartsIntegrity;
    // The flag is derived from the stored parts, as a meeting's damage was settled when its
    // listing was drawn.
    card._isVehicleDamaged = card.DamagedPartsCount() > 0;
    card.scheduledMeetingIndex = index;
    // With no catalogue entry the card is still returned, with retail price 0 and the default 2
    // coins.
    if (const VehicleRegistry* entry = catalogue.Get(meeting.vehicleRegistryIndex, "OnlinePortalManager")) {
        card.retailPrice = entry->retailValue;
        card.coinAmount = OnlinePortalManager::GetNumberOfCoinsToScheduleMeeting(entry->vehiclePriceTier);
    }
    return card;
}

VehicleAdData MarketplaceListings::DrawListing(const VehicleRegistry& entry, int index,
                                               engine::Random& random, bool tutorialMeetingStep) {
    VehicleAdData card;
    card.vehicleRegistryIndex = index;
    // The values are copied into the card's own list, so the damage set below never reaches the
    // catalogue.
    if (entry.vehiclePartsIntegrity) *card.vehiclePartsIntegrity = *entry.vehiclePartsIntegrity;
    std::vector<VehiclePartIntegrity>& parts = *card.vehiclePartsIntegrity;
    for (VehiclePartIntegrity& part : parts) part.hitPoints = VehiclePartIntegrity::kIntactHitPoints;

    // Upper bounds are exclusive. The first draw gives 0 or 1, and 0 means an intact car;
    // otherwise 0 to 5 parts are damaged, so the second draw can still leave the car intact.
    int damaged = random.Range(0, 2) == 0 ? 0 : random.Range(0, kMaxDamagedParts + 1);
    if (tutorialMeetingStep) damaged = kTutorialDamagedParts;
    // Caps the count at the parts the car has: a draw of 5 on a car with 3 parts damages 3, and a
    // car with no parts stays undamaged, even in the tutorial.
    damaged = std::min(damaged, static_cast<int>(parts.size()));
    if (damaged > 0) {
        card._isVehicleDamaged = true;
        // Shuffling the part indexes and taking the first few picks distinct parts, so the damaged
        // count is exact.
        std::vector<int> order(parts.size());
        std::iota(order.begin(), order.end(), 0);
        random.Shuffle(order.begin(), order.end());
        for (int i = 0; i < damaged; ++i)
            parts[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])].hitPoints = 0;
    }
    // The price range depends on the damage flag, so damage has to be settled before the price is
    // drawn.
    const VehicleRegistry::FactorRange& range =
        card._isVehicleDamaged ? entry.crashedPriceTag : entry.perfectPriceTag;
    card.initialPrice = entry.RetailValueTimes(random.Range(range.first, range.second));
    card.bestPrice = entry.FinalPriceForHaggle(card.initialPrice);
    card.retailPrice = entry.retailValue;
    card.coinAmount = OnlinePortalManager::GetNumberOfCoinsToScheduleMeeting(entry.vehiclePriceTier);
    card.dirtyValue = 0;
    return card;
}

MarketplaceListings::Draw MarketplaceListings::DrawListings(const VehicleRegistryData& catalogue,
                                                            const std::vector<ScheduledMeeting>& meetings,
                                                            engine::Random& random, bool onBoardingComplete,
                                                            bool tutorialMeetingStep) {
    Draw draw;
    std::vector<int> met;
    for (std::size_t i = 0; i < meetings.size(); ++i) {
        // Blank slots are skipped but still counted in the index: with a blank slot 0 and a real
        // meeting in slot 1, the card gets meeting index 1.
        if (!meetings[i].IsReal()) continue;
        draw.meetingCards.push_back(MeetingCard(meetings[i], static_cast<int>(i), catalogue));
        met.push_back(meetings[i].vehicleRegistryIndex);
    }
    std::vector<int> candidates;
    for (int i = 0; i < catalogue.Count(); ++i) {
        if (catalogue.vehicleRegistries[static_cast<std::size_t>(i)].vehicleSubclass !=
            VehicleSubclass::Online)
            continue;
        if (std::find(met.begin(), met.end(), i) != met.end()) continue;
        candidates.push_back(i);
    }
    // The candidates are already in random order here, so marking the first few as sold out marks
    // random cars.
    random.Shuffle(candidates.begin(), candidates.end());
    const int soldOut = onBoardingComplete ? random.Range(0, kMaxSoldOut + 1) : 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const int index = candidates[i];
        VehicleAdData card = DrawListing(catalogue.vehicleRegistries[static_cast<std::size_t>(index)], index,
                                         random, tutorialMeetingStep);
        card.soldOut = static_cast<int>(i) < soldOut;
        draw.otherListings.push_back(std::move(card));
    }
    return draw;
}

VehicleAdData MarketplaceListings::CopyForSection(const VehicleAdData& source) {
    // Later changes to a flag or price in the original do not show in the copy, but changes to its
    // parts do.
    VehicleAdData copy = source;  // the parts list stays shared
    copy.vehicleInspected = false;
    copy.scheduledMeetingIndex = -1;
    copy.savedVehicleDataIndex = -1;
    return copy;
}

MarketplaceListings::Sections MarketplaceListings::MakeSections(std::vector<VehicleAdData>& others,
                                                                engine::Random& random) {
    Sections sections;
    // Sorting a copy leaves the order of the caller's listings as drawn.
    std::vector<VehicleAdData> sorted = others;
    std::stable_sort(sorted.begin(), sorted.end(), [](const VehicleAdData& a, const VehicleAdData& b) {
        return a.initialPrice < b.initialPrice;
    });
    if (sorted.size() <= 2) return sections;
    for (int i = 0; i < kSectionSize; ++i)
        sections.cheap.push_back(CopyForSection(sorted[static_cast<std::size_t>(i)]));
    // Featured cars come from what is left after the cheap ones, so no listing lands in both. With
    // 7 listings, 3 are cheap, 3 of the other 4 are featured and the list grows to 13; with 5,
    // only 2 are left, so there is no featured section and the list grows to 8.
    std::vector<VehicleAdData> rest(sorted.begin() + kSectionSize, sorted.end());
    random.Shuffle(rest.begin(), rest.end());
    if (rest.size() > 2) {
        for (int i = 0; i < kSectionSize; ++i)
            sections.featured.push_back(CopyForSection(rest[static_cast<std::size_t>(i)]));
    }
    for (const VehicleAdData& copy : sections.cheap) others.push_back(copy);
    for (const VehicleAdData& copy : sections.featured) others.push_back(copy);
    return sections;
}
