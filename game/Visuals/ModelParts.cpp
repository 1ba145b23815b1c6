/*
 * Hangs child objects under a parent and hands out shared meshes, so a model can be put together
 * as a small tree of parts. Add and AddMulti both go through AddEmpty, which creates the child in
 * the parent's world, and then attach a renderer to it. Cached keeps finished meshes in a static
 * map for the life of the program.
 */
#include "Visuals/ModelParts.h"

#include <map>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

engine::SceneObject* ModelParts::Add(engine::SceneObject& parent, std::string name,
                                     std::shared_ptr<engine::Mesh> mesh,
                                     std::shared_ptr<engine::Material> material, const glm::vec3& position,
                                     const glm::vec3& euler) {
    engine::SceneObject* object = AddEmpty(parent, std::move(name), position, euler);
    object->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return object;
}

engine::SceneObject* ModelParts::AddMulti(engine::SceneObject& parent, std::string name,
                                          std::shared_ptr<engine::Mesh> mesh,
                                          std::vector<std::shared_ptr<engine::Material>> materials,
                                          const glm::vec3& position) {
    engine::SceneObject* object = AddEmpty(parent, std::move(name), position);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(std::move(mesh));
    // The list follows submesh order: the first material goes with the first submesh.
    renderer->SetSharedMaterials(std::move(materials));
    return object;
}

engine::SceneObject* ModelParts::AddEmpty(engine::SceneObject& parent, std::string name,
                                          const glm::vec3& position, const glm::vec3& euler) {
    engine::SceneObject* object = parent.GetWorld()->CreateObject(std::move(name), &parent);
    // The layer is read from the parent now, so it has to be right before parts are added.
    object->SetLayer(parent.Layer());
    object->GetTransform().SetLocalPosition(position);
    object->GetTransform().SetLocalEulerAngles(euler);
    return object;
}

std::shared_ptr<engine::Mesh> ModelParts::Cached(const std::string& key,
                                                 const std::function<void(engine::MeshBuilder&)>& build) {
    static std::map<std::string, std::shared_ptr<engine::Mesh>, std::less<>> meshes;
    // A new key gets an empty slot here. The key alone decides, so a second build under a used key
    // is never run and its caller gets the first mesh.
    auto& slot = meshes[key];
    if (slot == nullptr) {
        engine::MeshBuilder builder;
        build(builder);
        slot = builder.Build(key);
    }
    return slot;
}
