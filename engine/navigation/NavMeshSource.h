#pragma once
// NavMeshSource: marks an object's geometry for the navigation mesh build.
//
// A source holds one shape in its object's local space: a triangle list, a box or a plane,
// as walkable floor or as an obstacle that only blocks. NavigationSystem::BuildFromScene
// collects the sources of shown objects (enabled ones only), transformed by their objects'
// current world matrices. Moving a source later changes nothing until the next build.

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/navigation/NavMeshGeometry.h"
#include "engine/scene/Component.h"

namespace engine {

class NavMeshSource : public Cloneable<NavMeshSource> {
public:
    enum class Shape { Triangles, Box, Plane };

    NavMeshSource() = default;
    // Local triangles: three indices per triangle into `vertices`.
    NavMeshSource(std::vector<glm::vec3> vertices, std::vector<int> indices,
                  NavArea area = NavArea::Walkable);
    static NavMeshSource Box(const glm::vec3& center, const glm::vec3& size, NavArea area);
    static NavMeshSource Plane(const glm::vec3& center, const glm::vec2& size,
                               NavArea area = NavArea::Walkable);

    void SetTriangles(std::vector<glm::vec3> vertices, std::vector<int> indices);
    void SetBox(const glm::vec3& center, const glm::vec3& size);
    void SetPlane(const glm::vec3& center, const glm::vec2& size);
    Shape GetShape() const { return shape_; }
    NavArea Area() const { return area_; }
    void SetArea(NavArea area) { area_ = area; }
    bool IsWalkable() const { return area_ == NavArea::Walkable; }

    // Adds this source's shape, in world space, to `geometry`.
    void CollectInto(NavMeshGeometry& geometry) const;

    std::string_view TypeName() const override { return "NavMeshSource"; }

private:
    Shape shape_ = Shape::Triangles;
    NavArea area_ = NavArea::Walkable;
    std::vector<glm::vec3> vertices_;
    std::vector<int> indices_;
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

}  // namespace engine
