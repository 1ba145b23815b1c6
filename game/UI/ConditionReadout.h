#pragma once
// ConditionReadout: the car's condition as the deal's detail card, the listing detail and the ad
// editor show it. Loading first resets, then shows the overlay of every part below 100 hit
// points (a part of a type without an overlay still counts). After 0.5 s the damage text counts
// from 0 to the whole damage percentage at 50 per second and its bar fills to the damage
// fraction at 0.5 per second (VehiclePhysicalStatus's damage; nothing runs for an undamaged
// car); the dirt text and bar do the same from 0 to the dirt value. Resetting kills the running
// counts, hides every overlay, writes "0%" in both texts and empties both bars.
//
// A view keeps one readout and hands it its widgets on every call, since the builders fill the
// view's fields after it is made. The tweens are owned by the view's object, so they end with it.

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "General/SavedVehicleData.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Component;
class Image;
class SceneObject;
class UIText;
}  // namespace engine

class ConditionReadout {
public:
    static constexpr float kCountDelay = 0.5f;       // seconds before the counts start
    static constexpr float kCountPerSecond = 50.0f;  // percent a second
    static constexpr float kFillPerSecond = 0.5f;    // of the bar a second
    static constexpr std::size_t kPartTypes = 12;    // FrontBumper to RearRightDoor

    // The widgets a view shows the condition with; any of them may be missing.
    struct Widgets {
        engine::UIText* damageText = nullptr;
        engine::Image* damageBar = nullptr;
        engine::UIText* dirtText = nullptr;
        engine::Image* dirtBar = nullptr;
        // The overlay of each part type, indexed by VehiclePartType; null for a type without one.
        std::array<engine::SceneObject*, kPartTypes> overlays{};
    };
    // Overlays listed by part type, as the views hold them; a shorter list leaves the rest null.
    static std::array<engine::SceneObject*, kPartTypes> Overlays(
        const std::vector<engine::Ref<engine::SceneObject>>& list);

    void Reset(const Widgets& widgets);
    // `view` owns the tweens; `dirtyValue` is taken within 0..100.
    void Load(engine::Component& view, const Widgets& widgets, const std::vector<VehiclePartIntegrity>& parts,
              int dirtyValue);

    // Counts `text` linearly from 0 to `end` over `duration` seconds after `delay`, writing each
    // whole value through `format`; owned by `view`'s object. None when there is no text.
    static engine::TweenHandle CountUp(engine::Component& view, engine::UIText* text, float end,
                                       float duration, float delay, std::function<std::string(int)> format);
    // Fills `bar` linearly from 0 to `end` over `duration` seconds after `delay`; owned by `view`'s object.
    static engine::TweenHandle FillBar(engine::Component& view, engine::Image* bar, float end, float duration,
                                       float delay);
    // "12%".
    static std::string Percent(int value) { return std::to_string(value) + "%"; }

private:
    std::vector<engine::TweenHandle> tweens_;
};
