#pragma once
// WorldLayout: the town as data — the tree of objects WorldBuilder places, read from
// assets/world/world.json.
//
// Each object names a template to instantiate (or none for an empty group), a local pose
// (position and heading in degrees about +Y, relative to its parent), and what the builder
// adds to it: static solids (colliders that are also navigation obstacles), walkable floors,
// a trigger volume, a region, a marker for the places game code looks up, and children.
// Reading never stops at the first problem: an unknown member or a value of the wrong shape
// is logged with the file and its JSON path ("world.json: /objects/2/children/0/position")
// and skipped, so one typo costs one value, not the whole world. Only text that is not JSON
// (text nested deeper than engine::kMaxJsonDepth counts as such, so that the tree of children
// the reader and the builder walk stays shallow), or a file without an "objects" array, fails
// the load.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

// A box in an object's local space.
struct WorldBox {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
};

// A walkable horizontal surface: its top is at center.y; the collider slab hangs below it.
struct WorldFloor {
    glm::vec3 center{0.0f};
    glm::vec2 size{1.0f};
    float thickness = 0.5f;
};

// A collider put on a named child of the object's template (a door, a shutter). It blocks
// bodies but not the navigation mesh, since such parts open and close at run time.
struct WorldPartSolid {
    std::string child;
    WorldBox box;
};

struct WorldNode {
    std::string name;
    std::string templateName;  // empty: an empty object
    glm::vec3 position{0.0f};
    float heading = 0.0f;
    std::string tag;
    bool active = true;
    std::vector<WorldBox> solids;
    std::vector<WorldFloor> floors;
    std::optional<WorldBox> trigger;
    std::vector<WorldPartSolid> partSolids;
    std::vector<std::string> hiddenParts;  // template children hidden after instancing
    std::string marker;                    // one of WorldLayout::MarkerNames(), or empty
    std::string region;                    // a region name (Regions) for triggers, stops, map points
    std::string label;                     // display name of a meeting point or a bus stop
    glm::vec3 size{0.0f};                  // footprint box of a bay or a seller spot
    float mass = 0.0f;                     // kg, of a breakable prop's body (0: the builder's default)
    std::vector<WorldNode> children;
    std::string where;  // file and path with the name ("world.json: /objects/2 'Garage'"), for log lines
};

// The camera's view at scene start.
struct WorldView {
    glm::vec3 position{0.0f, 2.0f, -5.0f};
    glm::vec3 lookAt{0.0f, 1.0f, 0.0f};
    float fieldOfView = 60.0f;
};

class WorldLayout {
public:
    static constexpr const char* kLabel = "WorldLayout";

    // Reads a file; false (logged) when it cannot be read or parsed.
    bool LoadFile(const std::string& path);
    // Reads JSON text; `source` names it in log lines.
    bool Parse(std::string_view text, std::string_view source);

    const std::vector<WorldNode>& Objects() const { return objects_; }
    const WorldView& Camera() const { return camera_; }
    const glm::vec3& SunDirection() const { return sunDirection_; }
    // Problems logged while reading (unknown members, bad values).
    int ProblemCount() const { return problems_; }

    // Every template named anywhere in the tree, once each, in first-use order.
    std::vector<std::string> TemplateNames() const;
    // The marker kinds the builder knows.
    static const std::vector<std::string>& MarkerNames();
    // The default place of the whole file: world/world.json in the game's assets folder (GameAssets).
    static std::string DefaultPath();

private:
    std::vector<WorldNode> objects_;
    WorldView camera_;
    glm::vec3 sunDirection_{-0.32f, -0.78f, -0.54f};
    int problems_ = 0;
};
