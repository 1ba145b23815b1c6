#pragma once
// CarModel: the procedural low-poly car of each vehicle type.
//
// A car is its root object (the template root, at ground level, facing +Z) with:
//   Body, Cabin        the painted shell (one "Paint" material between them)
//   Windows, Trim, Lights
//   BodyParts/<part>   the twelve repairable panels, named after VehiclePartType
//                      (FrontBumper ... RearRightDoor), each with its own "Paint" material
//                      so one panel can be repainted or swapped alone; doors pivot on their
//                      front edge, the bonnet on its rear edge
//   Wheels/Wheel_FL, Wheel_FR, Wheel_RL, Wheel_RR   spinning about their X axis
// plus the type's extras (spoiler, roof rack, spare wheel, pickup bed). Shapes come from
// CarShape; meshes are built once per type and shared. The shell, trim, lights and panels have
// far meshes (the same build, coarse) standing in beyond kFarDistance where the quality allows.

#include <string>
#include <string_view>

#include "General/Enums.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class World;
}

class CarModel {
public:
    CarModel() = delete;

    static constexpr float kFarDistance = 20.0f;  // metres

    // "Visual/Car/Sedan" ...
    static std::string TemplateName(VehicleType type);
    static void Build(engine::SceneObject& root, VehicleType type);
    // One template per vehicle type.
    static void RegisterTemplates(engine::World& world);
    // The object of a body part under a car root, or null.
    static engine::SceneObject* FindPart(const engine::SceneObject& car, VehiclePartType part);
};
