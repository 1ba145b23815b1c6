/*
 * Places street sellers on the district's spots and moves them into view as the player looks
 * around. LoadVendors first registers the car-free spots with the visibility manager, then orders
 * the spots by active state, draws a catalogue index per seller from a table of group shares and
 * hands spot and index to the content loader. Afterwards the visibility callbacks lead to
 * VisibilityChangedForEmptySpot, which brings a seller over from an inactive spot. Loading and
 * moving share each spot's isFree flag and active state, and _isLoaded blocks a second load until
 * UnLoadVendors has run.
 */
#include "Location/ResidentialDistrict.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "Characters/AI/AI_Vendor_References.h"
#include "Characters/AI/StreetSellerContent.h"
#include "General/AssetLoadHandler.h"
#include "General/GeneralData.h"
#include "General/ReferenceManager.h"
#include "Other/BoxVisibilityManager.h"
#include "Other/HelperExtensions.h"
#include "Vehicle/EmptySpot.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehicleReferences.h"
#include "Vehicle/VehicleRegistryData.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

constexpr const char* kLabel = "ResidentialDistrict";

void Write(const std::string& detail) { engine::Log::Write(kLabel, detail); }

engine::SceneObject* FirstChild(const engine::Ref<engine::SceneObject>& at) {
    const engine::SceneObject* object = at.Get();
    return object != nullptr && object->ChildCount() > 0 ? object->Child(0) : nullptr;
}

// Puts `child` under `to` (when both exist) at its origin; the scale is reset only with `scale`.
void MoveTo(engine::SceneObject* child, const engine::Ref<engine::SceneObject>& to, bool scale) {
    engine::SceneObject* parent = to.Get();
    if (child == nullptr || parent == nullptr) return;
    child->SetParent(parent, false);
    HelperExtensions::ResetLocalTransform(child->GetTransform(), true, true, scale);
}

}  // namespace

void ResidentialDistrict::OnCreate() { instance_ = this; }

void ResidentialDistrict::OnDestroy() {
    // A district created later may already have taken over instance_, so it is cleared only while
    // it still points here.
    if (instance_ == this) instance_ = nullptr;
}

void ResidentialDistrict::Configure(const StreetSellerContent& content) {
    _maxVendorsToSpawn = content.maxVendorsToSpawn;
    _group_1_ratio = content.groupRatios[0];
    _group_2_ratio = content.groupRatios[1];
    _group_3_ratio = content.groupRatios[2];
    _group_4_ratio = content.groupRatios[3];
}

int ResidentialDistrict::RatioForLevel(const std::vector<int>& table) {
    // The empty case has to leave first, because size() - 1 below would wrap around. Levels past
    // the table use its last entry and negative levels the first: with {10, 20, 30}, level 5 gives
    // index min(5, 2) = 2 and so 30.
    if (table.empty()) return StreetSellerContent::kDefaultRatio;
    const int level = std::max(0, GeneralData::Instance().LevelNumber());
    return table[std::min(static_cast<std::size_t>(level), table.size() - 1)];
}

BoxVisibilityManager* ResidentialDistrict::Manager() const {
    if (BoxVisibilityManager* own = visibilityManager.Get()) return own;
    const ReferenceManager* refs = ReferenceManager::Instance();
    return refs != nullptr ? refs->boxVisibilityManager.Get() : nullptr;
}

// ---------------------------------------------------------------- the group table

std::vector<ResidentialDistrict::GroupRecord> ResidentialDistrict::BuildGroupTable(int r1, int r2, int r3,
                                                                                   int r4) {
    std::vector<GroupRecord> table = {{kGroupNames[0], r1, 0, 0},
                                      {kGroupNames[1], r2, 0, 0},
                                      {kGroupNames[2], r3, 0, 0},
                                      {kGroupNames[3], r4, 0, 0}};
    // Ratios 40, 10, 30, 20 sort to Group_2, Group_4, Group_3, Group_1 with sums 10, 30, 60, 100,
    // so 25 percent falls to Group_4 and 75 to Group_1. Equal ratios keep the group order because
    // the sort is stable.
    std::stable_sort(table.begin(), table.end(),
                     [](const GroupRecord& a, const GroupRecord& b) { return a.ratio < b.ratio; });
    int sum = 0;
    for (GroupRecord& record : table) record.cumulativeRatio = sum += record.ratio;
    // With no negative ratio the sums already rise and this changes nothing; a negative one can
    // make them fall, and PickVehicleIndex relies on rising sums to stop at the first match.
    std::stable_sort(table.begin(), table.end(), [](const GroupRecord& a, const GroupRecord& b) {
        return a.cumulativeRatio < b.cumulativeRatio;
    });
    return table;
}

