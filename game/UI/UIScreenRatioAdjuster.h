#pragma once
// UIScreenRatioAdjuster: nudges chosen interface elements by fixed offsets on tall phones and
// on tablets, once before the first frame. The screen is read from the world's DeviceFacts.
//
// A width-to-height ratio strictly between 1.9 and 2.3 counts as a tall phone (PhoneAndroid);
// otherwise a ratio below 1.7 on a screen of at least 7 inches diagonal counts as a tablet
// (TabletAndroid). A screen whose dots per inch are 0, negative or not a number has no known
// size and is never taken for a large screen.

#include <optional>
#include <string_view>
#include <vector>

#include "General/Enums.h"
#include "UI/LayoutAdjustmentProfile.h"
#include "engine/scene/Component.h"

class UIScreenRatioAdjuster : public engine::Component {
public:
    static constexpr float kTabletInches = 7.0f;

    std::vector<LayoutAdjustmentProfile> _layoutProfiles;

    // Diagonal of at least kTabletInches; false for a dpi that is not a positive number.
    static bool IsLargeScreen(int width, int height, float dpi);
    // The category whose profiles a screen gets, or none.
    static std::optional<DeviceCategory> CategoryFor(int width, int height, float dpi);

    // Applies the profiles of `category` in list order; returns how many moved an element.
    int ApplyCategory(DeviceCategory category);

    std::string_view TypeName() const override { return "UIScreenRatioAdjuster"; }

protected:
    void Start() override;
};
