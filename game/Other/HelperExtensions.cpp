/*
 * Offers helpers for transform resets, delayed activation, a shared random source and text
 * measuring. Measuring has two routes: a live text element is asked through the layout system with
 * one side of its rectangle held fixed for the moment, while a bare string is parsed and laid out
 * from scratch with the given font and size.
 */
#include "Other/HelperExtensions.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RichTextParser.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace {

// Laid out as a text element lays out its own text (its size clamp, the ceiling of the size).
glm::vec2 MeasureText(std::string_view text, float fontSize, float width, bool wrap, const engine::Font* font,
                      const engine::SpriteAtlas* sprites) {
    // The clamped size is used for parsing and layout alike, so markup and line metrics agree.
    const float size = std::clamp(fontSize, 1.0f, 2000.0f);
    engine::RichTextResult parsed = engine::RichTextParser::Parse(text, size, true);
    engine::TextLayout layout;
    layout.Build(parsed.runs, font, sprites, size, {width, wrap, 0.0f});
    return glm::ceil(layout.Size());
}

}  // namespace

void HelperExtensions::ResetLocalTransform(engine::Transform& transform, bool position, bool rotation,
                                           bool scale) {
    if (position) transform.SetLocalPosition(glm::vec3(0.0f));
    if (rotation) transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (scale) transform.SetLocalScale(glm::vec3(1.0f));
}

void HelperExtensions::ResetTransform(engine::Transform& transform, bool position, bool rotation,
                                      bool scale) {
    // Position alone is reset in world space: under an unrotated, unscaled parent at (5, 0, 0) the
    // local position becomes (-5, 0, 0). Rotation and scale are reset relative to the parent.
    if (position) transform.SetPosition(glm::vec3(0.0f));
    if (rotation) transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (scale) transform.SetLocalScale(glm::vec3(1.0f));
}

void HelperExtensions::SetActiveStateAfter(engine::SceneObject& object, bool activeState, float delay) {
    engine::Ref<engine::SceneObject> target = &object;
    engine::Tweens(*object.GetWorld())
        .DelayedCall(
            delay,
            [target, activeState] {
                // The state is compared when the delay ends, not when it was asked for, so an
                // object already in the wanted state is left alone.
                if (engine::SceneObject* o = target.Get(); o != nullptr && o->IsActiveSelf() != activeState) {
                    o->SetActive(activeState);
                }
            },
            engine::TimeMode::Real, &object);
}

engine::Random& HelperExtensions::SharedRandom() {
    // An assigned generator takes precedence on each call, so callers should not hold on to the
    // returned reference across a change of random_.
    if (random_ != nullptr) return *random_;
    // Seeded once, on the first call to reach it, and shared by later calls so that they continue
    // one sequence.
    static engine::Random systemSeeded(std::random_device{}());
    return systemSeeded;
}

float HelperExtensions::MeasureElement(engine::UIText& text, float fixedSize, int axis) {
    engine::SceneObject& object = text.GetObject();
    engine::UIRect* rect = object.GetComponent<engine::UIRect>();
    std::optional<engine::UIFrame> frame = engine::UIRect::FrameOf(object);
    if (rect == nullptr || !frame) {
        // Not placed on a canvas: the text alone answers.
        return axis == 1 ? std::ceil(text.LayoutForWidth(fixedSize).Size().y) : text.PreferredWidth();
    }
    // The element is resized only for the query. Its size delta is kept here and put back below,
    // so the visible layout does not keep the trial size.
    const glm::vec2 savedSizeDelta = rect->SizeDelta();
    glm::vec2 size = frame->rect.Size();
    // The fixed side is the one not being measured: axis 1 asks for height, so index 0, the width,
    // is set.
    size[axis == 1 ? 0 : 1] = fixedSize;
    rect->SetSize(size);
    // Must run between the resize and the restore, since a wrapped text's height depends on the
    // width set above.
    const engine::LayoutSizes sizes = engine::LayoutUtility::Query(object, axis);
    rect->SetSizeDelta(savedSizeDelta);
    // The minimum wins when it is larger: a minimum of 30 and a preferred size of 24 give 30.
    return std::max(sizes.min, sizes.preferred);
}

float HelperExtensions::GetPreferredHeight(engine::UIText& text, float maxWidth) {
    return MeasureElement(text, maxWidth, 1);
}

float HelperExtensions::GetPreferredWidth(engine::UIText& text, float maxHeight) {
    return MeasureElement(text, maxHeight, 0);
}

float HelperExtensions::GetPreferredHeight(std::string_view text, float fontSize, float maxWidth,
                                           const engine::Font* font, const engine::SpriteAtlas* sprites) {
    // Wrapping is on, so a narrower maxWidth yields more lines and a greater height.
    return MeasureText(text, fontSize, maxWidth, true, font, sprites).y;
}

float HelperExtensions::GetPreferredWidth(std::string_view text, float fontSize, const engine::Font* font,
                                          const engine::SpriteAtlas* sprites) {
    // With wrapping off the zero width sets no limit, and the longest line decides the result.
    return MeasureText(text, fontSize, 0.0f, false, font, sprites).x;
}
