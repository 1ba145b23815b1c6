#pragma once
// VisualTemplates: registers every procedural model of the game as a world template —
//   Visual/Car/<VehicleType>   (Visual/Car/Sedan ...)
//   Visual/Person, Visual/Person/1..3
//   Visual/Garage, Visual/House/0..3, Visual/Bus, Visual/Ground
//   Visual/Prop/<name>, Visual/Tree/Round|Pine|Bush
// Registering again replaces the same builders, so it is safe on every scene load.

namespace engine {
class World;
}

class VisualTemplates {
public:
    VisualTemplates() = delete;
    static void RegisterAll(engine::World& world);
};