// Spreads the sellers evenly up to 100: four sellers draw by 25, 50, 75 and 100. Fractions are cut
// off, so the first of three gets 33.
int ResidentialDistrict::SellerPercentage(int m, int n) {
    if (n <= 0) return 0;
    const float share = std::clamp(static_cast<float>(m + 1) / static_cast<float>(n), 0.0f, 1.0f);
    return static_cast<int>(100.0f * share);
}

// Rows are walked in rising order of their sums, so the first usable row that reaches the
// percentage wins. Its nextIndex moves on in the caller's table, which is how a group avoids
// repeating itself; one load must therefore pass the same table for every seller.
int ResidentialDistrict::PickVehicleIndex(int percentage, std::vector<GroupRecord>& table,
                                          const GroupLists& lists, engine::Random& random) {
    for (GroupRecord& record : table) {
        if (record.nextIndex == -1 || record.cumulativeRatio < percentage) continue;
        std::size_t group = 0;  // any other name counts as group 1
        for (std::size_t g = 1; g < 4; ++g) {
            if (record.groupName == kGroupNames[g]) group = g;
        }
        const std::vector<int>& list = lists[group];
        if (record.nextIndex >= static_cast<int>(list.size())) {
            // Marks the row as used up, so later calls skip it at once and its share falls to the
            // next row.
            record.nextIndex = -1;
            continue;
        }
        const int entry = list[static_cast<std::size_t>(record.nextIndex++)];
        if (entry < 0) continue;  // used up: the walk goes on
        return entry;
    }
    // Reached when no row covers the percentage, for instance when the shares add up to less than
    // 100, or when the covering rows have run out. This draw ignores nextIndex, so it can repeat a
    // car already handed out.
    const std::vector<int>& fallback = lists[0];
    if (fallback.empty()) return -1;
    return fallback[static_cast<std::size_t>(random.Range(0, static_cast<int>(fallback.size())))];
}

// Draws from the lists LoadVendors filled; before the first load they are empty and the result is
// -1.
int ResidentialDistrict::GetVehicleIndexToLoad(int percentage,
                                               std::vector<GroupRecord>& carcategoryRatiosSorted) {
    return PickVehicleIndex(percentage, carcategoryRatiosSorted, _groupLists, GetWorldRef().GetRandom());
}

// ---------------------------------------------------------------- spots

int ResidentialDistrict::NumberOfVehiclesOnSpot(const EmptySpot& emptySpot) const {
    const ReferenceManager* refs = ReferenceManager::Instance();
    const std::uint32_t mask =
        refs != nullptr ? refs->layerMask_vehicle : VehicleReferences::LayerMask_vehicle();
    const glm::vec3 half = emptySpot.VehicleBoxSize() * 0.5f;
    const auto colliders =
        engine::Physics(GetWorldRef())
            .OverlapBox(emptySpot.VehicleBoxCenter(), half, emptySpot.GetTransform().Rotation(), mask, false);
    // A car can have several colliders in the box; the set counts it once. Colliders with no
    // Vehicle found within kParentsToSearch parents are ignored.
    std::set<const Vehicle*> vehicles;
    for (const engine::Ref<engine::Collider>& collider : colliders) {
        const engine::Collider* c = collider.Get();
        Vehicle* vehicle = nullptr;
        if (c != nullptr &&
            HelperExtensions::TryToGetComponentInParent(c->GetTransform(), kParentsToSearch, vehicle))
            vehicles.insert(vehicle);
    }
    return static_cast<int>(vehicles.size());
}

