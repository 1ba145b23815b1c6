// The marketplace's listing draw and sections, and the coin prices of its actions, on the
// game's catalogue with seeded random sources.

#include <algorithm>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "Computer/OnlinePortal/MarketplaceListings.h"
#include "Computer/OnlinePortal/OnlinePortalManager.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "Vehicle/VehicleRegistryData.h"
#include "engine/core/Random.h"

namespace {

const VehicleRegistryData& Catalogue() { return VehicleRegistryData::Default(); }

// Walks the catalogue in index order, so the result is ascending and free of duplicates. The
// listing test relies on that when it compares a sorted draw with this vector.
std::vector<int> OnlineIndexes() {
    std::vector<int> online;
    for (int i = 0; i < Catalogue().Count(); ++i) {
        if (Catalogue().vehicleRegistries[static_cast<std::size_t>(i)].vehicleSubclass ==
            VehicleSubclass::Online)
            online.push_back(i);
    }
    return online;
}

TEST(MarketplaceListings, TheCatalogueOffersAtLeastSixOnlineCarsWithFiveOrMoreParts) {
    const std::vector<int> online = OnlineIndexes();
    EXPECT_GE(online.size(), 6u);
    for (int i : online) {
        const auto& parts = Catalogue().vehicleRegistries[static_cast<std::size_t>(i)].vehiclePartsIntegrity;
        // The part list is a shared pointer, so it is asserted before the next line dereferences
        // it.
        ASSERT_TRUE(parts) << i;
        EXPECT_GE(parts->size(), 5u) << i;
    }
}

TEST(MarketplaceListings, EveryOnlineCarIsListedOnceWithItsPriceFromTheMatchingRange) {
    const std::vector<int> online = OnlineIndexes();
    bool sawDamaged = false;
    bool sawSound = false;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random random(seed);
        // The empty braces mean no scheduled meetings. Of the two flags, the first says the
        // tutorial is done, which allows sold-out marks, and the second is the tutorial's meeting
        // step, which fixes the damage at two parts.
        const MarketplaceListings::Draw draw =
            MarketplaceListings::DrawListings(Catalogue(), {}, random, true, false);
        EXPECT_TRUE(draw.meetingCards.empty());
        std::vector<int> listed;
        for (const VehicleAdData& card : draw.otherListings) {
            listed.push_back(card.vehicleRegistryIndex);
            const VehicleRegistry& e =
                Catalogue().vehicleRegistries[static_cast<std::size_t>(card.vehicleRegistryIndex)];
            const int damaged = card.DamagedPartsCount();
            EXPECT_LE(damaged, MarketplaceListings::kMaxDamagedParts);
            EXPECT_EQ(card._isVehicleDamaged, damaged > 0);
            // One damaged part is enough to move a car from the perfect price range to the crashed
            // one. Both ranges are fractions of the retail value.
            const auto& range = damaged > 0 ? e.crashedPriceTag : e.perfectPriceTag;
            // Both bounds are cut to whole numbers, and the lower one gives one more unit of
            // slack. With a fraction of 0.5 and a retail value of 9001, 4500.5 becomes 4500 and a
            // price of 4499 still passes.
            EXPECT_GE(card.initialPrice,
                      static_cast<int>(range.first * static_cast<float>(e.retailValue)) - 1);
            EXPECT_LE(card.initialPrice, static_cast<int>(range.second * static_cast<float>(e.retailValue)));
            // The match is exact, so the expectation repeats the float product and the truncation:
            // 0.75 of 9001 is 6750.75, which gives 6750.
            EXPECT_EQ(card.bestPrice,
                      static_cast<int>(e.minPriceDrop * static_cast<float>(card.initialPrice)));
            EXPECT_EQ(card.retailPrice, e.retailValue);
            EXPECT_EQ(card.coinAmount, 2);
            EXPECT_EQ(card.dirtyValue, 0);
            EXPECT_EQ(card.scheduledMeetingIndex, -1);
            EXPECT_FALSE(card.vehicleInspected);
            // Collected over all seeds, so the test fails if the draws reached just one of the two
            // price ranges.
            sawDamaged = sawDamaged || damaged > 0;
            sawSound = sawSound || damaged == 0;
        }
        // The draw is shuffled, so it is sorted before the comparison. Comparing whole vectors
        // catches a missing car, a repeated one and one that isn't sold online.
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, online);
    }
    EXPECT_TRUE(sawDamaged);
    EXPECT_TRUE(sawSound);
}

