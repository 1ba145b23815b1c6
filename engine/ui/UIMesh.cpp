/*
 * Collects quads with the distinct textures they use, and maps and cuts quads so that their uvs
 * stay attached to the right points. A quad has one of two forms: axis-aligned, given by min/max
 * and uvMin/uvMax, or cornered, with four free points that each carry a uv; MapQuad and ClipQuad
 * branch on hasCorners. Cornered quads still need min and max as bounds, because ClipQuad's quick
 * tests read them. AddPolygon and the slow path of ClipQuad both end in EmitFan, which turns a
 * convex outline back into cornered quads.
 */
#include "engine/ui/UIMesh.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

struct ClipVertex {
    glm::vec2 p;
    glm::vec2 uv;
};

constexpr std::size_t kMaxPolygon = 12;

using Polygon = std::vector<ClipVertex>;

// One Sutherland-Hodgman pass against the half plane  sign * (p[axis] - bound) >= 0.
Polygon ClipAgainst(const Polygon& in, int axis, float bound, float sign) {
    Polygon out;
    if (in.empty()) return out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const ClipVertex& a = in[i];
        // The modulo makes the last vertex pair with the first, so the closing edge is cut too.
        const ClipVertex& b = in[(i + 1) % in.size()];
        float da = sign * (a.p[axis] - bound);
        float db = sign * (b.p[axis] - bound);
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) {
            // The signs differ here, so da - db cannot be zero. With da = 4 and db = -12, t is
            // 0.25: the cut lies a quarter of the way from a to b, and the uv moves by the same
            // fraction.
            float t = da / (da - db);
            out.push_back({a.p + (b.p - a.p) * t, a.uv + (b.uv - a.uv) * t});
        }
    }
    return out;
}

UIQuad PieceOf(const UIQuad& source, const ClipVertex& a, const ClipVertex& b, const ClipVertex& c,
               const ClipVertex& d) {
    UIQuad q = source;
    q.hasCorners = true;
    q.corners = {a.p, b.p, c.p, d.p};
    q.cornerUv = {a.uv, b.uv, c.uv, d.uv};
    q.min = glm::min(glm::min(a.p, b.p), glm::min(c.p, d.p));
    q.max = glm::max(glm::max(a.p, b.p), glm::max(c.p, d.p));
    return q;
}

// Splits a convex polygon into a fan of quads (the last one may be a triangle).
void EmitFan(const UIQuad& source, const Polygon& poly, std::vector<UIQuad>& out) {
    if (poly.size() < 3) return;
    // Each quad uses two fan triangles, hence the step of 2. Six points give (0,1,2,3) and
    // (0,3,4,5); five give (0,1,2,3) and (0,3,4,4).
    for (std::size_t i = 1; i + 1 < poly.size(); i += 2) {
        const ClipVertex& c = poly[i + 1];
        const ClipVertex& d = i + 2 < poly.size() ? poly[i + 2] : c;
        out.push_back(PieceOf(source, poly[0], poly[i], c, d));
    }
}

}  // namespace

void UIMesh::NoteTexture(const UITexture* texture) {
    if (texture == nullptr) return;
    if (std::find(textures_.begin(), textures_.end(), texture) == textures_.end())
        textures_.push_back(texture);
}

void UIMesh::AddRect(const PixelRect& rect, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color,
                     const UITexture* texture) {
    if (rect.IsEmpty()) return;
    UIQuad q;
    q.min = rect.min;
    q.max = rect.max;
    q.uvMin = uvMin;
    q.uvMax = uvMax;
    q.color = color;
    q.texture = texture != nullptr ? texture->id : 0;
    quads_.push_back(q);
    NoteTexture(texture);
}

