#pragma once
// VehicleRegistryData: the vehicle catalogue. One VehicleRegistry per car model, indexed by
// the catalogue index (vehicleRegistryIndex) that saves, listings and meetings keep, and the
// four groups the residential district draws its cars from.
//
// The game's catalogue is the content file assets/vehicles/catalogue.json, read once on first
// use (VehicleCatalogueFile). A world may carry a catalogue of its own as a service (tests,
// tools); Of(world) prefers it. An index outside the catalogue is logged and answers none, so a
// save naming a car this build does not know never reads outside the list.

#include <string>
#include <vector>

#include "General/Enums.h"
#include "Vehicle/VehicleRegistry.h"

namespace engine {
class World;
}

class VehicleRegistryData {
public:
    std::vector<VehicleRegistry> vehicleRegistries;
    std::vector<int> vehicles_group_1;
    std::vector<int> vehicles_group_2;
    std::vector<int> vehicles_group_3;
    std::vector<int> vehicles_group_4;
    // The models' references in catalogue order; each entry also holds its own.
    std::vector<VehicleAssetReference> vehicleAssetReferences;
    // Made empty; nothing sorts the catalogue while the game runs.
    std::vector<int> vehiclesSortedByPrice;

    int Count() const { return static_cast<int>(vehicleRegistries.size()); }
    bool IsValidIndex(int index) const { return index >= 0 && index < Count(); }
    // The entry, or null (logged under `caller`) for an index outside the catalogue.
    const VehicleRegistry* Get(int index, const char* caller = "VehicleRegistryData") const;
    // The catalogue indices of a group; `none` and unknown groups give an empty list.
    const std::vector<int>& Group(VehicleGroups group) const;
    std::vector<int>& Group(VehicleGroups group);

    // A copy of the entry. The parts list is shared with the source, as it never changes.
    static VehicleRegistry DuplicateVehicleRegistryData(const VehicleRegistry& vehicleRegistry);

    // Fills the group lists and the reference list from the entries (after loading).
    void RebuildIndexes();

    // Template names of the two models of catalogue index `index`.
    static std::string ParkedTemplateName(int index);
    static std::string DrivableTemplateName(int index);

    // The catalogue `world` uses: its VehicleRegistryData service when set, else Default().
    static const VehicleRegistryData& Of(const engine::World& world);
    // The game's content catalogue, read on first use; empty (logged) when it cannot be read.
    static const VehicleRegistryData& Default();
};
