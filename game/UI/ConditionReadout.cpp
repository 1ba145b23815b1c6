/*
 * Shows a car's damage and dirt through overlays, two counting texts and two filling bars. Load
 * works out the end values and durations, and CountUp and FillBar turn them into tweens. Their
 * handles collect in tweens_, which is how the next Reset can stop them before another car is
 * shown.
 */
#include "UI/ConditionReadout.h"

#include <algorithm>
#include <memory>

#include "General/Enums.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIText.h"

namespace {

// A zero-length tween would divide by its duration.
constexpr float kShortestSeconds = 0.0001f;

// Holds only while RearRightDoor has the value 11. Inserting a part type before it stops the build
// until kPartTypes and the overlay lists follow.
static_assert(ConditionReadout::kPartTypes == static_cast<std::size_t>(VehiclePartType::RearRightDoor) + 1,
              "one overlay slot per part type");

}  // namespace

std::array<engine::SceneObject*, ConditionReadout::kPartTypes> ConditionReadout::Overlays(
    const std::vector<engine::Ref<engine::SceneObject>>& list) {
    // The braces set every slot to null, so a list of five leaves slots 5 to 11 null; entries
    // beyond the twelfth are ignored.
    std::array<engine::SceneObject*, kPartTypes> overlays{};
    for (std::size_t type = 0; type < kPartTypes && type < list.size(); ++type)
        overlays[type] = list[type].Get();
    return overlays;
}

void ConditionReadout::Reset(const Widgets& widgets) {
    // Killing comes before the zeros are written, since a tween still running would write its own
    // value over them. The list can hold empty handles too, from widgets that were missing.
    for (const engine::TweenHandle& tween : tweens_) tween.Kill();
    tweens_.clear();
    for (engine::SceneObject* overlay : widgets.overlays) {
        if (overlay != nullptr) overlay->SetActive(false);
    }
    for (engine::UIText* text : {widgets.damageText, widgets.dirtText}) {
        if (text != nullptr) text->SetText(Percent(0));
    }
    for (engine::Image* bar : {widgets.damageBar, widgets.dirtBar}) {
        if (bar != nullptr) bar->SetFillAmount(0.0f);
    }
}

void ConditionReadout::Load(engine::Component& view, const Widgets& widgets,
                            const std::vector<VehiclePartIntegrity>& parts, int dirtyValue) {
    Reset(widgets);
    int damaged = 0;
    for (const VehiclePartIntegrity& part : parts) {
        // Damage is counted per part, not by depth: a part just below the intact value weighs as
        // much as one at zero.
        if (part.hitPoints >= VehiclePartIntegrity::kIntactHitPoints) continue;
        ++damaged;
        const auto type = static_cast<std::size_t>(part.vehiclePartType);
        // The cast to an unsigned type makes a negative part type huge, so this one comparison
        // guards both ends of the array.
        engine::SceneObject* overlay = type < kPartTypes ? widgets.overlays[type] : nullptr;
        if (overlay != nullptr) overlay->SetActive(true);
    }
    const int total = static_cast<int>(parts.size());
    const float fraction = VehiclePhysicalStatus::DamageFraction(damaged, total);
    // With no damage the widgets simply keep the zeros Reset gave them.
    if (fraction > 0.0f) {
        const auto percentage = static_cast<float>(VehiclePhysicalStatus::DamagePercentage(damaged, total));
        // Both durations come from the same damage, so text and bar end together: 30% counts for
        // 30 / 50 = 0.6 s and fills for 0.3 / 0.5 = 0.6 s, both done 1.1 s after loading.
        tweens_.push_back(CountUp(view, widgets.damageText, percentage, percentage / kCountPerSecond,
                                  kCountDelay, Percent));
        tweens_.push_back(FillBar(view, widgets.damageBar, fraction, fraction / kFillPerSecond, kCountDelay));
    }
    // Clamped before use so that text and bar stay in step: 130 becomes 100, which takes 2 s in
    // both. Zero dirt still makes tweens, with the duration raised to kShortestSeconds.
    const auto dirt = static_cast<float>(std::clamp(dirtyValue, 0, 100));
    tweens_.push_back(CountUp(view, widgets.dirtText, dirt, dirt / kCountPerSecond, kCountDelay, Percent));
    tweens_.push_back(
        FillBar(view, widgets.dirtBar, dirt / 100.0f, dirt / 100.0f / kFillPerSecond, kCountDelay));
}

engine::TweenHandle ConditionReadout::CountUp(engine::Component& view, engine::UIText* text, float end,
                                              float duration, float delay,
                                              std::function<std::string(int)> format) {
    if (text == nullptr) return {};
    engine::Ref<engine::UIText> ref = text;
    // Getter and setter run long after this function has returned, so the running value lives on
    // the heap, shared by both.
    auto value = std::make_shared<float>(0.0f);
    return engine::Tweens(view.GetWorldRef())
        .To([value] { return *value; },
            [value, ref, format = std::move(format)](float v) {
                *value = v;
                // The cast cuts off the fraction, so 12.9 still shows as 12 and the end value
                // appears only once it is reached.
                if (engine::UIText* t = ref.Get()) t->SetText(format(static_cast<int>(v)));
            },
            end, std::max(duration, kShortestSeconds))
        .SetEase(engine::Ease::Linear)
        .SetDelay(delay)
        .SetOwner(&view.GetObject());
}

engine::TweenHandle ConditionReadout::FillBar(engine::Component& view, engine::Image* bar, float end,
                                              float duration, float delay) {
    if (bar == nullptr) return {};
    // Emptied at once, not after the delay, so the bar doesn't show an old fill while it waits.
    bar->SetFillAmount(0.0f);
    return engine::Tweens(view.GetWorldRef())
        .Fill(*bar, end, std::max(duration, kShortestSeconds))
        .SetEase(engine::Ease::Linear)
        .SetDelay(delay)
        .SetOwner(&view.GetObject());
}
