/*
 * Builds the mesh of a nine-sliced, partly filled image and tests touches against it. PopulateMesh
 * chooses a plain quad, one filled cell or a grid of sliced cells; both cell paths end in
 * AddFilledCell, which trims the box with its uvs and converts it to layout pixels. IsRaycastHit
 * works the other way, from a touch back to a sprite pixel, and shares AdjustedBorders with the
 * mesh. Cells are y up while layout and sprite pixels are y down, so border order changes between
 * the two.
 */
#include "UI/FillAndSliceImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/UIRect.h"

namespace {

constexpr const char* kLabel = "FillAndSliceImage";

// Bilinear alpha (0..1) at a point in texture pixels (texel centres at +0.5); false when the
// texture has no readable pixels.
bool BilinearAlpha(const engine::UITexture* texture, glm::vec2 pixel, float& alpha) {
    // Four bytes per pixel are expected. A shorter buffer is refused here because the lookup below
    // clamps coordinates to the texture's size, not to the buffer's.
    if (texture == nullptr || texture->width <= 0 || texture->height <= 0 ||
        texture->rgba.size() < static_cast<std::size_t>(texture->width) * texture->height * 4) {
        return false;
    }
    // Clamping repeats the edge texels, so a sample near the border stays inside the buffer. The +
    // 3 picks the alpha byte of the pixel.
    auto at = [texture](int x, int y) {
        x = std::clamp(x, 0, texture->width - 1);
        y = std::clamp(y, 0, texture->height - 1);
        std::size_t index = (static_cast<std::size_t>(y) * texture->width + x) * 4 + 3;
        return static_cast<float>(texture->rgba[index]) / 255.0f;
    };
    // Shifts to texel centres: x = 2.75 becomes 2.25, so texel 2 weighs 0.75 and texel 3 weighs
    // 0.25.
    glm::vec2 p = pixel - glm::vec2(0.5f);
    glm::vec2 base = glm::floor(p);
    glm::vec2 t = p - base;
    int x = static_cast<int>(base.x);
    int y = static_cast<int>(base.y);
    float top = at(x, y) * (1.0f - t.x) + at(x + 1, y) * t.x;
    float bottom = at(x, y + 1) * (1.0f - t.x) + at(x + 1, y + 1) * t.x;
    alpha = top * (1.0f - t.y) + bottom * t.y;
    return true;
}

}  // namespace

const engine::Sprite* FillAndSliceImage::activeSprite() const {
    if (m_OverrideSprite) return &*m_OverrideSprite;
    if (m_Sprite) return &*m_Sprite;
    return nullptr;
}

void FillAndSliceImage::SetPixelsPerUnitMultiplier(float multiplier) {
    // An infinite multiplier would pass the lower bound below and shrink the borders to nothing.
    if (!std::isfinite(multiplier)) {
        engine::Log::Write(kLabel, GetObject().Path() +
                                       ": pixels-per-unit multiplier is not finite; keeping " +
                                       std::to_string(m_PixelsPerUnitMultiplier));
        return;
    }
    // The lower bound keeps pixelsPerUnit() above zero, since border sizes are divided by it.
    m_PixelsPerUnitMultiplier = std::max(kMinimumPixelsPerUnitMultiplier, multiplier);
}

// With equal units this comes down to the multiplier: at 2, a border of 20 sprite pixels takes 10
// layout pixels.
float FillAndSliceImage::pixelsPerUnit() const {
    // Sprite and canvas units are both the default here; only the multiplier changes the ratio.
    return kDefaultPixelsPerUnit * m_PixelsPerUnitMultiplier / kDefaultPixelsPerUnit;
}

bool FillAndSliceImage::hasBorder() const {
    const engine::Sprite* active = activeSprite();
    // One nonzero side is enough to send the image down the sliced path.
    return active != nullptr && active->border != glm::vec4(0.0f);
}

const engine::UITexture* FillAndSliceImage::mainTexture() const {
    const engine::Sprite* active = activeSprite();
    return active != nullptr ? active->texture.get() : nullptr;
}

void FillAndSliceImage::SetAlpha(float alpha) {
    glm::vec4 c = Color();
    c.a = std::clamp(alpha, 0.0f, 1.0f);
    SetColor(c);
}