// Turning on hides the car-free spots and hands their boxes to the manager, which reports
// visibility back to them. Turning off drops boxes and callbacks and leaves every spot active and
// marked free, whatever it held.
void ResidentialDistrict::Set_EmptySpotsForVisibilityManager(bool status) {
    BoxVisibilityManager* manager = Manager();
    if (!status) {
        if (manager != nullptr) {
            manager->SetEnabled(false);
            manager->boxes.clear();
        }
        for (const engine::Ref<EmptySpot>& ref : _emptySpots) {
            EmptySpot* spot = ref.Get();
            if (spot == nullptr) continue;
            spot->OnVisibilityChange = nullptr;
            spot->isFree = true;
            spot->GetObject().SetActive(true);
        }
        return;
    }
    if (manager == nullptr) {
        Write("Set_EmptySpotsForVisibilityManager > no box visibility manager; every spot stays in view");
        return;
    }
    engine::Ref<ResidentialDistrict> self(this);
    for (const engine::Ref<EmptySpot>& ref : _emptySpots) {
        EmptySpot* spot = ref.Get();
        // A spot where a car already stands gets no box or callback and keeps its active state.
        if (spot == nullptr || NumberOfVehiclesOnSpot(*spot) > 0) continue;
        spot->GetObject().SetActive(false);
        // Both callbacks hold references that are looked up when called, so a spot or district
        // that is gone by then is skipped.
        engine::Ref<EmptySpot> spotRef = ref;
        manager->AddBoxData(spot->VehicleBoxCenter(), spot->VehicleBoxSize(), [spotRef](bool visible) {
            if (EmptySpot* s = spotRef.Get()) s->VisibilityChanged(visible);
        });
        spot->OnVisibilityChange = [self](EmptySpot& shown) {
            if (ResidentialDistrict* district = self.Get()) district->VisibilityChangedForEmptySpot(shown);
        };
    }
    // The check comes after every box and callback is in place, because LoadVendors reads the
    // spots' active states straight afterwards.
    manager->SetEnabled(true);
    manager->CheckBoxesForVisibility();
}

// Moves at most one seller per call: the one on the first spot in list order that is taken,
// inactive and already has its seller object.
void ResidentialDistrict::VisibilityChangedForEmptySpot(EmptySpot& emptySpot) {
    if (!emptySpot.isFree) return;
    for (const engine::Ref<EmptySpot>& ref : _emptySpots) {
        EmptySpot* hidden = ref.Get();
        if (hidden == nullptr || hidden == &emptySpot || hidden->isFree || hidden->GetObject().IsActiveSelf())
            continue;
        // A seller still on his way in has nothing to move yet.
        engine::SceneObject* seller = FirstChild(hidden->vendorPosition);
        if (seller == nullptr) continue;
        engine::SceneObject* car = FirstChild(hidden->vehiclePosition);
        engine::SceneObject* chair = FirstChild(hidden->chairPosition);
        // Both flags change together with the move, so the vacated spot can receive a seller
        // itself when it next comes into view.
        hidden->isFree = true;
        emptySpot.isFree = false;
        MoveTo(seller, emptySpot.vendorPosition, true);
        MoveTo(car, emptySpot.vehiclePosition, true);
        // The chair keeps its own scale, unlike the seller and the car. A missing car or chair is
        // passed over by MoveTo.
        MoveTo(chair, emptySpot.chairPosition, false);
        return;
    }
}

// ---------------------------------------------------------------- loading

int ResidentialDistrict::VendorsToSpawn() const {
    // A non-zero low-memory limit replaces the configured count, even when it is the larger of the
    // two. With 10 wanted and 8 spots the result is 8; a negative count gives 0.
    const int lowMemory = GeneralData::Instance().MaxVehiclesForLowMemoryDevice();
    const int wanted = lowMemory != 0 ? lowMemory : _maxVendorsToSpawn;
    const int spots = static_cast<int>(_emptySpots.size());
    if (wanted > spots) {
        Write("LoadVendors > " + std::to_string(wanted) + " sellers wanted but only " +
              std::to_string(spots) + " spots; " + std::to_string(spots) + " placed at most");
    }
    return std::clamp(wanted, 0, spots);
}

