#pragma once
// AI_Vendor_References: the street sellers' character templates and the chair a seated
// seller sits on. Each district load shuffles the list; the content loader then takes the
// templates in turn, going round again at the end. A low-memory device goes round only the
// first MaxVendorsForLowMemoryDevice of the shuffled list, so fewer kinds of seller are
// loaded at once.

#include <string_view>
#include <vector>

#include "engine/assets/AssetReference.h"

struct StreetSellerContent;

class AI_Vendor_References {
public:
    std::vector<engine::AssetReference> allVendors;
    engine::AssetReference chair;
    int _current_index = -1;
    int _maxVendorsAllowedToSpawn = 0;
    bool _repeat = false;

    AI_Vendor_References() = default;
    explicit AI_Vendor_References(const StreetSellerContent& content);

    void ShuffleVendors();
    // The next template; an unset reference when there are none.
    engine::AssetReference GetVendor();
};
