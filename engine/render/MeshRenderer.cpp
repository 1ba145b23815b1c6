/*
 * Keeps two parallel lists in step: the slot materials, and a flag per slot telling whether this
 * renderer made its own instance of that material. The setters store a shared material and clear
 * the flag, GetMaterial swaps in an instance and sets it, and copying a renderer clears the flags
 * so that the copy's first GetMaterial instantiates again.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)) {
    SetSharedMaterial(std::move(material));
}

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Cloneable<MeshRenderer>(other),
      castShadows(other.castShadows),
      mesh_(other.mesh_),
      farMesh_(other.farMesh_),
      farDistance_(other.farDistance_),
      materials_(other.materials_),
      ownsInstance_(other.materials_.size(), false) {}

void MeshRenderer::SetFarMesh(std::shared_ptr<Mesh> mesh, float distance) {
    farMesh_ = std::move(mesh);
    farDistance_ = std::max(distance, 0.0f);
}

std::shared_ptr<Material> MeshRenderer::GetSharedMaterial(int slot) const {
    if (slot < 0 || slot >= MaterialCount()) return nullptr;
    return materials_[static_cast<std::size_t>(slot)];
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material, int slot) {
    if (slot < 0) return;
    auto index = static_cast<std::size_t>(slot);
    if (index >= materials_.size()) {
        // Both lists grow together, so one index serves both. Setting slot 2 on an empty list
        // makes three slots, with 0 and 1 left null.
        materials_.resize(index + 1);
        ownsInstance_.resize(index + 1, false);
    }
    materials_[index] = std::move(material);
    ownsInstance_[index] = false;
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownsInstance_.assign(materials_.size(), false);
}

void MeshRenderer::RemoveLastMaterial() {
    if (materials_.empty()) return;
    materials_.pop_back();
    ownsInstance_.pop_back();
}

Material* MeshRenderer::GetMaterial(int slot) {
    if (slot < 0 || slot >= MaterialCount()) return nullptr;
    auto index = static_cast<std::size_t>(slot);
    if (materials_[index] == nullptr) return nullptr;
    if (!ownsInstance_[index]) {
        // The instance takes the shared material's place in the slot, so GetSharedMaterial returns
        // the instance too from now on.
        materials_[index] = materials_[index]->Instantiate();
        ownsInstance_[index] = true;
    }
    return materials_[index].get();
}

}  // namespace engine
