/*
 * Builds the mesh for a sprite or plain colour and answers touch tests on it. PopulateMesh
 * branches on the image type: one quad, nine quads, or a filled part that is either a cropped quad
 * or a fan of triangles. Fills are worked out in a unit square with y up, and UnitMapper converts
 * the result to pixels and uvs together, so the sprite is cut off and not squeezed. Both fill
 * paths take their origin from EffectiveOrigin, so they see one that suits the method.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Maps unit coordinates (x right, y up, (0,0) the bottom-left of the rectangle) to layout
// pixels and to sprite uvs.
struct UnitMapper {
    PixelRect rect;
    glm::vec2 uvMin;
    glm::vec2 uvMax;
    // Layout pixels run downwards, so y is flipped: u.y = 1 gives rect.min.y, the top edge.
    glm::vec2 Pixel(glm::vec2 u) const {
        return {rect.min.x + u.x * rect.Width(), rect.max.y - u.y * rect.Height()};
    }
    // Flipped like Pixel, because uvMin.y belongs to the top edge: both must agree or the sprite
    // would be drawn upside down.
    glm::vec2 Uv(glm::vec2 u) const {
        return {uvMin.x + u.x * (uvMax.x - uvMin.x), uvMin.y + (1.0f - u.y) * (uvMax.y - uvMin.y)};
    }
};

bool IsOneOf(Image::FillOrigin origin, std::initializer_list<Image::FillOrigin> allowed) {
    return std::find(allowed.begin(), allowed.end(), origin) != allowed.end();
}

// Where a ray from the origin of the normalised box leaves it.
glm::vec2 RayExit(float degrees, glm::vec2 boxMin, glm::vec2 boxMax) {
    // The nearest crossing in front of the origin wins. At 45 degrees in a box from (-1, -1) to
    // (1, 1), both axes give t = 1.414 and the exit is the corner (1, 1).
    glm::vec2 d{std::cos(degrees * kPi / 180.0f), std::sin(degrees * kPi / 180.0f)};
    float t = 1e9f;
    for (int axis = 0; axis < 2; ++axis) {
        // A ray parallel to these sides never meets them, and dividing by a tiny component would
        // give a meaningless distance.
        if (std::abs(d[axis]) < 1e-6f) continue;
        float bound = d[axis] > 0 ? boxMax[axis] : boxMin[axis];
        float candidate = bound / d[axis];
        // When the origin lies on a side of the box, that side's distance is 0; it is skipped so
        // the ray does not end where it starts.
        if (candidate > 1e-6f) t = std::min(t, candidate);
    }
    return d * (t < 1e9f ? t : 0.0f);
}

// std::fmod keeps the sign of its input, so -90 stays -90 and needs the extra turn to become 270.
float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    return r < 0 ? r + 360.0f : r;
}

}  // namespace

void Image::SetAlpha(float alpha) {
    glm::vec4 c = Color();
    c.a = std::clamp(alpha, 0.0f, 1.0f);
    SetColor(c);
}

void Image::SetFillAmount(float amount) {
    // Keeps the stored amount within 0 to 1, which the fill geometry relies on. NaN and both
    // infinities become 0, so positive infinity empties the image instead of filling it.
    fillAmount_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

// Checks the origin against the method on each call and leaves fillOrigin_ as set, so an origin
// that does not fit now takes effect again once a matching method is chosen. Bottom is the
// starting fallback, which serves Vertical, Radial180 and Radial360.
Image::FillOrigin Image::EffectiveOrigin() const {
    using O = FillOrigin;
    O fallback = O::Bottom;
    bool fits = false;
    switch (fillMethod_) {
        case FillMethod::Horizontal:
            fallback = O::Left;
            fits = IsOneOf(fillOrigin_, {O::Left, O::Right});
            break;
        case FillMethod::Vertical:
            fits = IsOneOf(fillOrigin_, {O::Bottom, O::Top});
            break;
        case FillMethod::Radial90:
            fallback = O::BottomLeft;
            fits = IsOneOf(fillOrigin_, {O::TopLeft, O::TopRight, O::BottomLeft, O::BottomRight});
            break;
        case FillMethod::Radial180:
        case FillMethod::Radial360:
            fits = IsOneOf(fillOrigin_, {O::Left, O::Right, O::Top, O::Bottom});
            break;
    }
    if (fits) return fillOrigin_;
    if (!reportedOrigin_) {
        reportedOrigin_ = true;
        Log::Write("Image", GetObject().Path() + ": fill origin " +
                                std::to_string(static_cast<int>(fillOrigin_)) + " does not fit fill method " +
                                std::to_string(static_cast<int>(fillMethod_)) +
                                "; using the method's default origin");
    }
    return fallback;
}

void Image::PopulateMesh(UIMesh& mesh, const PixelRect& rect) const {
    if (rect.IsEmpty()) return;
    // The mesh gets a plain pointer that carries no ownership. Without a sprite it is null and the
    // uvs span 0 to 1.
    const UITexture* texture = sprite_ && sprite_->texture ? sprite_->texture.get() : nullptr;
    glm::vec2 uvMin = sprite_ ? sprite_->UvMin() : glm::vec2(0.0f);
    glm::vec2 uvMax = sprite_ ? sprite_->UvMax() : glm::vec2(1.0f);
    switch (type_) {
        case Type::Simple:
            mesh.AddRect(rect, uvMin, uvMax, DrawColor(), texture);
            return;
        case Type::Sliced:
            AddSliced(mesh, rect);
            return;
        case Type::Filled:
            AddFilled(mesh, rect);
            return;
    }
}

void Image::AddSliced(UIMesh& mesh, const PixelRect& rect) const {
    const UITexture* texture = sprite_ && sprite_->texture ? sprite_->texture.get() : nullptr;
    // The border can only be turned into uvs with the texture's size, so a missing texture, like a
    // zero border, gives a single stretched quad.
    if (!sprite_ || texture == nullptr || sprite_->border == glm::vec4(0.0f)) {
        mesh.AddRect(rect, sprite_ ? sprite_->UvMin() : glm::vec2(0.0f),
                     sprite_ ? sprite_->UvMax() : glm::vec2(1.0f), DrawColor(), texture);
        return;
    }
    glm::vec4 b = sprite_->border;  // left, top, right, bottom
    // Borders wider than the rectangle shrink in proportion.
    float fitX = b.x + b.z > rect.Width() ? rect.Width() / (b.x + b.z) : 1.0f;
    // Borders of 30 and 30 in a height of 40 scale by 40 / 60 to 20 each, leaving the middle row
    // with no height instead of letting the borders overlap.
    float fitY = b.y + b.w > rect.Height() ? rect.Height() / (b.y + b.w) : 1.0f;
    glm::vec2 uv0 = sprite_->UvMin();
    glm::vec2 uv1 = sprite_->UvMax();
    // Borders are measured in texels: 8 texels of a texture 64 wide cover 0.125 in u.
    glm::vec2 texel{1.0f / static_cast<float>(texture->width), 1.0f / static_cast<float>(texture->height)};
    std::array<float, 4> xs{rect.min.x, rect.min.x + b.x * fitX, rect.max.x - b.z * fitX, rect.max.x};
    std::array<float, 4> ys{rect.min.y, rect.min.y + b.y * fitY, rect.max.y - b.w * fitY, rect.max.y};
    // The uv cuts ignore fitX and fitY, so a shrunken border still shows its whole artwork, only
    // smaller.
    std::array<float, 4> us{uv0.x, uv0.x + b.x * texel.x, uv1.x - b.z * texel.x, uv1.x};
    std::array<float, 4> vs{uv0.y, uv0.y + b.y * texel.y, uv1.y - b.w * texel.y, uv1.y};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            PixelRect cell{{xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}};
            mesh.AddRect(cell, {us[col], vs[row]}, {us[col + 1], vs[row + 1]}, DrawColor(), texture);
        }
    }
}

void Image::AddFilled(UIMesh& mesh, const PixelRect& rect) const {
    if (fillAmount_ <= 0.0f) return;
    if (fillMethod_ == FillMethod::Radial90 || fillMethod_ == FillMethod::Radial180 ||
        fillMethod_ == FillMethod::Radial360) {
        AddRadial(mesh, rect);
        return;
    }
    const UITexture* texture = sprite_ && sprite_->texture ? sprite_->texture.get() : nullptr;
    UnitMapper map{rect, sprite_ ? sprite_->UvMin() : glm::vec2(0.0f),
                   sprite_ ? sprite_->UvMax() : glm::vec2(1.0f)};
    // Moving one side of the unit square trims pixels and uvs by the same share: a left fill of
    // 0.25 on a width of 200 draws 50 pixels with the left quarter of the sprite.
    glm::vec2 lo{0.0f};
    glm::vec2 hi{1.0f};
    switch (EffectiveOrigin()) {
        case FillOrigin::Left:
            hi.x = fillAmount_;
            break;
        case FillOrigin::Right:
            lo.x = 1.0f - fillAmount_;
            break;
        case FillOrigin::Bottom:
            hi.y = fillAmount_;
            break;
        // Only Top arrives here, as EffectiveOrigin limits the two bar methods to Left, Right,
        // Bottom and Top.
        default:
            lo.y = 1.0f - fillAmount_;
            break;
    }
    // Unit y is up, pixels are down: the unit rectangle's top-left is (lo.x, hi.y).
    glm::vec2 topLeft{lo.x, hi.y};
    glm::vec2 bottomRight{hi.x, lo.y};
    mesh.AddRect({map.Pixel(topLeft), map.Pixel(bottomRight)}, map.Uv(topLeft), map.Uv(bottomRight),
                 DrawColor(), texture);
}

// Draws the swept part as triangles sharing the centre. The method and origin fix the centre, the
// start angle and the full range; the outline is then the two sweep ends plus the box corners
// between them.
void Image::AddRadial(UIMesh& mesh, const PixelRect& rect) const {
    const UITexture* texture = sprite_ && sprite_->texture ? sprite_->texture.get() : nullptr;
    UnitMapper map{rect, sprite_ ? sprite_->UvMin() : glm::vec2(0.0f),
                   sprite_ ? sprite_->UvMax() : glm::vec2(1.0f)};
    glm::vec2 centre{0.5f};
    float start = 0.0f;
    float range = 360.0f;
    // Angles grow counterclockwise because unit y points up, so a clockwise sweep subtracts.
    float sign = fillClockwise_ ? -1.0f : 1.0f;
    FillOrigin origin = EffectiveOrigin();
    // For a full circle the origin names the edge the sweep starts from, whichever way it turns.
    if (fillMethod_ == FillMethod::Radial360) {
        switch (origin) {
            case FillOrigin::Right:
                start = 0.0f;
                break;
            case FillOrigin::Top:
                start = 90.0f;
                break;
            case FillOrigin::Left:
                start = 180.0f;
                break;
            default:
                start = -90.0f;
                break;
        }
    } else if (fillMethod_ == FillMethod::Radial180) {
        range = 180.0f;
        float inward = 90.0f;
        switch (origin) {
            case FillOrigin::Top:
                centre = {0.5f, 1.0f};
                inward = -90.0f;
                break;
            case FillOrigin::Left:
                centre = {0.0f, 0.5f};
                inward = 0.0f;
                break;
            case FillOrigin::Right:
                centre = {1.0f, 0.5f};
                inward = 180.0f;
                break;
            default:
                centre = {0.5f, 0.0f};
                inward = 90.0f;
                break;
        }
        // Starts half the range back from the inward direction. Bottom and clockwise gives 90 + 90
        // = 180, so the sweep runs from the left over the top to the right.
        start = inward - sign * 90.0f;
    } else {
        range = 90.0f;
        float diagonal = 45.0f;
        switch (origin) {
            case FillOrigin::BottomRight:
                centre = {1.0f, 0.0f};
                diagonal = 135.0f;
                break;
            case FillOrigin::TopLeft:
                centre = {0.0f, 1.0f};
                diagonal = -45.0f;
                break;
            case FillOrigin::TopRight:
                centre = {1.0f, 1.0f};
                diagonal = -135.0f;
                break;
            default:
                centre = {0.0f, 0.0f};
                diagonal = 45.0f;
                break;
        }
        // The same with half of 90: bottom-left and clockwise starts at 45 + 45 = 90, on the left
        // edge, and ends at 0, on the bottom edge.
        start = diagonal - sign * 45.0f;
    }
    float sweep = fillAmount_ * range;
    // Angles are measured in a box normalised around the centre, so a fill amount is a share
    // of the sweep whatever the rectangle's aspect.
    glm::vec2 half{std::max(centre.x, 1.0f - centre.x), std::max(centre.y, 1.0f - centre.y)};
    // For a bottom-edge centre (0.5, 0), half is (0.5, 1) and the box runs from (-1, 0) to (1, 1),
    // which puts its far corners at 45 and 135 degrees.
    glm::vec2 boxMin = -centre / half;
    glm::vec2 boxMax = (glm::vec2(1.0f) - centre) / half;
    std::vector<std::pair<float, glm::vec2>> boundary;  // (offset along the sweep, point)
    boundary.push_back({0.0f, RayExit(start, boxMin, boxMax)});
    // Corners inside the sweep must become points, or a triangle would cut straight across them.
    // Bottom, clockwise, 360 at half fill starts at -90 and sweeps 180: the left corners have
    // offsets 45 and 135 and are kept, the right ones 315 and 225 and are dropped.
    for (glm::vec2 corner : {boxMin, glm::vec2(boxMax.x, boxMin.y), boxMax, glm::vec2(boxMin.x, boxMax.y)}) {
        // In a 90-degree fill one corner is the centre itself, which has no direction.
        if (glm::length(corner) < 1e-6f) continue;
        float angle = std::atan2(corner.y, corner.x) * 180.0f / kPi;
        float offset = Wrap360(sign * (angle - start));
        // The margin leaves out corners that coincide with a sweep end, which would add triangles
        // with no area.
        if (offset > 1e-4f && offset < sweep - 1e-4f) boundary.push_back({offset, corner});
    }
    boundary.push_back({sweep, RayExit(start + sign * sweep, boxMin, boxMax)});
    // Corners are gathered in box order, but the fan joins neighbours, so the points must follow
    // the sweep.
    std::sort(boundary.begin(), boundary.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    auto toUnit = [&](glm::vec2 n) { return centre + n * half; };
    for (std::size_t i = 0; i + 1 < boundary.size(); ++i) {
        std::array<glm::vec2, 3> unit{centre, toUnit(boundary[i].second), toUnit(boundary[i + 1].second)};
        std::array<glm::vec2, 3> points{map.Pixel(unit[0]), map.Pixel(unit[1]), map.Pixel(unit[2])};
        std::array<glm::vec2, 3> uvs{map.Uv(unit[0]), map.Uv(unit[1]), map.Uv(unit[2])};
        mesh.AddPolygon(points, uvs, DrawColor(), texture);
    }
}

// Expects the point in the same space as the rectangle. Unlike UnitMapper it needs no flip,
// because t already runs down from the top like the uvs. The clamp keeps points beyond the edge
// sampling within the sprite's uvs.
bool Image::IsRaycastHit(glm::vec2 localPoint, const PixelRect& rect) const {
    if (alphaHitThreshold_ <= 0.0f || !sprite_ || rect.IsEmpty()) return true;
    glm::vec2 t = (localPoint - rect.min) / rect.Size();
    glm::vec2 uv = sprite_->UvMin() + (sprite_->UvMax() - sprite_->UvMin()) * glm::clamp(t, 0.0f, 1.0f);
    return sprite_->AlphaAt(uv) >= alphaHitThreshold_;
}

}  // namespace engine
