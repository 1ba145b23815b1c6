/*
 * Keeps one shape in local coordinates and turns it into world-space triangles on request. The
 * setters replace the shape but leave the area alone; CollectInto builds the triangles anew on
 * each call, so it picks up the latest shape, area and transform.
 */
#include "engine/navigation/NavMeshSource.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

NavMeshSource::NavMeshSource(std::vector<glm::vec3> vertices, std::vector<int> indices, NavArea area)
    : area_(area), vertices_(std::move(vertices)), indices_(std::move(indices)) {}

NavMeshSource NavMeshSource::Box(const glm::vec3& center, const glm::vec3& size, NavArea area) {
    NavMeshSource source;
    source.SetBox(center, size);
    source.area_ = area;
    return source;
}

NavMeshSource NavMeshSource::Plane(const glm::vec3& center, const glm::vec2& size, NavArea area) {
    NavMeshSource source;
    source.SetPlane(center, size);
    source.area_ = area;
    return source;
}

void NavMeshSource::SetTriangles(std::vector<glm::vec3> vertices, std::vector<int> indices) {
    shape_ = Shape::Triangles;
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
}

void NavMeshSource::SetBox(const glm::vec3& center, const glm::vec3& size) {
    shape_ = Shape::Box;
    center_ = center;
    size_ = size;
}

void NavMeshSource::SetPlane(const glm::vec3& center, const glm::vec2& size) {
    shape_ = Shape::Plane;
    center_ = center;
    // The depth goes into z, and CollectInto takes x and z back out for AddPlane.
    size_ = glm::vec3(size.x, 0.0f, size.y);
}

// Works in two passes: the shape is first built as local triangles, then added to the target
// through the world matrix. That way boxes and planes can be scaled and sheared like a mesh, and
// the source arrives as one run, which matters for obstacles because they are filled per run.
void NavMeshSource::CollectInto(NavMeshGeometry& geometry) const {
    NavMeshGeometry local;
    switch (shape_) {
        case Shape::Triangles:
            local.AddTriangles(vertices_, indices_, area_);
            break;
        case Shape::Box:
            local.AddBox(center_, size_, area_);
            break;
        case Shape::Plane:
            local.AddPlane(center_, glm::vec2(size_.x, size_.z), area_);
            break;
    }
    // Scale, rotation and position of the whole parent chain apply.
    geometry.AddTriangles(local.Vertices(), local.Indices(), area_, GetTransform().LocalToWorldMatrix());
}

}  // namespace engine
