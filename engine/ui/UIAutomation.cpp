/*
 * Checks whether a touch at an element's centre would reach it, and taps it there. Tap runs
 * CheckReachable first and sends pointer events only when that returns an empty string. Failures
 * come back as text, from the most general cause to the most specific.
 */
#include "engine/ui/UIAutomation.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPointerRouter.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIToggle.h"

namespace engine {

namespace {

std::string Named(std::string_view kind, std::string_view name) {
    return std::string(kind) + " '" + std::string(name) + "'";
}

}  // namespace

std::optional<PixelRect> UIAutomation::RectOf(const SceneObject& object) {
    std::optional<UIFrame> frame = UIRect::FrameOf(object);
    if (!frame) return std::nullopt;
    return frame->CanvasRect();
}

std::string UIAutomation::CheckReachable(const Component& target, bool drag, std::string_view kind,
                                         std::string_view name) {
    const SceneObject& object = target.GetObject();
    Canvas* canvas = Canvas::Of(object);
    // No canvas counts as reachable; Tap then operates the element directly.
    if (canvas == nullptr) return {};
    if (!canvas->IsActiveAndEnabled()) return Named(kind, name) + " is on a disabled canvas";
    if (!canvas->IsTouchEnabled()) {
        return Named(kind, name) + " cannot be touched: touches are off on canvas '" +
               canvas->GetObject().Path() + "'";
    }
    // Must come before the rectangle is read and the hit test runs, so both use the current
    // layout.
    canvas->UpdateLayout();
    std::optional<PixelRect> rect = RectOf(object);
    if (!rect || rect->IsEmpty()) return Named(kind, name) + " has no area to touch";
    glm::vec2 centre = rect->Center();
    // Only an overlay canvas is tested against its own bounds, which start at the origin.
    if (canvas->Mode() == CanvasMode::ScreenOverlay &&
        !PixelRect{glm::vec2(0.0f), canvas->Size()}.Contains(centre)) {
        return Named(kind, name) + " is off screen";
    }
    SceneObject* hit = canvas->HitTest(centre);
    if (hit == nullptr) {
        return Named(kind, name) + " does not take touches (masked out, or a canvas group lets them through)";
    }
    // The object hit need not be the target's own; what counts is which component the router picks
    // for it.
    if (UIPointerRouter::FindTarget(*hit, *canvas, drag) != &target) {
        return Named(kind, name) + " is covered by '" + hit->Path() + "'";
    }
    return {};
}

std::string UIAutomation::Tap(Component& target, std::string_view kind, std::string_view name) {
    std::string problem = CheckReachable(target, false, kind, name);
    if (!problem.empty()) return problem;
    // Looked up again because the check also passes without a canvas.
    Canvas* canvas = Canvas::Of(target.GetObject());
    if (canvas == nullptr) {
        if (auto* button = dynamic_cast<UIButton*>(&target)) {
            return button->Click() ? std::string() : Named(kind, name) + " is not interactable";
        }
        if (auto* toggle = dynamic_cast<UIToggle*>(&target)) {
            // There is no canvas position to pass on, and OnTap returns nothing, so this reports
            // success.
            toggle->OnTap(glm::vec2(0.0f));
            return {};
        }
        return Named(kind, name) + " cannot be tapped";
    }
    // The rectangle exists here: with a canvas, CheckReachable has already refused elements
    // without one.
    glm::vec2 centre = RectOf(target.GetObject())->Center();
    // Down and up at the same point with the same pointer id make up the tap.
    canvas->PointerDown(kConsolePointer, centre);
    canvas->PointerUp(kConsolePointer, centre);
    return {};
}

}  // namespace engine
