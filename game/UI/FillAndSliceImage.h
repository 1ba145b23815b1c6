#pragma once
// FillAndSliceImage: an interface image that is nine-sliced and filled at the same time, so a
// rounded progress bar grows without squashing its ends.
//
// The sprite's borders keep their size while the middle stretches (borders wider than the
// rectangle shrink in proportion), and the fill amount cuts the nine cells along one
// direction. With preserveBorder the end border travels with the fill edge instead of being
// cut. An optional companion element (a knob, a glow) is moved to the fill edge. Touches can
// be limited to the drawn part and to sprite pixels whose alpha reaches a threshold. It acts
// as a layout element (preferred size: the sprite's borders) and takes fades and fill tweens.
//
// The canvas rebuilds every mesh on each draw list, so setters need no dirty marks. Engine
// sprites and canvases carry no pixels-per-unit and no transparent insets: both units are
// the default 100 and the insets are zero.

#include <optional>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/AlphaTarget.h"
#include "engine/tween/FillTarget.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIRect.h"

class FillAndSliceImage : public engine::Cloneable<FillAndSliceImage, engine::UIGraphic>,
                          public engine::AlphaTarget,
                          public engine::FillTarget,
                          public engine::LayoutElement {
public:
    enum class FillDirection { Right = 0, Left = 1, Up = 2, Down = 3 };

    // Below this fill nothing is drawn.
    static constexpr float kMinimumFill = 0.001f;
    static constexpr float kMinimumPixelsPerUnitMultiplier = 0.01f;
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    const std::optional<engine::Sprite>& sprite() const { return m_Sprite; }
    void SetSprite(std::optional<engine::Sprite> newSprite) { m_Sprite = std::move(newSprite); }
    const std::optional<engine::Sprite>& overrideSprite() const { return m_OverrideSprite; }
    void SetOverrideSprite(std::optional<engine::Sprite> newSprite) {
        m_OverrideSprite = std::move(newSprite);
    }
    // The override when set, else the sprite; null without either.
    const engine::Sprite* activeSprite() const;

    FillDirection fillDirection() const { return m_FillDirection; }
    void SetFillDirection(FillDirection direction) { m_FillDirection = direction; }
    float fillAmount() const { return m_FillAmount; }
    bool fillCenter() const { return m_FillCenter; }
    void SetFillCenter(bool fill) { m_FillCenter = fill; }
    bool preserveBorder() const { return m_PreserveBorder; }
    void SetPreserveBorder(bool preserve) { m_PreserveBorder = preserve; }
    float pixelsPerUnitMultiplier() const { return m_PixelsPerUnitMultiplier; }
    // At least kMinimumPixelsPerUnitMultiplier; a non-finite value is refused (logged, kept).
    void SetPixelsPerUnitMultiplier(float multiplier);
    float alphaHitTestMinimumThreshold() const { return m_AlphaHitTestMinimumThreshold; }
    void SetAlphaHitTestMinimumThreshold(float threshold) { m_AlphaHitTestMinimumThreshold = threshold; }

    // Moved along with the fill edge (anchored x = width * fill); anchored at the left middle
    // with a centred pivot when this image is enabled.
    engine::UIRect* imageToMoveWithBorder() const { return m_imageToMoveWithBorder.Get(); }
    void SetImageToMoveWithBorder(engine::UIRect* element) { m_imageToMoveWithBorder = element; }

    // Sprite pixels per layout pixel, the multiplier applied.
    float pixelsPerUnit() const;
    bool hasBorder() const;
    // The active sprite's texture; null draws plain white.
    const engine::UITexture* mainTexture() const;

    // AlphaTarget, FillTarget. The fill is clamped to 0..1 (non-finite: 0).
    float GetAlpha() const override { return Color().a; }
    void SetAlpha(float alpha) override;
    float GetFillAmount() const override { return m_FillAmount; }
    void SetFillAmount(float amount) override;

    // LayoutElement.
    float MinWidth() const override { return 0.0f; }
    float MinHeight() const override { return 0.0f; }
    float PreferredWidth() const override;
    float PreferredHeight() const override;
    int LayoutPriority() const override { return 0; }

    void PopulateMesh(engine::UIMesh& mesh, const engine::PixelRect& rect) const override;
    bool IsRaycastHit(glm::vec2 localPoint, const engine::PixelRect& rect) const override;
    std::string_view TypeName() const override { return "FillAndSliceImage"; }

protected:
    void OnEnable() override;

private:
    // A box measured from the rectangle's bottom-left, y up, with the uvs of its corners.
    struct Cell {
        glm::vec2 min;
        glm::vec2 max;
        glm::vec2 uvMin;  // at min (bottom-left)
        glm::vec2 uvMax;  // at max (top-right)
    };

    // Sprite borders in layout pixels (left, bottom, right, top), shrunk to fit `size`.
    glm::vec4 AdjustedBorders(const engine::Sprite& active, glm::vec2 size) const;
    void AddSlicedCells(engine::UIMesh& mesh, const engine::PixelRect& rect,
                        const engine::Sprite& active) const;
    // Adds `cell` filled to `localFill` along the fill direction.
    void AddFilledCell(engine::UIMesh& mesh, const engine::PixelRect& rect, Cell cell, float localFill) const;
    void MoveCompanion(float x) const;
    // The local point (y down from the top-left) in sprite pixels, through the nine-slice.
    glm::vec2 SpritePixelAt(const engine::Sprite& active, glm::vec2 local, glm::vec2 size) const;

    std::optional<engine::Sprite> m_Sprite;
    std::optional<engine::Sprite> m_OverrideSprite;
    FillDirection m_FillDirection = FillDirection::Right;
    float m_FillAmount = 1.0f;
    bool m_FillCenter = true;
    bool m_PreserveBorder = false;
    engine::Ref<engine::UIRect> m_imageToMoveWithBorder;
    float m_PixelsPerUnitMultiplier = 1.0f;
    float m_AlphaHitTestMinimumThreshold = 0.0f;
};
