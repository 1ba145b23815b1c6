#pragma once
// MeshBuilder: assembles low-poly meshes from primitives — flat faces, boxes with chamfered
// edges, bevelled extrusions of a side profile, cylinders, cones, spheres and capsules.
//
// Everything added goes through the current transform (a stack, so a part can be built in its
// own frame) and takes the current vertex colour. Flat faces get planar texture coordinates in
// metres, so a material's texture tiling means "repeats per metre". Transforms must not mirror
// (negative determinant): faces would turn inside out. The result is one Mesh; NextSubmesh
// starts the triangles of the next material slot.
//
// A coarse builder makes the cheap look of the same build for far away (MeshRenderer's far
// mesh): the same outline and submeshes in fewer triangles — chamfers and bevels left off,
// cylinders, cones and spheres with half the segments around (at least six, never more than
// asked); capsules (people) as they are.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshBuilder {
public:
    MeshBuilder();

    MeshBuilder& SetColor(const Color& color);
    const Color& CurrentColor() const { return color_; }
    void PushTransform(const glm::mat4& transform);
    void PopTransform();
    // Triangles added from now on belong to the next submesh.
    void NextSubmesh();
    void SetCoarse(bool coarse) { coarse_ = coarse; }
    bool Coarse() const { return coarse_; }
    // The segments a coarse builder gives a round shape asked for with `segments`.
    static int CoarseSegments(int segments);

    // A flat convex polygon; `inside` is any point behind it, which decides which way it faces.
    void AddConvexFace(std::vector<glm::vec3> points, const glm::vec3& inside);
    // A flat quad wound a-b-c-d, facing where cross(b - a, c - a) points.
    void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);

    void AddBox(const glm::vec3& center, const glm::vec3& size);
    // A box whose twelve edges are cut at 45 degrees by `bevel` metres (clamped to fit).
    void AddChamferBox(const glm::vec3& center, const glm::vec3& size, float bevel);
    // A convex side profile (points in the Z-Y plane, z then y) extruded along X from xMin to
    // xMax, its two outer rims chamfered by `bevel`.
    void AddExtrusion(const std::vector<glm::vec2>& profile, float xMin, float xMax, float bevel);
    // A cylinder around `axis` through `center`; `bevel` rounds the rims off, `smooth` shades
    // the round side smoothly instead of facet by facet.
    void AddCylinder(const glm::vec3& center, const glm::vec3& axis, float radius, float length, int segments,
                     float bevel = 0.0f, bool smooth = true);
    // A cone standing on `baseCenter`, its tip `height` above (along +Y).
    void AddCone(const glm::vec3& baseCenter, float radius, float height, int segments);
    void AddSphere(const glm::vec3& center, const glm::vec3& radii, int segments, int rings, bool smooth);
    // A capsule along +Y, `height` from end to end.
    void AddCapsule(const glm::vec3& center, float radius, float height, int segments, int rings);
    // An upward-facing rectangle in the X-Z plane.
    void AddGroundQuad(const glm::vec3& center, const glm::vec2& size);

    bool IsEmpty() const { return vertices_.empty(); }
    // A convex polygon with every edge moved inwards by `distance`.
    static std::vector<glm::vec2> InsetPolygon(const std::vector<glm::vec2>& polygon, float distance);
    std::shared_ptr<Mesh> Build(std::string name) const;

private:
    std::uint32_t Emit(const glm::vec3& localPosition, const glm::vec3& localNormal, const glm::vec2& uv);
    void EmitFlat(const std::vector<glm::vec3>& localPoints);
    void Index(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // A ring of `segments` points of radius r around the axis, offset `along` it.
    struct Frame {
        glm::vec3 center;
        glm::vec3 axis;
        glm::vec3 u;
        glm::vec3 v;
    };
    static Frame MakeFrame(const glm::vec3& center, const glm::vec3& axis);

    Color color_;
    bool coarse_ = false;
    std::vector<glm::mat4> transforms_;
    std::vector<Vertex> vertices_;
    std::vector<std::vector<std::uint32_t>> submeshes_;
};

}  // namespace engine
