/*
 * Keeps the state of an icon burst in two parallel lists, where an icon and its flight share an
 * index. Prepare anchors an icon at its parent's centre, ToLocal turns a canvas point into an
 * offset from that centre, Move tweens to such an offset, and Park hides the icon and clears its
 * position.
 */
#include "UI/FlyingIcons.h"

#include <optional>

#include "Other/HelperExtensions.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

void FlyingIcons::Set(const std::vector<engine::Image*>& icons) {
    // Ends the flights first, because the assignment below replaces the handles needed to stop
    // them.
    for (engine::SequenceHandle& flight : flights_) flight.Kill();
    icons_.assign(icons.begin(), icons.end());
    flights_.assign(icons.size(), engine::SequenceHandle());
}

glm::vec2 FlyingIcons::FirstIconCenter() const {
    for (const engine::Ref<engine::Image>& icon : icons_) {
        if (engine::Image* image = icon.Get()) {
            engine::UIRect* rect = image->GetObject().GetComponent<engine::UIRect>();
            return rect != nullptr ? rect->Rect().Center() : glm::vec2(0.0f);
        }
    }
    return glm::vec2(0.0f);
}

engine::SceneObject* FlyingIcons::Parent() const {
    for (const engine::Ref<engine::Image>& icon : icons_) {
        // The first icon still alive speaks for the set, since the icons share one parent.
        if (engine::Image* image = icon.Get()) return image->GetObject().Parent();
    }
    return nullptr;
}

void FlyingIcons::MoveParentTo(glm::vec2 canvasPoint) {
    engine::SceneObject* parent = Parent();
    if (parent == nullptr) return;
    if (engine::UIRect* rect = parent->GetComponent<engine::UIRect>()) {
        // Moves by the gap between centre and target: from (100, 150) to (300, 200) is a move of
        // (200, 50).
        rect->MoveByCanvasPixels(canvasPoint - rect->Rect().Center());
    }
}

glm::vec2 FlyingIcons::ToLocal(glm::vec2 canvasPoint) const {
    engine::SceneObject* parent = Parent();
    std::optional<engine::UIFrame> frame =
        parent != nullptr ? engine::UIRect::FrameOf(*parent) : std::nullopt;
    if (!frame) return glm::vec2(0.0f);
    return frame->ToLocal(canvasPoint) - frame->rect.Center();
}

engine::UIRect* FlyingIcons::Prepare(std::size_t index) {
    // The index is not checked, so it must be below Count(). The old flight ends first, or it
    // could keep moving the icon being reset.
    flights_[index].Kill();
    engine::Image* image = icons_[index].Get();
    if (image == nullptr) return nullptr;
    engine::UIRect* rect = image->GetObject().GetComponent<engine::UIRect>();
    if (rect == nullptr) {
        // The flag covers the whole set and Set does not clear it, so later icons without a UIRect
        // go unlogged.
        if (!reportedWithoutRect_) {
            reportedWithoutRect_ = true;
            engine::Log::Write(label_,
                               image->GetObject().Path() + ": " + what_ + " without a UIRect cannot fly");
        }
        return nullptr;
    }
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition(glm::vec2(0.0f));
    image->SetColor(glm::vec4(1.0f));
    image->GetObject().SetActive(true);
    return rect;
}

void FlyingIcons::Park(engine::Image& icon) {
    engine::SceneObject& object = icon.GetObject();
    object.SetActive(false);
    HelperExtensions::ResetLocalTransform(object.GetTransform(), true, true, true);
    if (engine::UIRect* rect = object.GetComponent<engine::UIRect>())
        rect->SetAnchoredPosition(glm::vec2(0.0f));
}

engine::TweenHandle FlyingIcons::Move(engine::World& world, engine::UIRect& icon, glm::vec2 anchoredEnd,
                                      float duration) {
    // The callbacks hold a Ref, so a step after the icon is gone reads zero and writes nothing.
    engine::Ref<engine::UIRect> rect(&icon);
    return engine::Tweens(world)
        .To(
            [rect] {
                engine::UIRect* r = rect.Get();
                return r != nullptr ? r->AnchoredPosition() : glm::vec2(0.0f);
            },
            [rect](glm::vec2 position) {
                if (engine::UIRect* r = rect.Get()) r->SetAnchoredPosition(position);
            },
            anchoredEnd, duration)
        .SetTarget(&icon.GetObject());
}
