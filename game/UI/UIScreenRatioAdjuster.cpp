/*
 * Start takes the screen from DeviceFacts, CategoryFor turns it into a device category or none,
 * and ApplyCategory moves the elements whose profiles match. The offsets are added to present
 * positions, so applying a category twice shifts its elements twice.
 */
#include "UI/UIScreenRatioAdjuster.h"

#include <cmath>
#include <string>

#include "engine/core/DeviceFacts.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

bool UIScreenRatioAdjuster::IsLargeScreen(int width, int height, float dpi) {
    if (!(dpi > 0.0f) || !std::isfinite(dpi)) return false;
    // Pixels divided by dots per inch give inches: 1600 by 1200 at 200 dpi is 8 by 6, a diagonal
    // of 10.
    const double w = static_cast<double>(width) / dpi;
    const double h = static_cast<double>(height) / dpi;
    return std::sqrt(w * w + h * h) >= kTabletInches;
}

std::optional<DeviceCategory> UIScreenRatioAdjuster::CategoryFor(int width, int height, float dpi) {
    if (width <= 0 || height <= 0) return std::nullopt;
    const double ratio = static_cast<double>(width) / static_cast<double>(height);
    // 2400 by 1080 is about 2.22 and lands here; 1920 by 1080 is about 1.78, between the two
    // ranges, and gets no category.
    if (ratio > 1.9 && ratio < 2.3) return DeviceCategory::PhoneAndroid;
    if (ratio < 1.7 && IsLargeScreen(width, height, dpi)) return DeviceCategory::TabletAndroid;
    return std::nullopt;
}

int UIScreenRatioAdjuster::ApplyCategory(DeviceCategory category) {
    int applied = 0;
    for (const LayoutAdjustmentProfile& profile : _layoutProfiles) {
        if (profile.category != category) continue;
        if (!profile.Apply()) {
            engine::Log::Write("UIScreenRatioAdjuster",
                               "a " + EnumName(category) + " profile has no targetUI");
            // A missing target does not stop the profiles after it; it is just left out of the
            // count.
            continue;
        }
        ++applied;
        engine::Log::Write("UIScreenRatioAdjuster", "UI adjusted for " + EnumName(category));
    }
    return applied;
}

void UIScreenRatioAdjuster::Start() {
    engine::DeviceFacts facts;
    if (const engine::DeviceFacts* service = GetWorldRef().GetService<engine::DeviceFacts>()) {
        facts = *service;
    } else {
        engine::Log::Write("UIScreenRatioAdjuster", "no DeviceFacts; using the desktop default screen");
    }
    // CategoryFor would turn such a size away silently; testing it here leaves a log line.
    if (facts.screenWidth <= 0 || facts.screenHeight <= 0) {
        engine::Log::Write("UIScreenRatioAdjuster", "screen " + std::to_string(facts.screenWidth) + "x" +
                                                        std::to_string(facts.screenHeight) +
                                                        " has no size; nothing adjusted");
        return;
    }
    if (const std::optional<DeviceCategory> category =
            CategoryFor(facts.screenWidth, facts.screenHeight, facts.dpi)) {
        ApplyCategory(*category);
    }
}
