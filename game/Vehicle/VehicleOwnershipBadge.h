#pragma once
// VehicleOwnershipBadge: the floating label over one of the player's cars. In the garage it
// says whether the car is on sale; elsewhere it tells the player what to do with the car
// (take it to the garage, or talk to the repair manager when it is damaged in the shop). It
// always turns to face the main camera.
//
// Build makes the badge as a world-space canvas of kCanvasSize pixels at kWorldUnitsPerPixel
// metres each (2.4 m by 1 m), its three badges stretched over it, each a card with its texts.

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AimConstraint;
class SceneObject;
class UIText;
class World;
}  // namespace engine
class Vehicle;

class VehicleOwnershipBadge : public engine::Component {
public:
    static constexpr const char* kPurchased = "Purchased";
    static constexpr const char* kRepaired = "Repaired";
    static constexpr const char* kDamaged = "Damaged";
    static constexpr const char* kTakeToGarage = "Take your vehicle to Garage";
    static constexpr const char* kTalkToRepairManager = "Talk to Repair Manager";
    static constexpr const char* kForSale = "For Sale";
    static constexpr const char* kNotForSale = "Not For Sale";
    static constexpr glm::vec2 kCanvasSize{600.0f, 250.0f};
    static constexpr float kWorldUnitsPerPixel = 0.004f;

    // The badge object "OwnershipBadge" under `parent` at `localPosition`, hidden.
    static VehicleOwnershipBadge* Build(engine::World& world, engine::SceneObject& parent,
                                        const glm::vec3& localPosition);

    engine::Ref<engine::SceneObject> _badge_purchased;
    engine::Ref<engine::SceneObject> _badge_forSale;
    engine::Ref<engine::SceneObject> _badge_notForSale;
    engine::Ref<engine::UIText> _txt_purchasedTitle;
    engine::Ref<engine::UIText> _txt_purchasedDetail;
    std::vector<engine::Ref<engine::UIText>> _txt_vehicleNames;
    engine::Ref<engine::AimConstraint> _aimConstraint;

    void ShowOwnershipBadge(const Vehicle& vehicle);
    void HideOwnershipBadge();

    // Which of the three badges shows, or null when hidden.
    engine::SceneObject* ShownBadge() const;
    std::string Title() const;
    std::string Detail() const;

    std::string_view TypeName() const override { return "VehicleOwnershipBadge"; }
};