TEST(MarketplaceListings, SoldOutMarksComeOnlyOnceTheTutorialIsDone) {
    std::set<int> soldOutCounts;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        engine::Random before(seed);
        for (const VehicleAdData& card :
             MarketplaceListings::DrawListings(Catalogue(), {}, before, false, false).otherListings)
            EXPECT_FALSE(card.soldOut);
        // A fresh source with the same seed, so both draws start from the same random state and
        // differ in the tutorial flag.
        engine::Random after(seed);
        const auto listings =
            MarketplaceListings::DrawListings(Catalogue(), {}, after, true, false).otherListings;
        // The total is taken over the whole list and then the first that many cards are checked.
        // If the count is 2 and cards 0 and 1 are sold out, no later card can be.
        const int soldOut = static_cast<int>(std::count_if(listings.begin(), listings.end(),
                                                           [](const VehicleAdData& c) { return c.soldOut; }));
        EXPECT_LE(soldOut, MarketplaceListings::kMaxSoldOut);
        // The sold-out ones lead the shuffled list.
        for (int i = 0; i < soldOut; ++i) EXPECT_TRUE(listings[static_cast<std::size_t>(i)].soldOut);
        soldOutCounts.insert(soldOut);
    }
    // Each of the counts 0, 1 and 2 has to turn up within the 60 seeds, so a draw that marks a
    // fixed number of cars fails here even though it stays under the limit.
    EXPECT_EQ(soldOutCounts, (std::set<int>{0, 1, 2}));
}

TEST(MarketplaceListings, TheTutorialsMeetingStepDamagesExactlyTwoParts) {
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        engine::Random random(seed);
        for (const VehicleAdData& card :
             MarketplaceListings::DrawListings(Catalogue(), {}, random, false, true).otherListings) {
            EXPECT_EQ(card.DamagedPartsCount(), 2);
            EXPECT_TRUE(card._isVehicleDamaged);
        }
    }
    // Never more damaged parts than the car has.
    VehicleRegistry small = Catalogue().vehicleRegistries[1];
    // The entry is a copy and gets a new part list of its own. The catalogue's list is shared and
    // must stay as it is for the other tests.
    small.vehiclePartsIntegrity = std::make_shared<const std::vector<VehiclePartIntegrity>>(
        std::vector<VehiclePartIntegrity>(1, VehiclePartIntegrity()));
    engine::Random random(4);
    // The last argument asks for the tutorial's two damaged parts, but with one part in the list
    // the count has to stop at 1.
    EXPECT_EQ(MarketplaceListings::DrawListing(small, 1, random, true).DamagedPartsCount(), 1);
}

TEST(MarketplaceListings, ACarBeingMetGetsAMeetingCardAndNoListing) {
    const std::vector<int> online = OnlineIndexes();
    ScheduledMeeting meeting;
    meeting.meetingPointIndex = 1;
    meeting.locationIndex = 0;
    meeting.vehicleRegistryIndex = online[2];
    meeting.initialPrice = 9100;
    meeting.bestPrice = 8000;
    meeting.dirtyValue = 0;
    meeting.isvehicleInspected = true;
    // Dereferencing copies the parts into the meeting, so breaking part 3 below doesn't reach the
    // catalogue. The index is valid because online cars have at least five parts.
    meeting.vehiclePartsIntegrity =
        *Catalogue().vehicleRegistries[static_cast<std::size_t>(online[2])].vehiclePartsIntegrity;
    meeting.vehiclePartsIntegrity[3].hitPoints = 0;
    meeting.remainingTime = 12;
    engine::Random random(9);
    // The blank entry in front checks two things: it produces no card, and the real meeting keeps
    // its position in the list, so its card must carry index 1 and not 0.
    const auto draw = MarketplaceListings::DrawListings(Catalogue(), {ScheduledMeeting::Blank(), meeting},
                                                        random, true, false);
    ASSERT_EQ(draw.meetingCards.size(), 1u);
    const VehicleAdData& card = draw.meetingCards[0];
    EXPECT_EQ(card.scheduledMeetingIndex, 1);
    EXPECT_EQ(card.vehicleRegistryIndex, online[2]);
    EXPECT_EQ(card.initialPrice, 9100);
    EXPECT_EQ(card.bestPrice, 8000);
    EXPECT_TRUE(card.vehicleInspected);
    // The card takes its damage from the meeting's own parts, where a single part was set to zero
    // hit points, and not from a new draw.
    EXPECT_EQ(card.DamagedPartsCount(), 1);
    EXPECT_EQ(draw.otherListings.size(), online.size() - 1);
    for (const VehicleAdData& other : draw.otherListings) EXPECT_NE(other.vehicleRegistryIndex, online[2]);
}

