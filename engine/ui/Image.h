#pragma once
// Image: draws a sprite (or a plain colour) over its rectangle: stretched, nine-sliced by the
// sprite's border, or filled part way for bars and timers.
//
// Filled images show `fillAmount` (0..1) of the rectangle: horizontal and vertical bars grow
// from the origin edge, radial fills sweep round a corner (90), the middle of an edge (180)
// or the centre (360), clockwise or not. Touches can be limited to pixels whose sprite alpha
// reaches a threshold (0 = the whole rectangle). Fades drive its colour alpha (AlphaTarget),
// fill tweens its fill amount (FillTarget). Its preferred layout size is the sprite's size.

#include <optional>

#include "engine/tween/AlphaTarget.h"
#include "engine/tween/FillTarget.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

class Image : public Cloneable<Image, UIGraphic>,
              public AlphaTarget,
              public FillTarget,
              public LayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Horizontal: Left, Right. Vertical: Bottom, Top. Radial90: a corner. Radial180 and
    // Radial360: an edge. Anything else falls back to the method's first origin.
    enum class FillOrigin { Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

    const std::optional<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::optional<Sprite> sprite) { sprite_ = std::move(sprite); }
    Type ImageType() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    FillOrigin GetFillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
    bool IsFillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    float AlphaHitThreshold() const { return alphaHitThreshold_; }
    void SetAlphaHitThreshold(float threshold) { alphaHitThreshold_ = threshold; }

    float GetAlpha() const override { return Color().a; }
    void SetAlpha(float alpha) override;
    float GetFillAmount() const override { return fillAmount_; }
    void SetFillAmount(float amount) override;

    float PreferredWidth() const override { return sprite_ ? sprite_->Size().x : -1.0f; }
    float PreferredHeight() const override { return sprite_ ? sprite_->Size().y : -1.0f; }
    int LayoutPriority() const override { return 0; }

    void PopulateMesh(UIMesh& mesh, const PixelRect& rect) const override;
    bool IsRaycastHit(glm::vec2 localPoint, const PixelRect& rect) const override;
    std::string_view TypeName() const override { return "Image"; }

private:
    void AddSliced(UIMesh& mesh, const PixelRect& rect) const;
    void AddFilled(UIMesh& mesh, const PixelRect& rect) const;
    void AddRadial(UIMesh& mesh, const PixelRect& rect) const;
    // The origin, or the method's first one (logged once) when it does not fit the method.
    FillOrigin EffectiveOrigin() const;

    std::optional<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    FillOrigin fillOrigin_ = FillOrigin::Bottom;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
    float alphaHitThreshold_ = 0.0f;
    mutable bool reportedOrigin_ = false;
};

}  // namespace engine
