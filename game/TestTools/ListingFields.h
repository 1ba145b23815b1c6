#pragma once
// The fields the console shows for a marketplace listing, whether a card in the browser
// (`listing` and `meeting` commands alike) or a drawn listing: the catalogue entry and its name,
// the prices, the dirt, the damaged parts as the caller counts them and the flags.

#include <nlohmann/json.hpp>

#include "Vehicle/VehicleRegistry.h"
#include "Vehicle/VehicleRegistryData.h"
#include "engine/scene/World.h"

namespace ListingFields {

// `label` names the caller in the log when the catalogue has no such entry.
template <class Listing>
nlohmann::ordered_json Of(const engine::World& world, const Listing& listing, int damagedParts,
                          const char* label) {
    const VehicleRegistry* entry = VehicleRegistryData::Of(world).Get(listing.vehicleRegistryIndex, label);
    return {{"vehicleRegistryIndex", listing.vehicleRegistryIndex},
            {"name", entry != nullptr ? nlohmann::ordered_json(entry->DisplayName()) : nullptr},
            {"initialPrice", listing.initialPrice},
            {"bestPrice", listing.bestPrice},
            {"retailPrice", listing.retailPrice},
            {"coinAmount", listing.coinAmount},
            {"dirtyValue", listing.dirtyValue},
            {"damagedParts", damagedParts},
            {"soldOut", listing.soldOut},
            {"locked", listing.locked},
            {"inspected", listing.vehicleInspected},
            {"scheduledMeetingIndex", listing.scheduledMeetingIndex}};
}

}  // namespace ListingFields
