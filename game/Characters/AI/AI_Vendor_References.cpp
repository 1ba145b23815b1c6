/*
 * Deals out seller templates in turn: the constructor fills the list in content order,
 * ShuffleVendors reorders it, rewinds the cursor and sets the limit, and GetVendor moves that
 * cursor on by one per call.
 */
#include "Characters/AI/AI_Vendor_References.h"

#include "Characters/AI/StreetSellerContent.h"
#include "General/GeneralData.h"
#include "Other/HelperExtensions.h"
#include "engine/core/Log.h"

AI_Vendor_References::AI_Vendor_References(const StreetSellerContent& content)
    : chair(content.chairTemplate) {
    for (const SellerLook& look : content.sellers) allVendors.emplace_back(look.templateName);
    _maxVendorsAllowedToSpawn = static_cast<int>(allVendors.size());
}

void AI_Vendor_References::ShuffleVendors() {
    HelperExtensions::ShuffleList(allVendors);
    _current_index = -1;
    _repeat = false;
    const int lowMemoryLimit = GeneralData::Instance().MaxVendorsForLowMemoryDevice();
    _maxVendorsAllowedToSpawn = lowMemoryLimit != 0 ? lowMemoryLimit : static_cast<int>(allVendors.size());
}

engine::AssetReference AI_Vendor_References::GetVendor() {
    if (allVendors.empty()) {
        engine::Log::Write("AI_Vendor_References", "GetVendor > no seller templates");
        return {};
    }
    ++_current_index;
    // With a limit of 3 and five templates, the calls return entries 0, 1, 2, then 0 again with
    // _repeat set. The second test keeps the index inside the list when the limit exceeds its
    // size.
    if (_current_index >= _maxVendorsAllowedToSpawn ||
        _current_index >= static_cast<int>(allVendors.size())) {
        _current_index = 0;
        _repeat = true;
    }
    return allVendors[static_cast<std::size_t>(_current_index)];
}