void FillAndSliceImage::SetFillAmount(float amount) {
    // std::clamp would hand a NaN back unchanged, so it is caught first. Infinity also gives 0
    // here, not 1.
    m_FillAmount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

float FillAndSliceImage::PreferredWidth() const {
    const engine::Sprite* active = activeSprite();
    // Left plus right border in layout pixels; the stretching middle asks for no room. Borders of
    // 12 and 12 at multiplier 2 give 12.
    return active != nullptr ? (active->border.x + active->border.z) / pixelsPerUnit() : 0.0f;
}

float FillAndSliceImage::PreferredHeight() const {
    const engine::Sprite* active = activeSprite();
    return active != nullptr ? (active->border.y + active->border.w) / pixelsPerUnit() : 0.0f;
}

void FillAndSliceImage::OnEnable() {
    if (engine::UIRect* companion = m_imageToMoveWithBorder.Get()) {
        // These anchors make the anchored x a distance from the left edge, which is what
        // MoveCompanion writes.
        companion->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        companion->SetPivot({0.5f, 0.5f});
    }
}

void FillAndSliceImage::MoveCompanion(float x) const {
    if (engine::UIRect* companion = m_imageToMoveWithBorder.Get()) {
        companion->SetAnchoredPosition({x, companion->AnchoredPosition().y});
    }
}

glm::vec4 FillAndSliceImage::AdjustedBorders(const engine::Sprite& active, glm::vec2 size) const {
    // Sprite borders are left, top, right, bottom; here left, bottom, right, top.
    glm::vec4 b =
        glm::vec4(active.border.x, active.border.w, active.border.z, active.border.y) / pixelsPerUnit();
    // Axis 0 pairs left with right and axis 1 bottom with top, which the reordering above makes
    // possible. Borders of 30 and 10 in a width of 20 are scaled by 0.5 to 15 and 5, so they meet
    // without overlapping.
    for (int axis = 0; axis < 2; ++axis) {
        float combined = b[axis] + b[axis + 2];
        if (size[axis] < combined && combined != 0.0f) {
            float ratio = size[axis] / combined;
            b[axis] *= ratio;
            b[axis + 2] *= ratio;
        }
    }
    return b;
}

void FillAndSliceImage::PopulateMesh(engine::UIMesh& mesh, const engine::PixelRect& rect) const {
    const engine::Sprite* active = activeSprite();
    if (active == nullptr) {
        // Without a sprite the fill amount is ignored: the whole rectangle is drawn and the
        // companion stays where it is.
        mesh.AddRect(rect, glm::vec2(0.0f), glm::vec2(1.0f), DrawColor());
        return;
    }
    if (m_FillAmount < kMinimumFill) {
        // Nothing is drawn, but the companion still has to return to the start, or it would stay
        // at the last fill edge.
        MoveCompanion(0.0f);
        return;
    }
    // Building the mesh also moves another element: a width of 200 at fill 0.25 puts the companion
    // at 50.
    MoveCompanion(rect.Width() * m_FillAmount);
    if (!hasBorder()) {
        // Uvs of the bottom-left and top-right corners (sprite uvs run from the top-left).
        Cell whole{{0.0f, 0.0f},
                   rect.Size(),
                   {active->UvMin().x, active->UvMax().y},
                   {active->UvMax().x, active->UvMin().y}};
        AddFilledCell(mesh, rect, whole, m_FillAmount);
        return;
    }
    AddSlicedCells(mesh, rect, *active);
}

void FillAndSliceImage::AddSlicedCells(engine::UIMesh& mesh, const engine::PixelRect& rect,
                                       const engine::Sprite& active) const {
    const float w = rect.Width();
    const float h = rect.Height();
    const float fill = m_FillAmount;
    glm::vec4 b = AdjustedBorders(active, rect.Size());  // left, bottom, right, top

    // Four lines bound three cells on each axis. A width of 100 with borders of 10 gives 0, 10,
    // 90, 100.
    std::array<float, 4> xs{0.0f, b.x, w - b.z, w};
    std::array<float, 4> ys{0.0f, b.y, h - b.w, h};
    if (m_PreserveBorder) {
        // The end border rides on the fill edge; when both borders no longer fit, the inner
        // line stops at the other border's line.
        switch (m_FillDirection) {
            case FillDirection::Right:
                // At width 100, borders 10 and fill 0.5 the lines become 0, 10, 40, 50, so the end
                // border stays whole. At fill 0.05 they are 0, 10, 10, 5: the middle and end
                // columns are skipped below, and half of the start border is drawn.
                xs[3] = w * fill;
                xs[2] = std::max(w * fill - b.z, xs[1]);
                break;
            case FillDirection::Left:
                // Mirrors Right from the far side: width 100, borders 10 and fill 0.5 give 50, 60,
                // 90, 100.
                xs[0] = w * (1.0f - fill);
                xs[1] = std::min(xs[0] + b.x, xs[2]);
                break;
            case FillDirection::Up:
                ys[3] = h * fill;
                ys[2] = std::max(h * fill - b.w, ys[1]);
                break;
            case FillDirection::Down:
                ys[0] = h * (1.0f - fill);
                ys[1] = std::min(ys[0] + b.y, ys[2]);
                break;
        }
    }

    glm::vec2 uv0 = active.UvMin();  // top-left
    glm::vec2 uv1 = active.UvMax();  // bottom-right
    glm::vec2 spriteSize = active.Size();
    // A sprite without a size gets a zero step instead of a division by zero, which puts its inner
    // uv lines on the outer ones.
    glm::vec2 uvPerPixel{spriteSize.x > 0.0f ? (uv1.x - uv0.x) / spriteSize.x : 0.0f,
                         spriteSize.y > 0.0f ? (uv1.y - uv0.y) / spriteSize.y : 0.0f};
    const glm::vec4& px = active.border;  // left, top, right, bottom in sprite pixels
    // The uv lines use the sprite's own border widths, not the scaled or shrunken ones, so the
    // full border art is fitted into whatever room the layout lines leave.
    std::array<float, 4> us{uv0.x, uv0.x + px.x * uvPerPixel.x, uv1.x - px.z * uvPerPixel.x, uv1.x};
    // Listed from the bottom up to match ys, while sprite v grows downwards; that is why it starts
    // at uv1.y.
    std::array<float, 4> vs{uv1.y, uv1.y - px.w * uvPerPixel.y, uv0.y + px.y * uvPerPixel.y, uv0.y};

    const bool horizontal = m_FillDirection == FillDirection::Right || m_FillDirection == FillDirection::Left;
    const float length = horizontal ? w : h;
    // The fallback only avoids dividing by zero: at zero length the lines coincide and the cells
    // are skipped as empty.
    const float perLength = length > 0.0f ? 1.0f / length : 1.0f;
    const std::array<float, 4>& line = horizontal ? xs : ys;

    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row) {
            // Leaves out just the middle cell, so the borders remain as a frame.
            if (!m_FillCenter && col == 1 && row == 1) continue;
            int along = horizontal ? col : row;
            float start = 0.0f;
            float end = 0.0f;
            if (m_FillDirection == FillDirection::Right || m_FillDirection == FillDirection::Up) {
                start = line[along] * perLength;
                end = line[along + 1] * perLength;
            } else {
                // Left and Down fill from the far edge, so positions are flipped: at length 100, a
                // cell from 90 to 100 covers 0 to 0.1 of the fill.
                start = 1.0f - line[along + 1] * perLength;
                end = 1.0f - line[along] * perLength;
            }
            // Drops cells past the fill edge and those left empty or reversed by the preserved
            // border. It also keeps the divisor below positive.
            if (start >= fill || end <= start) continue;
            Cell cell{{xs[col], ys[row]},
                      {xs[col + 1], ys[row + 1]},
                      {us[col], vs[row]},
                      {us[col + 1], vs[row + 1]}};
            // The share of this cell that is filled: a cell from 0.1 to 0.9 at fill 0.5 gets 0.5.
            // A result of 1 or more means the edge lies past the cell, which is then drawn whole.
            AddFilledCell(mesh, rect, cell, (fill - start) / (end - start));
        }
    }
}

