#pragma once
// ResidentialDistrict: fills the district's seller spots with street sellers, each beside a
// car drawn from the catalogue's four groups in the shares the player's level sets, and keeps
// them where the player looks: the free spots take part in the box visibility manager, and
// when a free spot comes into view the seller of a spot out of view is moved there with his
// car and chair. Published as Instance.
//
// A load places at most _maxVendorsToSpawn sellers (fewer on a low-memory device), spots in
// view first; a spot where a car already stands gets none. Each group hands out its shuffled
// cars without repeats through one load; a group whose cars run out passes the rest of its
// share to the next group in the table, and what no group can give comes from group 1 at
// random.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Random;
class SceneObject;
}  // namespace engine
class AI_Vendor_References;
class BoxVisibilityManager;
class EmptySpot;
struct StreetSellerContent;

class ResidentialDistrict : public engine::Component {
public:
    static ResidentialDistrict* Instance() { return instance_; }
    static constexpr const char* kGroupNames[4] = {"Group_1", "Group_2", "Group_3", "Group_4"};
    static constexpr int kParentsToSearch = 5;

    // One row of the table a load draws cars by.
    struct GroupRecord {
        std::string groupName;
        int ratio = 0;
        int cumulativeRatio = 0;
        int nextIndex = 0;  // the next car to hand out from the group's list; -1 once used up
    };
    using GroupLists = std::array<std::vector<int>, 4>;

    std::vector<engine::Ref<EmptySpot>> _emptySpots;
    int _maxVendorsToSpawn = 10;
    // Per group, the share in percent by player level (the last entry beyond the table).
    std::vector<int> _group_1_ratio{25};
    std::vector<int> _group_2_ratio{25};
    std::vector<int> _group_3_ratio{25};
    std::vector<int> _group_4_ratio{25};
    // The seller templates the content loader takes in turn; shuffled at every load.
    std::shared_ptr<AI_Vendor_References> vendorReferences;
    // The manager on the player's camera; ReferenceManager's when unset.
    engine::Ref<BoxVisibilityManager> visibilityManager;

    // Takes the sellers' count and share tables from the content.
    void Configure(const StreetSellerContent& content);

    bool IsLoaded() const { return _isLoaded; }
    int Group_1_ratio() const { return RatioForLevel(_group_1_ratio); }
    int Group_2_ratio() const { return RatioForLevel(_group_2_ratio); }
    int Group_3_ratio() const { return RatioForLevel(_group_3_ratio); }
    int Group_4_ratio() const { return RatioForLevel(_group_4_ratio); }

    void LoadVendors();
    void UnLoadVendors();
    void UnLoadVendorsExcept(const std::vector<engine::SceneObject*>& vendors);
    // A catalogue index from the first group whose cumulative share reaches `percentage`.
    int GetVehicleIndexToLoad(int percentage, std::vector<GroupRecord>& carcategoryRatiosSorted);
    int NumberOfVehiclesOnSpot(const EmptySpot& emptySpot) const;
    void Set_EmptySpotsForVisibilityManager(bool status);
    void VisibilityChangedForEmptySpot(EmptySpot& emptySpot);

    // The group table of ratios r1..r4: sorted by ratio, summed up in that order, sorted by the sum.
    static std::vector<GroupRecord> BuildGroupTable(int r1, int r2, int r3, int r4);
    // The choice over explicit group lists (see GetVehicleIndexToLoad); -1 when group 1 is empty too.
    static int PickVehicleIndex(int percentage, std::vector<GroupRecord>& table, const GroupLists& lists,
                                engine::Random& random);
    // The percentage the m-th of n sellers (from 0) draws his car by.
    static int SellerPercentage(int m, int n);
    // The sellers a load places: _maxVendorsToSpawn, or the low-memory limit, never above the spots.
    int VendorsToSpawn() const;
    // The group lists of the last load, shuffled.
    const GroupLists& LoadedGroupLists() const { return _groupLists; }

    std::string_view TypeName() const override { return "ResidentialDistrict"; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static int RatioForLevel(const std::vector<int>& table);
    BoxVisibilityManager* Manager() const;

    static inline ResidentialDistrict* instance_ = nullptr;
    bool _isLoaded = false;
    GroupLists _groupLists;
};