void ResidentialDistrict::LoadVendors() {
    if (_isLoaded) return;
    // The loader is checked before any spot is touched, so a call that stops here leaves the
    // district unchanged and can be repeated later.
    const ReferenceManager* refs = ReferenceManager::Instance();
    AssetLoadHandler* loader = refs != nullptr ? refs->assetLoadHandler.Get() : nullptr;
    if (loader == nullptr) {
        Write("LoadVendors > no content loader; no sellers placed");
        return;
    }
    // Has to come before the ordering below, which takes a spot's active state as the sign that it
    // is in view.
    Set_EmptySpotsForVisibilityManager(true);
    const int n = VendorsToSpawn();

    std::vector<int> order(_emptySpots.size());
    std::iota(order.begin(), order.end(), 0);
    HelperExtensions::ShuffleList(order);
    auto active = [this](int i) {
        const EmptySpot* spot = _emptySpots[static_cast<std::size_t>(i)].Get();
        return spot != nullptr && spot->GetObject().IsActiveSelf();
    };
    // The stable sort moves active spots to the front and keeps the shuffled order within both
    // parts, so the choice stays random while spots in view fill first.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return active(a) && !active(b); });

    if (vendorReferences) {
        vendorReferences->ShuffleVendors();
    } else {
        Write("LoadVendors > no seller templates; the content loader places none");
    }
    const VehicleRegistryData& catalogue = VehicleRegistryData::Of(GetWorldRef());
    // The shuffle works on copies, so the catalogue's own group order stays as it is. The table is
    // new for each load too, with every nextIndex at 0.
    _groupLists = {catalogue.vehicles_group_1, catalogue.vehicles_group_2, catalogue.vehicles_group_3,
                   catalogue.vehicles_group_4};
    for (std::vector<int>& list : _groupLists) HelperExtensions::ShuffleList(list);
    std::vector<GroupRecord> table =
        BuildGroupTable(Group_1_ratio(), Group_2_ratio(), Group_3_ratio(), Group_4_ratio());

    engine::Random& random = GetWorldRef().GetRandom();
    for (int m = 0; m < n; ++m) {
        // The car is drawn before the checks below, so a seller who is then skipped has still used
        // his turn, his spot and his draw from the table; the loop does not make up for him.
        const int k = GetVehicleIndexToLoad(SellerPercentage(m, n), table);
        const VehicleRegistry* entry =
            catalogue.IsValidIndex(k) ? &catalogue.vehicleRegistries[static_cast<std::size_t>(k)] : nullptr;
        const bool sitting = random.Range(0, 2) == 0;
        EmptySpot* spot =
            static_cast<std::size_t>(m) < order.size()
                ? _emptySpots[static_cast<std::size_t>(order[static_cast<std::size_t>(m)])].Get()
                : nullptr;
        if (entry == nullptr || spot == nullptr) {
            Write("LoadVendors > seller " + std::to_string(m) + ": no car (catalogue entry " +
                  std::to_string(k) + ") or no spot; one seller fewer");
            continue;
        }
        if (!entry->vehicleAssetReference.IsValid()) {
            Write("LoadVendors > catalogue entry " + std::to_string(k) +
                  " has no loadable models; one seller fewer");
            continue;
        }
        if (NumberOfVehiclesOnSpot(*spot) != 0) {
            Write("LoadVendors > a car stands on " + spot->GetObject().Name() + "; one seller fewer");
            continue;
        }
        loader->LoadAndInstantiateVendor(k, *spot, sitting, false, -1);
        // Set as soon as the load is requested, so the spot does not count as empty while its
        // seller is still on his way.
        spot->isFree = false;
    }
    // Set even when fewer sellers were placed than wanted, so a second call does not top them up.
    _isLoaded = true;
}

void ResidentialDistrict::UnLoadVendors() {
    if (!_isLoaded) return;
    _isLoaded = false;
    const ReferenceManager* refs = ReferenceManager::Instance();
    // Sellers are unloaded before the spots are reset; with no loader only the reset happens.
    if (AssetLoadHandler* loader = refs != nullptr ? refs->assetLoadHandler.Get() : nullptr)
        loader->Unload_Vendors();
    Set_EmptySpotsForVisibilityManager(false);
}

// _isLoaded stays set here, so LoadVendors does nothing until UnLoadVendors has run, which also
// unloads the sellers kept now.
void ResidentialDistrict::UnLoadVendorsExcept(const std::vector<engine::SceneObject*>& vendors) {
    if (!_isLoaded) return;
    const ReferenceManager* refs = ReferenceManager::Instance();
    if (AssetLoadHandler* loader = refs != nullptr ? refs->assetLoadHandler.Get() : nullptr)
        loader->Unload_VendorsExcept(vendors);
    Set_EmptySpotsForVisibilityManager(false);
}
