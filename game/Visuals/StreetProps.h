#pragma once
// StreetProps: the small things that make a street — lamp posts, benches, bins, hydrants,
// traffic cones, road signs, a picket fence, a bus shelter with see-through panes, a desk and a
// desktop computer — and the trees and bushes along it.
//
// Each is a template "Visual/Prop/<Name>" or "Visual/Tree/<Name>", standing on y = 0 and
// facing +Z. Trees are flat-shaded, faceted crowns in three greens.

#include <span>
#include <string_view>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

class StreetProps {
public:
    StreetProps() = delete;

    // The layer of the tree crowns: static shapes only cameras heed, nothing collides with them.
    static constexpr int kLayer_cameraObstacle = 11;

    // "StreetLamp", "Bench", "Bin", "Hydrant", "TrafficCone", "RoadSign", "Fence", "BusStop", "Desk",
    // "Computer".
    static std::span<const std::string_view> PropNames();
    // "Round", "Pine", "Bush".
    static std::span<const std::string_view> TreeNames();
    static void BuildProp(engine::SceneObject& root, std::string_view name);
    static void BuildTree(engine::SceneObject& root, std::string_view name);
    static void RegisterTemplates(engine::World& world);
};
