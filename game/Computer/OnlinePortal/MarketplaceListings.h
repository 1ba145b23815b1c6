#pragma once
// MarketplaceListings: the rules the marketplace browser draws its listings by — one listing per
// online catalogue car not already met, a random asking price and damage, sold-out marks once the
// tutorial is done, and the cheap and featured sections copied from the rest. Plain data and
// functions of a random source, so the browser, the console and the tests draw alike.

#include <memory>
#include <vector>

#include "Computer/OnlinePortal/ScheduledMeeting.h"
#include "General/Enums.h"
#include "General/SavedVehicleData.h"

namespace engine {
class Random;
}
struct AdListing;
struct VehicleRegistry;
class VehicleRegistryData;

// The data of one listing card. The parts list is shared between a listing, its section copies
// and the meeting made from it.
struct VehicleAdData {
    int vehicleRegistryIndex = -1;
    int initialPrice = 0;
    int bestPrice = 0;
    int retailPrice = 0;
    int coinAmount = 2;
    int dirtyValue = 0;
    std::shared_ptr<std::vector<VehiclePartIntegrity>> vehiclePartsIntegrity =
        std::make_shared<std::vector<VehiclePartIntegrity>>();
    bool vehicleInspected = false;
    bool soldOut = false;
    bool locked = false;
    bool _isVehicleDamaged = false;
    int scheduledMeetingIndex = -1;
    int savedVehicleDataIndex = -1;

    int DamagedPartsCount() const;
    // A listing's fields (a card's, or a drawn one), with a parts list of its own.
    static VehicleAdData FromListing(const AdListing& listing);
};

class MarketplaceListings {
public:
    MarketplaceListings() = delete;
    static constexpr int kSectionSize = 3;
    static constexpr int kMaxSoldOut = 2;
    static constexpr int kMaxDamagedParts = 5;
    static constexpr int kTutorialDamagedParts = 2;

    struct Draw {
        std::vector<VehicleAdData> meetingCards;   // one per real meeting, in list order
        std::vector<VehicleAdData> otherListings;  // the drawn listings, then the section copies
    };
    struct Sections {
        std::vector<VehicleAdData> cheap;
        std::vector<VehicleAdData> featured;
    };

    // A card showing meeting `index` of the list.
    static VehicleAdData MeetingCard(const ScheduledMeeting& meeting, int index,
                                     const VehicleRegistryData& catalogue);
    // One listing of catalogue entry `index`. `tutorialMeetingStep`: exactly two parts damaged.
    static VehicleAdData DrawListing(const VehicleRegistry& entry, int index, engine::Random& random,
                                     bool tutorialMeetingStep);
    // Meeting cards, then every online car not being met, shuffled; 0 to 2 of them sold out only
    // when the tutorial is complete.
    static Draw DrawListings(const VehicleRegistryData& catalogue,
                             const std::vector<ScheduledMeeting>& meetings, engine::Random& random,
                             bool onBoardingComplete, bool tutorialMeetingStep);
    // The three cheapest of `others` (more than two needed), then three of the rest at random (more
    // than two left needed). The copies are appended to `others`.
    static Sections MakeSections(std::vector<VehicleAdData>& others, engine::Random& random);
    // A section's copy: the listing's values and parts, not inspected, no meeting.
    static VehicleAdData CopyForSection(const VehicleAdData& source);
};
