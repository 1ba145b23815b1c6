#pragma once
// VisualShowcase: the scenery of the game scene until the town's real layout takes over —
// the garage on its forecourt with two cars, a person talking by them, trees, lamps and
// neighbouring houses along the street, the sun with the scene's light and fog settings, and
// the main camera ("MainCamera", tagged MainCamera) framing the garage front.
//
// Build registers the visual templates (VisualTemplates) and places everything under one
// root object, "VisualShowcase"; the camera, the sun and the environment are root objects of
// their own so game code finds them by name.

namespace engine {
class World;
}

class VisualShowcase {
public:
    VisualShowcase() = delete;
    static constexpr const char* kRootName = "VisualShowcase";
    static constexpr const char* kCameraName = "MainCamera";

    static void Build(engine::World& world);
};
