#pragma once
// WheelModel: a road wheel — a rounded tyre, a five-spoke rim and a hub — built around the X
// axle so it can spin about its object's X. Meshes are shared per size; submesh 0 is rubber,
// submesh 1 the rim. A far mesh (tyre and a plain rim disc, same submeshes) stands in beyond
// kFarDistance where the quality allows it.

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"

class WheelModel {
public:
    WheelModel() = delete;

    static constexpr float kFarDistance = 14.0f;  // metres

    static std::shared_ptr<engine::Mesh> Mesh(float radius, float width);
    static std::shared_ptr<engine::Mesh> FarMesh(float radius, float width);
    // A wheel object under `parent` with the shared tyre and rim materials.
    static engine::SceneObject* Add(engine::SceneObject& parent, const char* name, const glm::vec3& position,
                                    float radius, float width);
};
