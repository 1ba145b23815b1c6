#pragma once
// MeshBatch: marks an object whose mesh renderers (its own and its children's) the scene
// renderer may draw merged — one draw per distinct material look instead of one per part.
//
// The renderer keeps, per batch, the parts' meshes baked into the batch object's space and
// grouped by what their materials look like (colour, glow, gloss, shading, texture, sides);
// batches whose parts agree in meshes, places and grouping (cars of one type) share the
// merged geometry, each with its own group colours. Nothing about the parts is cached blindly: every frame
// it compares a fingerprint of the parts (which renderers are drawn, their meshes and
// versions, slots, places relative to the batch object, layers, shadow casting and material
// looks) with the one the merged meshes were built from. While it differs the parts are drawn
// one by one as before, and once it has held still for a few frames the merged meshes are
// rebuilt, so a door swinging, a wheel turning or a panel repainted draws correctly at once,
// and a car that stands still costs a handful of draws. See-through parts, and a batch
// holding (or inside) the outlined object, are always drawn part by part. A batch inside
// another draws its own parts; a disabled one keeps its parts out of the outer batch, drawn one
// by one (for parts that move all the time). Parts with far meshes (MeshRenderer) give the batch
// a merged far look too, drawn where the quality allows far meshes beyond the parts' far distance.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer;
class SceneObject;

class MeshBatch : public Cloneable<MeshBatch> {
public:
    std::string_view TypeName() const override { return "MeshBatch"; }
};

// The merged meshes of batches, kept between frames by the scene renderer.
class MeshBatchCache {
public:
    // Frames a batch's parts must stay unchanged before they are merged again.
    static constexpr int kSettleFrames = 8;

    struct Group {
        int submesh = 0;  // of Merged::mesh
        std::shared_ptr<Material> material;
        bool castShadows = false;
        int layer = 0;
    };
    struct Merged {
        std::shared_ptr<Mesh> mesh;  // in the batch object's space
        // The parts' far meshes merged the same way (a part without one gives its own mesh),
        // with the same submeshes; null when no part has one. It stands in beyond the nearest
        // of the parts' far distances.
        std::shared_ptr<Mesh> farMesh;
        float farDistance = 0.0f;
        std::vector<Group> groups;
        // The renderers the merged mesh stands for (drawn through it, not on their own).
        std::vector<const MeshRenderer*> members;
    };

    // The merged meshes of `batch` for this frame, or null when its parts are to be drawn one
    // by one. `frame` counts the caller's frames.
    const Merged* Update(const MeshBatch& batch, std::uint64_t frame);
    // Forgets batches not updated since `frame`.
    void Prune(std::uint64_t frame);
    // True when merging changes nothing for a material: opaque ones only.
    static bool CanMerge(const Material& material);

private:
    struct State {
        std::uint64_t signature = 0;
        std::uint64_t changedFrame = 0;
        std::uint64_t seenFrame = 0;
        std::uint64_t builtSignature = 0;
        bool built = false;
        Merged merged;
    };
    struct Part {
        const MeshRenderer* renderer = nullptr;
        glm::mat4 local{1.0f};  // the part's place in the batch object's space
    };
    void Build(const SceneObject& root, const std::vector<Part>& parts, Merged& merged);
    // The merged mesh kept for `geometry`, made from the given triangles when there is none.
    std::shared_ptr<Mesh> Shared(std::uint64_t geometry, const std::string& name,
                                 std::vector<Vertex> vertices,
                                 std::vector<std::vector<std::uint32_t>> indices);

    std::unordered_map<const MeshBatch*, State> states_;
    std::unordered_map<std::uint64_t, std::weak_ptr<Mesh>> shared_;  // merged geometry by its parts
};

}  // namespace engine
