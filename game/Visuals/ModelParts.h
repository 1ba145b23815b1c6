#pragma once
// ModelParts: the small steps every procedural model repeats — a child object that draws a
// mesh with a material, an empty pivot, and meshes built once per key and then shared by every
// copy of a model (twenty parked sedans upload one set of meshes).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/scene/SceneObject.h"

class ModelParts {
public:
    ModelParts() = delete;

    // A child of `parent` at a local position and Euler rotation (degrees) drawing `mesh`.
    static engine::SceneObject* Add(engine::SceneObject& parent, std::string name,
                                    std::shared_ptr<engine::Mesh> mesh,
                                    std::shared_ptr<engine::Material> material,
                                    const glm::vec3& position = {}, const glm::vec3& euler = {});
    // A child with a mesh of several submeshes, one material each.
    static engine::SceneObject* AddMulti(engine::SceneObject& parent, std::string name,
                                         std::shared_ptr<engine::Mesh> mesh,
                                         std::vector<std::shared_ptr<engine::Material>> materials,
                                         const glm::vec3& position = {});
    static engine::SceneObject* AddEmpty(engine::SceneObject& parent, std::string name,
                                         const glm::vec3& position = {}, const glm::vec3& euler = {});
    // The mesh made by `build` the first time `key` is asked for, shared afterwards.
    static std::shared_ptr<engine::Mesh> Cached(const std::string& key,
                                                const std::function<void(engine::MeshBuilder&)>& build);
};