TEST(MarketplaceListings, SectionsNeedThreeListingsForCheapAndSixForFeatured) {
    struct Case {
        int listings;
        std::size_t cheap;
        std::size_t featured;
    };
    const Case cases[] = {{0, 0, 0}, {2, 0, 0}, {3, 3, 0}, {5, 3, 0}, {6, 3, 3}, {9, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listings);
        std::vector<VehicleAdData> others;
        for (int i = 0; i < c.listings; ++i) {
            VehicleAdData card;
            card.vehicleRegistryIndex = i;
            // 7 and 10 share no factor, so up to ten cards get different prices. For six cards
            // they are 1000, 8000, 5000, 2000, 9000 and 6000.
            card.initialPrice = 1000 * ((i * 7) % 10 + 1);  // distinct prices in a mixed order
            // This and the meeting index are set to values a fresh card wouldn't have, so the
            // later checks can tell that the section copies were reset.
            card.vehicleInspected = true;
            card.scheduledMeetingIndex = 4;
            others.push_back(card);
        }
        engine::Random random(3);
        const auto sections = MarketplaceListings::MakeSections(others, random);
        ASSERT_EQ(sections.cheap.size(), c.cheap);
        ASSERT_EQ(sections.featured.size(), c.featured);
        // MakeSections also appends its copies to the list it is given: six listings become 6 + 3
        // + 3 = 12. The originals stay in the first c.listings places, which the price and source
        // lookups below depend on.
        EXPECT_EQ(others.size(), static_cast<std::size_t>(c.listings) + c.cheap + c.featured);
        std::vector<int> prices;
        for (int i = 0; i < c.listings; ++i)
            prices.push_back(others[static_cast<std::size_t>(i)].initialPrice);
        std::sort(prices.begin(), prices.end());
        std::set<int> cheapIndexes;
        for (std::size_t i = 0; i < sections.cheap.size(); ++i) {
            // The cheap section is in rising price order. With six listings it holds 1000, 2000
            // and 5000, which leaves 6000, 8000 and 9000 for the featured one.
            EXPECT_EQ(sections.cheap[i].initialPrice, prices[i]);
            cheapIndexes.insert(sections.cheap[i].vehicleRegistryIndex);
        }
        for (const VehicleAdData& copy : sections.featured) {
            EXPECT_EQ(cheapIndexes.count(copy.vehicleRegistryIndex), 0u)
                << "a featured card is also a cheap one";
            // Reading prices[2] is within range because the featured section has cards only from
            // six listings on.
            EXPECT_GT(copy.initialPrice, prices[2]);
        }
        for (const auto* list : {&sections.cheap, &sections.featured}) {
            for (const VehicleAdData& copy : *list) {
                EXPECT_FALSE(copy.vehicleInspected);
                EXPECT_EQ(copy.scheduledMeetingIndex, -1);
                // The search stops at the end of the originals. Past that point it could find the
                // appended copy itself and prove nothing.
                const auto source =
                    std::find_if(others.begin(), others.begin() + c.listings, [&](const VehicleAdData& o) {
                        return o.vehicleRegistryIndex == copy.vehicleRegistryIndex;
                    });
                ASSERT_NE(source, others.begin() + c.listings);
                EXPECT_EQ(copy.vehiclePartsIntegrity, source->vehiclePartsIntegrity)
                    << "copies share the parts";
            }
        }
    }
}

TEST(MarketplaceListings, TheDamageShownCountsPartsAgainstAQuarterMoreThanThereAre) {
    struct Case {
        int damaged;
        int parts;
        int percent;
    };
    // The divisor is 1.25 times the part count and the result is cut to a whole percent: 1 of 12
    // gives 1/15, or 6. Two of one part would give 160 and is capped at 100, and zero parts give 0
    // without a division.
    const Case cases[] = {{0, 12, 0},   {1, 12, 6},  {2, 12, 13}, {5, 12, 33},
                          {12, 12, 80}, {2, 1, 100}, {3, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(VehiclePhysicalStatus::DamagePercentage(c.damaged, c.parts), c.percent)
            << c.damaged << "/" << c.parts;
}

TEST(MarketplaceListings, CoinPricesByTier) {
    // Indexed by the enum's value from 0, while the failure messages print tier + 1. Posting an ad
    // costs more from index 4 and again from index 6, but scheduling a meeting costs 2 throughout.
    const int postAd[] = {2, 2, 2, 2, 4, 4, 6, 6, 6, 6};
    for (int tier = 0; tier < 10; ++tier) {
        const auto value = static_cast<VehiclePriceTier>(tier);
        EXPECT_EQ(OnlinePortalManager::GetNumberOfCoinsToScheduleMeeting(value), 2) << tier + 1;
        EXPECT_EQ(OnlinePortalManager::GetNumberOfCoinsToPostOnlineAd(value), postAd[tier]) << tier + 1;
    }
    // Values just past either end of the ten tiers fall back to the lowest price.
    EXPECT_EQ(OnlinePortalManager::GetNumberOfCoinsToPostOnlineAd(static_cast<VehiclePriceTier>(10)), 2);
    EXPECT_EQ(OnlinePortalManager::GetNumberOfCoinsToPostOnlineAd(static_cast<VehiclePriceTier>(-1)), 2);
}

}  // namespace
