#pragma once
// VehicleTemplates: the world templates of the catalogue's cars, "Vehicle/Parked/<index>" and
// "Vehicle/Drivable/<index>", one pair per entry that can be placed.
//
// Each builds the procedural model of the entry's body style and fits it out: the damageable
// panels (VehiclePart, reported on by the physics through VehiclePartMarker), the condition with
// its paint, damage, dirt and glass materials and the paint palette, the boundary box, the
// shadow, the buyers' stand points, the ownership badge and the mini-map marker. The parked car
// moves with a kinematic body (so region and bay triggers see it); the drivable one carries the
// vehicle-physics controller, which accepts control only while the player drives. The car is
// given its catalogue index as it is built, so it knows its entry before anything else runs —
// whoever places it and whenever they set the rest.

#include <string>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

class VehicleTemplates {
public:
    static constexpr int kStandPoints = 4;

    // Registers (again) the templates of every entry of the world's catalogue.
    static void Register(engine::World& world);
    // Registers them when the first one is missing.
    static void EnsureRegistered(engine::World& world);
    static void Build(engine::SceneObject& root, int vehicleRegistryIndex, bool drivable);
};
