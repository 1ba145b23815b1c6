/*
 * Answers lookups into the vehicle catalogue and decides which catalogue a world uses. The entries
 * are the source; RebuildIndexes derives the group lists and the reference list from them and has
 * to run again after the entries change.
 */
#include "Vehicle/VehicleRegistryData.h"

#include <filesystem>
#include <string>

#include "General/GameAssets.h"
#include "Vehicle/VehicleCatalogueFile.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

// The pointer goes into the vector, so it stops being valid if entries are added or removed.
const VehicleRegistry* VehicleRegistryData::Get(int index, const char* caller) const {
    if (IsValidIndex(index)) return &vehicleRegistries[static_cast<std::size_t>(index)];
    engine::Log::Write(caller, "no catalogue entry at index " + std::to_string(index) + " (" +
                                   std::to_string(Count()) + " in the catalogue)");
    return nullptr;
}

const std::vector<int>& VehicleRegistryData::Group(VehicleGroups group) const {
    // Static, so the reference returned for `none` stays valid after the call.
    static const std::vector<int> kNone;
    switch (group) {
        case VehicleGroups::Group_1:
            return vehicles_group_1;
        case VehicleGroups::Group_2:
            return vehicles_group_2;
        case VehicleGroups::Group_3:
            return vehicles_group_3;
        case VehicleGroups::Group_4:
            return vehicles_group_4;
        case VehicleGroups::none:
            break;
    }
    return kNone;
}

// Reuses the const lookup. For `none` it hands out the shared constant empty list, which must not
// be written to.
std::vector<int>& VehicleRegistryData::Group(VehicleGroups group) {
    const auto& self = *this;
    return const_cast<std::vector<int>&>(self.Group(group));
}

VehicleRegistry VehicleRegistryData::DuplicateVehicleRegistryData(const VehicleRegistry& vehicleRegistry) {
    return vehicleRegistry;
}

void VehicleRegistryData::RebuildIndexes() {
    // Clearing first keeps a second run from listing cars twice.
    vehicles_group_1.clear();
    vehicles_group_2.clear();
    vehicles_group_3.clear();
    vehicles_group_4.clear();
    vehicleAssetReferences.clear();
    for (int i = 0; i < Count(); ++i) {
        const VehicleRegistry& entry = vehicleRegistries[static_cast<std::size_t>(i)];
        vehicleAssetReferences.push_back(entry.vehicleAssetReference);
        // Indices go in rising order: if entries 0 and 2 are in Group_1, its list is {0, 2}. The
        // test for `none` keeps the shared empty list untouched.
        if (entry.vehicleGroup != VehicleGroups::none) Group(entry.vehicleGroup).push_back(i);
    }
}

std::string VehicleRegistryData::ParkedTemplateName(int index) {
    return "Vehicle/Parked/" + std::to_string(index);
}

std::string VehicleRegistryData::DrivableTemplateName(int index) {
    return "Vehicle/Drivable/" + std::to_string(index);
}

const VehicleRegistryData& VehicleRegistryData::Of(const engine::World& world) {
    if (const VehicleRegistryData* own = world.GetService<VehicleRegistryData>()) return *own;
    return Default();
}

const VehicleRegistryData& VehicleRegistryData::Default() {
    // A local static is initialised once, on the first call, even with several threads; later
    // calls return the same object.
    static const VehicleRegistryData catalogue = [] {
        VehicleRegistryData data;
        VehicleCatalogueFile::Load(GameAssets::File("vehicles/catalogue.json"), data);
        return data;
    }();
    return catalogue;
}