void UIMesh::AddPolygon(std::span<const glm::vec2> points, std::span<const glm::vec2> uvs, glm::vec4 color,
                        const UITexture* texture) {
    if (points.size() < 3 || uvs.size() != points.size()) return;
    Polygon poly;
    for (std::size_t i = 0; i < points.size() && i < kMaxPolygon; ++i) poly.push_back({points[i], uvs[i]});
    UIQuad source;
    source.color = color;
    source.texture = texture != nullptr ? texture->id : 0;
    EmitFan(source, poly, quads_);
    NoteTexture(texture);
}

void UIMesh::AddQuad(const UIQuad& quad, const UITexture* texture) {
    // A cornered quad must arrive with min and max already enclosing its corners, since they are
    // not computed here.
    quads_.push_back(quad);
    // A null texture leaves the id that the quad already carries.
    if (texture != nullptr) quads_.back().texture = texture->id;
    NoteTexture(texture);
}

void UIMesh::MapQuad(UIQuad& quad, glm::vec2 offset, glm::vec2 scale) {
    glm::vec2 a = offset + scale * quad.min;
    glm::vec2 b = offset + scale * quad.max;
    if (quad.hasCorners) {
        // Each uv belongs to a corner by index, so a mirroring scale needs no uv swap; only the
        // bounds must be put back in order.
        for (glm::vec2& c : quad.corners) c = offset + scale * c;
        quad.min = glm::min(a, b);
        quad.max = glm::max(a, b);
        return;
    }
    if (a.x <= b.x && a.y <= b.y) {
        quad.min = a;
        quad.max = b;
        return;
    }
    // A mirrored element: keep the uvs with their corners.
    if (a.x > b.x) {
        // With offset 0 and scale -1, x from 0 to 10 maps to 0 and -10. Swapping restores min <=
        // max, and swapping the uvs keeps the image mirrored.
        std::swap(a.x, b.x);
        std::swap(quad.uvMin.x, quad.uvMax.x);
    }
    if (a.y > b.y) {
        std::swap(a.y, b.y);
        std::swap(quad.uvMin.y, quad.uvMax.y);
    }
    quad.min = a;
    quad.max = b;
}

void UIMesh::ClipQuad(const UIQuad& quad, const PixelRect& clip, std::vector<UIQuad>& out) {
    // Quads that merely touch the clip edge count as outside, so no zero-width slivers are
    // emitted.
    if (quad.max.x <= clip.min.x || quad.min.x >= clip.max.x || quad.max.y <= clip.min.y ||
        quad.min.y >= clip.max.y) {
        return;
    }
    if (quad.min.x >= clip.min.x && quad.min.y >= clip.min.y && quad.max.x <= clip.max.x &&
        quad.max.y <= clip.max.y) {
        out.push_back(quad);
        return;
    }
    if (!quad.hasCorners) {
        UIQuad q = quad;
        glm::vec2 size = quad.max - quad.min;
        glm::vec2 uvSpan = quad.uvMax - quad.uvMin;
        q.min = glm::max(quad.min, clip.min);
        q.max = glm::min(quad.max, clip.max);
        // The uvs shrink in proportion to the cut. For x from 0 to 10 with u from 0 to 1, clipping
        // at x = 4 gives uvMin.x = 0.4.
        q.uvMin = quad.uvMin + uvSpan * (q.min - quad.min) / size;
        q.uvMax = quad.uvMin + uvSpan * (q.max - quad.min) / size;
        out.push_back(q);
        return;
    }
    Polygon poly;
    for (int i = 0; i < 4; ++i) {
        // Triangle pieces repeat their last corner; dropping the repeat keeps a zero-length edge
        // out of the clipping.
        if (i > 0 && quad.corners[i] == quad.corners[i - 1]) continue;
        poly.push_back({quad.corners[i], quad.cornerUv[i]});
    }
    poly = ClipAgainst(poly, 0, clip.min.x, 1.0f);
    poly = ClipAgainst(poly, 0, clip.max.x, -1.0f);
    poly = ClipAgainst(poly, 1, clip.min.y, 1.0f);
    poly = ClipAgainst(poly, 1, clip.max.y, -1.0f);
    EmitFan(quad, poly, out);
}

}  // namespace engine
