#pragma once
// FlyingIcons: a set of interface icons that share one parent and fly as a burst (the wallet's
// bills, the experience icons). It keeps each icon's current flight so a new burst replaces it,
// moves the shared parent, converts canvas points into the icons' anchored positions, and puts
// an icon back (hidden, reset) when it lands.

#include <cstddef>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Ref.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Image;
class SceneObject;
class UIRect;
class World;
}  // namespace engine

class FlyingIcons {
public:
    // `label` and `what` name the owner and the icons in log lines ("CashHandler", "a bill icon").
    FlyingIcons(std::string label, std::string what) : label_(std::move(label)), what_(std::move(what)) {}

    // Replaces the icons, ending the old ones' flights.
    void Set(const std::vector<engine::Image*>& icons);
    std::size_t Count() const { return icons_.size(); }
    const engine::Ref<engine::Image>& Icon(std::size_t index) const { return icons_[index]; }
    // The flight of icon `index`, replaced by the next burst.
    engine::SequenceHandle& Flight(std::size_t index) { return flights_[index]; }
    // Canvas centre of the first icon, where a burst starts by default.
    glm::vec2 FirstIconCenter() const;

    engine::SceneObject* Parent() const;
    void MoveParentTo(glm::vec2 canvasPoint);
    // A canvas point as an anchored position of an icon (anchored at its parent's centre).
    glm::vec2 ToLocal(glm::vec2 canvasPoint) const;
    // Stops icon `index`'s old flight and puts it, shown and opaque white, at the parent's centre;
    // null when it is gone or cannot fly (no UIRect, logged once).
    engine::UIRect* Prepare(std::size_t index);
    // Hides a landed icon and resets its local transform and position.
    static void Park(engine::Image& icon);
    // Tweens an icon's anchored position.
    static engine::TweenHandle Move(engine::World& world, engine::UIRect& icon, glm::vec2 anchoredEnd,
                                    float duration);

private:
    std::string label_;
    std::string what_;
    std::vector<engine::Ref<engine::Image>> icons_;
    std::vector<engine::SequenceHandle> flights_;
    bool reportedWithoutRect_ = false;
};
