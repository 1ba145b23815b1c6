#pragma once
// MeshRenderer: draws a mesh at its object's transform, one material per submesh slot; slots
// beyond the submeshes draw the last submesh again with their material (an overlay).
//
// Slots hold shared materials. GetMaterial(slot) gives the renderer its own instance of the
// slot's material on first use ("<name> (Instance)") and from then on returns that instance,
// so a repaint of one car door does not repaint every door in the street; GetSharedMaterial
// reads the slot as it is. A clone shares its original's materials until it asks for its own
// instance. A slot without a material is drawn with the renderer's neutral default.
//
// A far mesh is a cheaper look of the same thing, with the same submesh slots: at qualities
// that allow it the renderer draws it instead once the mesh lies farther from the camera than
// the far distance, and casts the shadow with it at any distance (so the shadow map does not
// change as the camera walks).

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer : public Cloneable<MeshRenderer> {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);
    MeshRenderer(const MeshRenderer& other);

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    int MaterialCount() const { return static_cast<int>(materials_.size()); }
    // The slot's material as shared; null for an empty slot or one out of range.
    std::shared_ptr<Material> GetSharedMaterial(int slot = 0) const;
    // Puts a shared material in a slot (growing the list); the slot's own instance is dropped.
    void SetSharedMaterial(std::shared_ptr<Material> material, int slot = 0);
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Drops the last slot; the other slots keep their materials and own instances.
    void RemoveLastMaterial();
    // This renderer's own instance of the slot's material (made on first use); null when the
    // slot is empty or out of range.
    Material* GetMaterial(int slot = 0);

    // The far mesh and the distance in metres from which it stands in; null for none.
    void SetFarMesh(std::shared_ptr<Mesh> mesh, float distance);
    const std::shared_ptr<Mesh>& FarMesh() const { return farMesh_; }
    float FarDistance() const { return farDistance_; }

    bool castShadows = true;

    std::string_view TypeName() const override { return "MeshRenderer"; }

private:
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Mesh> farMesh_;
    float farDistance_ = 0.0f;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> ownsInstance_;
};

}  // namespace engine