void FillAndSliceImage::AddFilledCell(engine::UIMesh& mesh, const engine::PixelRect& rect, Cell cell,
                                      float localFill) const {
    if (m_FillAmount < kMinimumFill) return;
    if (localFill < 1.0f) {
        // Box and uvs are cut by the same share, so the art is cropped and not squeezed. For
        // Right, a box from 0 to 80 at 0.25 ends at 20. Left and Down hold the max corner and move
        // the min corner instead.
        switch (m_FillDirection) {
            case FillDirection::Right:
                cell.max.x = cell.min.x + (cell.max.x - cell.min.x) * localFill;
                cell.uvMax.x = cell.uvMin.x + (cell.uvMax.x - cell.uvMin.x) * localFill;
                break;
            case FillDirection::Left:
                cell.min.x = cell.max.x - (cell.max.x - cell.min.x) * localFill;
                cell.uvMin.x = cell.uvMax.x - (cell.uvMax.x - cell.uvMin.x) * localFill;
                break;
            case FillDirection::Up:
                cell.max.y = cell.min.y + (cell.max.y - cell.min.y) * localFill;
                cell.uvMax.y = cell.uvMin.y + (cell.uvMax.y - cell.uvMin.y) * localFill;
                break;
            case FillDirection::Down:
                cell.min.y = cell.max.y - (cell.max.y - cell.min.y) * localFill;
                cell.uvMin.y = cell.uvMax.y - (cell.uvMax.y - cell.uvMin.y) * localFill;
                break;
        }
    }
    // Cells are y up from the bottom-left; layout pixels are y down from the top-left.
    engine::PixelRect pixels{{rect.min.x + cell.min.x, rect.max.y - cell.max.y},
                             {rect.min.x + cell.max.x, rect.max.y - cell.min.y}};
    // The uvs are regrouped as top-left and bottom-right, because the flip to y down makes the
    // cell's max.y the top edge.
    mesh.AddRect(pixels, {cell.uvMin.x, cell.uvMax.y}, {cell.uvMax.x, cell.uvMin.y}, DrawColor(),
                 mainTexture());
}

