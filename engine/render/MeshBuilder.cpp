/*
 * Turns primitive shapes into vertex and index arrays and hands them out as a Mesh. A shape works
 * out its corners in local coordinates; flat faces mostly pass through AddConvexFace, which finds
 * the outward side, and then EmitFlat, while smooth surfaces call Emit and Index themselves. Emit
 * applies the transform on top of the stack and the current colour, so both must be set before a
 * shape is added. Triangles land in the newest submesh, and all submeshes index one shared vertex
 * array. The solid shapes wind their triangles counter-clockwise seen from outside.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Texture coordinates of a flat face: the position projected on the plane the normal is
// closest to facing.
glm::vec2 PlanarUv(const glm::vec3& p, const glm::vec3& n) {
    glm::vec3 a = glm::abs(n);
    // On a tie x wins over y and z, and y over z, so a normal leaning equally to x and y is
    // projected along x. A floor with normal (0, 1, 0) gets (x, z).
    if (a.x >= a.y && a.x >= a.z) return {p.z, p.y};
    if (a.y >= a.z) return {p.x, p.z};
    return {p.x, p.y};
}

}  // namespace

// Moves each corner inwards so that both edges meeting there shift by `distance`. The inner side
// of an edge is the one facing the average of the corners, so the winding may run either way, but
// the polygon should be convex. Fewer than three points come back unchanged.
std::vector<glm::vec2> MeshBuilder::InsetPolygon(const std::vector<glm::vec2>& polygon, float distance) {
    std::size_t n = polygon.size();
    if (n < 3) return polygon;
    glm::vec2 centroid(0.0f);
    for (const auto& p : polygon) centroid += p;
    centroid /= static_cast<float>(n);
    std::vector<glm::vec2> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2& prev = polygon[(i + n - 1) % n];
        const glm::vec2& here = polygon[i];
        const glm::vec2& next = polygon[(i + 1) % n];
        auto inward = [&](glm::vec2 from, glm::vec2 to) {
            // An edge of no length has no direction; its zero normal leaves the corner to be moved
            // by the other edge alone.
            if (glm::length(to - from) < 1e-6f) return glm::vec2(0.0f);
            glm::vec2 d = glm::normalize(to - from);
            glm::vec2 normal(-d.y, d.x);
            glm::vec2 mid = (from + to) * 0.5f;
            return glm::dot(centroid - mid, normal) >= 0.0f ? normal : -normal;
        };
        glm::vec2 n1 = inward(prev, here);
        glm::vec2 n2 = inward(here, next);
        float denominator = 1.0f + glm::dot(n1, n2);
        // Dividing by 1 + dot(n1, n2) gives the diagonal step its right length: at a square corner
        // with normals (1, 0) and (0, 1) the dot is 0 and a distance of 0.1 moves the corner by
        // (0.1, 0.1). Where the edges fold back on each other the normals cancel and the divisor
        // nears zero, so the corner follows n1 instead.
        out[i] = denominator > 1e-4f ? here + (n1 + n2) * (distance / denominator) : here + n1 * distance;
    }
    return out;
}

// The identity at the bottom of the stack and the first, empty submesh must exist from the start,
// because Emit and Index take back() without checking.
MeshBuilder::MeshBuilder() : transforms_{glm::mat4(1.0f)}, submeshes_(1) {}

// Halves the count but stops at 6, and never raises it: 24 becomes 12, 8 becomes 6 and 5 stays 5.
int MeshBuilder::CoarseSegments(int segments) { return std::min(segments, std::max(6, segments / 2)); }

// The colour is written into vertices as they are emitted, so a change affects later shapes and
// leaves earlier ones as they were.
MeshBuilder& MeshBuilder::SetColor(const Color& color) {
    color_ = color;
    return *this;
}

// The new transform is applied to points before the ones already stacked: after pushing a move and
// then a scale, a shape is scaled first and moved second.
void MeshBuilder::PushTransform(const glm::mat4& transform) {
    transforms_.push_back(transforms_.back() * transform);
}

// The bottom identity is kept, so a surplus pop does nothing.
void MeshBuilder::PopTransform() {
    if (transforms_.size() > 1) transforms_.pop_back();
}

// Later triangles go into the new submesh. The vertex array carries on, so indices keep counting
// from the start of the whole mesh.
void MeshBuilder::NextSubmesh() { submeshes_.emplace_back(); }

std::uint32_t MeshBuilder::Emit(const glm::vec3& localPosition, const glm::vec3& localNormal,
                                const glm::vec2& uv) {
    const glm::mat4& m = transforms_.back();
    Vertex v;
    v.position = glm::vec3(m * glm::vec4(localPosition, 1.0f));
    // The inverse transpose keeps normals at right angles to the surface under uneven scaling,
    // where the plain matrix would tilt them.
    glm::vec3 n = glm::transpose(glm::inverse(glm::mat3(m))) * localNormal;
    float length = glm::length(n);
    v.normal = length > 1e-8f ? n / length : glm::vec3(0, 1, 0);
    v.color = color_.ToVec4();
    // A NaN in uv.x is the callers' mark for "project it". The projection uses the transformed
    // position, so the texture keeps its density when a shape is scaled instead of stretching with
    // it.
    v.uv = std::isnan(uv.x) ? PlanarUv(v.position, v.normal) : uv;
    vertices_.push_back(v);
    return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void MeshBuilder::Index(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    submeshes_.back().insert(submeshes_.back().end(), {a, b, c});
}

// Emits one flat polygon in the order given, which must run counter-clockwise seen from the
// visible side, since the normal follows from it. The face gets vertices of its own, so its edges
// stay sharp against its neighbours.
void MeshBuilder::EmitFlat(const std::vector<glm::vec3>& points) {
    if (points.size() < 3) return;
    glm::vec3 normal(0.0f);
    // Newell's method: robust for any planar polygon, whatever its first corner looks like.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec3& p = points[i];
        const glm::vec3& q = points[(i + 1) % points.size()];
        normal += glm::vec3((p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x), (p.x - q.x) * (p.y + q.y));
    }
    // The sum's length is twice the polygon's area, so a face that has collapsed to a line or
    // point is dropped before normalizing would divide by zero.
    if (glm::length(normal) < 1e-10f) return;
    normal = glm::normalize(normal);
    const glm::vec2 planar(std::nanf(""));
    std::uint32_t first = Emit(points[0], normal, planar);
    for (std::size_t i = 1; i < points.size(); ++i) Emit(points[i], normal, planar);
    // Fans out from the first corner, which suits convex polygons: five points give (0,1,2),
    // (0,2,3) and (0,3,4). It relies on the corners having been emitted one after another, with
    // consecutive indices.
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i) Index(first, first + i, first + i + 1);
}

// Accepts the corners in any order, which lets the shapes list them as is handy. `inside` can be
// any point behind the face; it should not lie in the face's plane, or it could not tell the two
// sides apart. The points are taken by value because they are sorted here.
void MeshBuilder::AddConvexFace(std::vector<glm::vec3> points, const glm::vec3& inside) {
    if (points.size() < 3) return;
    glm::vec3 centroid(0.0f);
    for (const auto& p : points) centroid += p;
    centroid /= static_cast<float>(points.size());
    // The plane's normal from the two points that span it best, turned away from `inside`.
    glm::vec3 normal(0.0f);
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            glm::vec3 c = glm::cross(points[i] - centroid, points[j] - centroid);
            if (glm::length(c) > glm::length(normal)) normal = c;
        }
    }
    if (glm::length(normal) < 1e-12f) return;
    normal = glm::normalize(normal);
    // centroid - inside points out of the solid, so a normal that disagrees with it is flipped.
    if (glm::dot(normal, centroid - inside) < 0.0f) normal = -normal;
    glm::vec3 u = glm::normalize(points[0] - centroid);
    glm::vec3 v = glm::cross(normal, u);
    // u and v span the face with u x v along the normal, so rising angles run counter-clockwise
    // seen from outside, the order EmitFlat needs.
    std::sort(points.begin(), points.end(), [&](const glm::vec3& a, const glm::vec3& b) {
        return std::atan2(glm::dot(a - centroid, v), glm::dot(a - centroid, u)) <
               std::atan2(glm::dot(b - centroid, v), glm::dot(b - centroid, u));
    });
    EmitFlat(points);
}

// Unlike AddConvexFace, the corner order is kept and decides which side is the front; AddTriangle
// does the same.
void MeshBuilder::AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
    EmitFlat({a, b, c, d});
}

void MeshBuilder::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    EmitFlat({a, b, c});
}

void MeshBuilder::AddBox(const glm::vec3& center, const glm::vec3& size) {
    AddChamferBox(center, size, 0.0f);
}

void MeshBuilder::AddChamferBox(const glm::vec3& center, const glm::vec3& size, float bevel) {
    if (coarse_) bevel = 0.0f;
    glm::vec3 h = glm::abs(size) * 0.5f;
    // The bevel stays below the smallest half size so that the faces keep some area: a box of 2 x
    // 1 x 0.4 allows at most 0.2 * 0.95 = 0.19.
    float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.95f);
    if (b <= 1e-5f) {
        for (int axis = 0; axis < 3; ++axis) {
            for (float s : {-1.0f, 1.0f}) {
                std::vector<glm::vec3> face;
                // These loops visit the corners in a zigzag, not round the edge; AddConvexFace
                // puts them in order.
                for (float p : {-1.0f, 1.0f}) {
                    for (float q : {-1.0f, 1.0f}) {
                        glm::vec3 corner;
                        corner[axis] = s * h[axis];
                        corner[(axis + 1) % 3] = p * h[(axis + 1) % 3];
                        corner[(axis + 2) % 3] = q * h[(axis + 2) % 3];
                        face.push_back(center + corner);
                    }
                }
                AddConvexFace(face, center);
            }
        }
        return;
    }
    // Each corner of the box is cut into a triangle: point[axis] lies on the face across `axis`.
    auto point = [&](glm::vec3 sign, int axis) {
        glm::vec3 p = (h - glm::vec3(b)) * sign;
        p[axis] = h[axis] * sign[axis];
        return center + p;
    };
    for (int axis = 0; axis < 3; ++axis) {
        int a1 = (axis + 1) % 3;
        int a2 = (axis + 2) % 3;
        for (float s : {-1.0f, 1.0f}) {
            std::vector<glm::vec3> face;
            for (float p : {-1.0f, 1.0f}) {
                for (float q : {-1.0f, 1.0f}) {
                    glm::vec3 sign;
                    sign[axis] = s;
                    sign[a1] = p;
                    sign[a2] = q;
                    face.push_back(point(sign, axis));
                }
            }
            AddConvexFace(face, center);
            // The chamfer strip between this face and the face across a1, on both sides of a1.
            for (float p : {-1.0f, 1.0f}) {
                // Pairing an axis with a1 alone covers xy, yz and zx once, four strips each, for
                // the box's 12 edges; adding a2 would draw them twice.
                std::vector<glm::vec3> strip;
                for (float q : {-1.0f, 1.0f}) {
                    glm::vec3 sign;
                    sign[axis] = s;
                    sign[a1] = p;
                    sign[a2] = q;
                    strip.push_back(point(sign, axis));
                    strip.push_back(point(sign, a1));
                }
                AddConvexFace(strip, center);
            }
        }
    }
    for (float x : {-1.0f, 1.0f}) {
        for (float y : {-1.0f, 1.0f}) {
            for (float z : {-1.0f, 1.0f}) {
                glm::vec3 sign(x, y, z);
                AddConvexFace({point(sign, 0), point(sign, 1), point(sign, 2)}, center);
            }
        }
    }
}

// Sweeps a convex profile along x. A profile point holds (z, y), not (x, y). An empty or reversed
// x range adds nothing.
void MeshBuilder::AddExtrusion(const std::vector<glm::vec2>& profile, float xMin, float xMax, float bevel) {
    if (profile.size() < 3 || xMax <= xMin) return;
    if (coarse_) bevel = 0.0f;
    // Capping the bevel at 45% of the length leaves at least a tenth of it straight between the
    // two bevels.
    float b = std::clamp(bevel, 0.0f, (xMax - xMin) * 0.45f);
    std::vector<std::pair<float, std::vector<glm::vec2>>> sections;
    if (b > 1e-5f) {
        std::vector<glm::vec2> inner = InsetPolygon(profile, b);
        // From 0 to 1 with a bevel of 0.1, the rings sit at 0, 0.1, 0.9 and 1, the two end ones
        // shrunk. The rings have matching corner counts and order, which the side loop needs to
        // join corner i to corner i.
        sections = {{xMin, inner}, {xMin + b, profile}, {xMax - b, profile}, {xMax, inner}};
    } else {
        sections = {{xMin, profile}, {xMax, profile}};
    }
    glm::vec2 centroid2(0.0f);
    for (const auto& p : profile) centroid2 += p;
    centroid2 /= static_cast<float>(profile.size());
    glm::vec3 inside((xMin + xMax) * 0.5f, centroid2.y, centroid2.x);
    auto at = [](float x, glm::vec2 zy) { return glm::vec3(x, zy.y, zy.x); };
    std::size_t n = profile.size();
    for (std::size_t s = 0; s + 1 < sections.size(); ++s) {
        const auto& [x0, ring0] = sections[s];
        const auto& [x1, ring1] = sections[s + 1];
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t j = (i + 1) % n;
            AddConvexFace({at(x0, ring0[i]), at(x0, ring0[j]), at(x1, ring1[j]), at(x1, ring1[i])}, inside);
        }
    }
    // The caps use the end rings, which are the shrunk ones when there is a bevel, so they close
    // the solid exactly.
    for (const auto* end : {&sections.front(), &sections.back()}) {
        std::vector<glm::vec3> cap;
        for (const auto& p : end->second) cap.push_back(at(end->first, p));
        AddConvexFace(cap, inside);
    }
}

MeshBuilder::Frame MeshBuilder::MakeFrame(const glm::vec3& center, const glm::vec3& axis) {
    glm::vec3 a = glm::length(axis) > 1e-8f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
    // Crossing with a nearly parallel helper would give almost nothing to normalize, so a steep
    // axis uses x in place of y. The resulting u, v and axis are at right angles, with u x v along
    // the axis.
    glm::vec3 helper = std::abs(a.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    glm::vec3 u = glm::normalize(glm::cross(helper, a));
    glm::vec3 v = glm::cross(a, u);
    return {center, a, u, v};
}

void MeshBuilder::AddCylinder(const glm::vec3& center, const glm::vec3& axis, float radius, float length,
                              int segments, float bevel, bool smooth) {
    if (coarse_) {
        segments = CoarseSegments(segments);
        bevel = 0.0f;
    }
    segments = std::max(segments, 3);
    Frame f = MakeFrame(center, axis);
    float half = length * 0.5f;
    float b = std::clamp(bevel, 0.0f, std::min(radius, half) * 0.9f);
    // The side profile as (radius, offset along the axis), from one cap to the other.
    std::vector<glm::vec2> rim = b > 1e-5f ? std::vector<glm::vec2>{{radius - b, -half},
                                                                    {radius, -half + b},
                                                                    {radius, half - b},
                                                                    {radius - b, half}}
                                           : std::vector<glm::vec2>{{radius, -half}, {radius, half}};
    auto point = [&](int i, glm::vec2 ra) {
        float angle = kTau * static_cast<float>(i) / static_cast<float>(segments);
        return f.center + (f.u * std::cos(angle) + f.v * std::sin(angle)) * ra.x + f.axis * ra.y;
    };
    for (std::size_t band = 0; band + 1 < rim.size(); ++band) {
        glm::vec2 r0 = rim[band];
        glm::vec2 r1 = rim[band + 1];
        glm::vec2 slope = r1 - r0;
        // Turns the profile's direction a quarter to face outwards: the straight side (0, 1) gives
        // (1, 0), purely radial, and the first bevel (1, 1) gives a normal leaning out and towards
        // the near cap.
        glm::vec2 profileNormal = glm::normalize(glm::vec2(slope.y, -slope.x));
        for (int i = 0; i < segments; ++i) {
            glm::vec3 a = point(i, r0);
            glm::vec3 bq = point(i + 1, r0);
            glm::vec3 c = point(i + 1, r1);
            glm::vec3 d = point(i, r1);
            if (!smooth) {
                AddConvexFace({a, bq, c, d}, f.center);
                continue;
            }
            auto normalAt = [&](int k) {
                float angle = kTau * static_cast<float>(k) / static_cast<float>(segments);
                glm::vec3 radial = f.u * std::cos(angle) + f.v * std::sin(angle);
                return radial * profileNormal.x + f.axis * profileNormal.y;
            };
            const glm::vec2 planar(std::nanf(""));
            // Corners are not shared between bands, so shading runs smoothly round the cylinder
            // while the edge between side and bevel stays crisp.
            std::uint32_t ia = Emit(a, normalAt(i), planar);
            std::uint32_t ib = Emit(bq, normalAt(i + 1), planar);
            std::uint32_t ic = Emit(c, normalAt(i + 1), planar);
            std::uint32_t id = Emit(d, normalAt(i), planar);
            // Winding so that cross(b - a, c - a) points outwards.
            glm::vec3 outward = normalAt(i) + normalAt(i + 1);
            if (glm::dot(glm::cross(bq - a, c - a), outward) >= 0.0f) {
                Index(ia, ib, ic);
                Index(ia, ic, id);
            } else {
                Index(ia, ic, ib);
                Index(ia, id, ic);
            }
        }
    }
    for (const glm::vec2& cap : {rim.front(), rim.back()}) {
        std::vector<glm::vec3> ring;
        for (int i = 0; i < segments; ++i) ring.push_back(point(i, cap));
        AddConvexFace(ring, f.center);
    }
}

void MeshBuilder::AddCone(const glm::vec3& baseCenter, float radius, float height, int segments) {
    if (coarse_) segments = CoarseSegments(segments);
    segments = std::max(segments, 3);
    glm::vec3 tip = baseCenter + glm::vec3(0, height, 0);
    // A point a quarter of the way up lies within the cone, off the base's plane, so both the
    // sides and the base can be turned away from it.
    glm::vec3 inside = baseCenter + glm::vec3(0, height * 0.25f, 0);
    std::vector<glm::vec3> ring;
    for (int i = 0; i < segments; ++i) {
        float angle = kTau * static_cast<float>(i) / static_cast<float>(segments);
        ring.push_back(baseCenter + glm::vec3(std::cos(angle), 0, std::sin(angle)) * radius);
    }
    for (int i = 0; i < segments; ++i) AddConvexFace({ring[i], ring[(i + 1) % segments], tip}, inside);
    AddConvexFace(ring, inside);
}

void MeshBuilder::AddSphere(const glm::vec3& center, const glm::vec3& radii, int segments, int rings,
                            bool smooth) {
    // Coarse mode thins the segments round the y axis; `rings` stays as passed.
    if (coarse_) segments = CoarseSegments(segments);
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    // Ring 0 is the pole at +y and the last ring the one at -y.
    auto unit = [&](int ring, int segment) {
        float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(rings);
        float azimuth = kTau * static_cast<float>(segment) / static_cast<float>(segments);
        return glm::vec3(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                         std::sin(polar) * std::sin(azimuth));
    };
    const glm::vec2 planar(std::nanf(""));
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            glm::vec3 n[4] = {unit(r, s), unit(r, s + 1), unit(r + 1, s + 1), unit(r + 1, s)};
            glm::vec3 p[4];
            for (int k = 0; k < 4; ++k) p[k] = center + n[k] * radii;
            std::vector<glm::vec3> face;
            std::vector<glm::vec3> normals;
            for (int k = 0; k < 4; ++k) {
                // The poles collapse a quad into a triangle.
                if (!face.empty() && glm::length(p[k] - face.back()) < 1e-6f) continue;
                face.push_back(p[k]);
                // On an ellipsoid the normal is the unit direction divided by the radii, not the
                // direction itself: with radii (2, 1, 1) the direction (0.71, 0.71, 0) gives about
                // (0.45, 0.89, 0), leaning towards the flatter side.
                normals.push_back(glm::normalize(n[k] / radii));
            }
            if (face.size() > 3 && glm::length(face.front() - face.back()) < 1e-6f) {
                face.pop_back();
                normals.pop_back();
            }
            if (face.size() < 3) continue;
            if (!smooth) {
                AddConvexFace(face, center);
                continue;
            }
            // Must be read before the corners are emitted, as the triangles below count on from
            // it.
            std::uint32_t first = static_cast<std::uint32_t>(vertices_.size());
            for (std::size_t k = 0; k < face.size(); ++k) Emit(face[k], normals[k], planar);
            bool outward = glm::dot(glm::cross(face[1] - face[0], face[2] - face[0]), normals[0]) >= 0.0f;
            for (std::uint32_t k = 1; k + 1 < face.size(); ++k) {
                if (outward) {
                    Index(first, first + k, first + k + 1);
                } else {
                    Index(first, first + k + 1, first + k);
                }
            }
        }
    }
}

// `height` runs from tip to tip, caps included: height 2 with radius 0.5 leaves a straight part of
// 1. A height below two radii gives a sphere, taller than asked for.
void MeshBuilder::AddCapsule(const glm::vec3& center, float radius, float height, int segments, int rings) {
    float cylinder = std::max(height - 2.0f * radius, 0.0f);
    int halfRings = std::max(rings / 2, 2);
    segments = std::max(segments, 3);
    // One smooth surface of revolution: the bottom cap, the straight part, the top cap.
    std::vector<glm::vec2> profile;  // (radius, y) with the matching normal angle
    std::vector<float> polar;
    for (int i = 0; i <= halfRings; ++i) {
        float t = std::numbers::pi_v<float> * 0.5f * static_cast<float>(i) / static_cast<float>(halfRings);
        profile.push_back({radius * std::sin(t), -cylinder * 0.5f - radius * std::cos(t)});
        // The normal's angle from +y, falling from pi at the bottom to 0 at the top. Both equator
        // points hold pi/2, so the straight part gets level normals and joins the caps without a
        // shading crease.
        polar.push_back(std::numbers::pi_v<float> - t);
    }
    for (int i = 0; i <= halfRings; ++i) {
        float t = std::numbers::pi_v<float> * 0.5f * static_cast<float>(i) / static_cast<float>(halfRings);
        profile.push_back({radius * std::cos(t), cylinder * 0.5f + radius * std::sin(t)});
        polar.push_back(std::numbers::pi_v<float> * 0.5f - t);
    }
    const glm::vec2 planar(std::nanf(""));
    auto emit = [&](std::size_t k, int s) {
        float azimuth = kTau * static_cast<float>(s) / static_cast<float>(segments);
        glm::vec3 radial(std::cos(azimuth), 0, std::sin(azimuth));
        glm::vec3 position = center + radial * profile[k].x + glm::vec3(0, profile[k].y, 0);
        glm::vec3 normal = radial * std::sin(polar[k]) + glm::vec3(0, std::cos(polar[k]), 0);
        return Emit(position, normal, planar);
    };
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        // Without a straight part the two equator points coincide, and the empty band between them
        // is skipped.
        if (std::abs(profile[k + 1].y - profile[k].y) < 1e-6f &&
            std::abs(profile[k + 1].x - profile[k].x) < 1e-6f)
            continue;
        for (int s = 0; s < segments; ++s) {
            std::uint32_t a = emit(k, s);
            std::uint32_t b = emit(k, s + 1);
            std::uint32_t c = emit(k + 1, s + 1);
            std::uint32_t d = emit(k + 1, s);
            // Going up the profile and round towards +azimuth, the outward side is on the left.
            Index(a, c, b);
            // At the tips two of the four corners meet, so one triangle of the pair shrinks to
            // nothing and the other closes the cap.
            Index(a, d, c);
        }
    }
}

// `size` holds the extents along x and z. The inside point one unit below makes the quad face up.
void MeshBuilder::AddGroundQuad(const glm::vec3& center, const glm::vec2& size) {
    glm::vec3 h(size.x * 0.5f, 0.0f, size.y * 0.5f);
    AddConvexFace({center + glm::vec3(-h.x, 0, -h.z), center + glm::vec3(h.x, 0, -h.z),
                   center + glm::vec3(h.x, 0, h.z), center + glm::vec3(-h.x, 0, h.z)},
                  center - glm::vec3(0, 1, 0));
}

// Copies the arrays and leaves the builder as it was, so more shapes can be added and a further
// mesh built from the lot.
std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) const {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->Set(vertices_, submeshes_);
    return mesh;
}

}  // namespace engine