// Maps each axis in three pieces: start border, end border and middle. Take a sprite 100 wide with
// borders of 20, drawn 200 wide at multiplier 2, so that the layout borders are 10: 5 maps to 10,
// 100 to 50 and 195 to 90.
glm::vec2 FillAndSliceImage::SpritePixelAt(const engine::Sprite& active, glm::vec2 local,
                                           glm::vec2 size) const {
    glm::vec4 adjusted = AdjustedBorders(active, size);  // left, bottom, right, top
    // Per axis, y down: (start border, end border) in layout pixels and in sprite pixels.
    glm::vec2 startLayout{adjusted.x, adjusted.w};
    glm::vec2 endLayout{adjusted.z, adjusted.y};
    glm::vec2 startSprite{active.border.x, active.border.y};
    glm::vec2 endSprite{active.border.z, active.border.w};
    glm::vec2 spriteSize = active.Size();
    glm::vec2 result{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        float p = local[axis];
        float fromEnd = size[axis] - p;
        if (p <= startLayout[axis]) {
            result[axis] = startLayout[axis] > 0.0f ? p / startLayout[axis] * startSprite[axis] : 0.0f;
        } else if (fromEnd <= endLayout[axis]) {
            float inBorder = endLayout[axis] > 0.0f ? fromEnd / endLayout[axis] * endSprite[axis] : 0.0f;
            result[axis] = spriteSize[axis] - inBorder;
        } else {
            float middle = size[axis] - startLayout[axis] - endLayout[axis];
            float t = middle > 0.0f ? (p - startLayout[axis]) / middle : 0.0f;
            float spriteMiddle = spriteSize[axis] - startSprite[axis] - endSprite[axis];
            result[axis] = startSprite[axis] + t * spriteMiddle;
        }
    }
    return result;
}

bool FillAndSliceImage::IsRaycastHit(glm::vec2 localPoint, const engine::PixelRect& rect) const {
    const float threshold = m_AlphaHitTestMinimumThreshold;
    // At zero or below the test is off and the touch is accepted without looking at the rectangle
    // or the fill. Above 1 no alpha can reach the threshold, so every touch is refused.
    if (threshold <= 0.0f) return true;
    if (threshold > 1.0f) return false;
    const engine::Sprite* active = activeSprite();
    if (active == nullptr) return true;
    if (!rect.Contains(localPoint)) return false;

    glm::vec2 local = localPoint - rect.min;  // y down from the top-left
    glm::vec2 size = rect.Size();
    float along = 0.0f;
    // Turns the touch into a fraction from the side where the fill starts. Local y runs down, so
    // Up subtracts it: 30 from the top of a height of 100 gives 0.7, a miss at fill 0.5.
    switch (m_FillDirection) {
        case FillDirection::Right:
            along = local.x / size.x;
            break;
        case FillDirection::Left:
            along = (size.x - local.x) / size.x;
            break;
        case FillDirection::Up:
            along = (size.y - local.y) / size.y;
            break;
        case FillDirection::Down:
            along = local.y / size.y;
            break;
    }
    if (m_FillAmount < kMinimumFill || along > m_FillAmount) return false;

    // The sprite may be one part of a larger texture, so its pixelRect origin is added to reach
    // texture pixels.
    glm::vec2 texturePixel =
        glm::vec2(active->pixelRect.x, active->pixelRect.y) + SpritePixelAt(*active, local, size);
    float alpha = 1.0f;
    if (!BilinearAlpha(active->texture.get(), texturePixel, alpha)) {
        engine::Log::Write(kLabel,
                           "Using alphaHitTestMinimumThreshold greater than 0 on Image whose sprite texture "
                           "cannot be read. Texture of sprite '" +
                               active->name +
                               "' has no readable pixels. Also make sure to disable sprite packing for this "
                               "sprite.");
        // An unreadable texture counts as a hit, so the image stays touchable over its filled
        // part.
        return true;
    }
    return alpha >= threshold;
}
