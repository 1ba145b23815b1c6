/*
 * Lays out an interface tree, scales it to the screen and passes drawing and touches on.
 * UpdateLayout walks the tree twice, first for the layout groups and then for the widgets that
 * depend on them; BuildDrawList runs it before handing the canvas to the builder. Pointer calls go
 * to router_. ScaleFactor ties reference units to pixels, and the matrix functions place a world
 * canvas in the scene.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIDrawListBuilder.h"
#include "engine/ui/UISelectable.h"
#include "engine/ui/UISlider.h"

namespace engine {

namespace {

// Descends until an object has an enabled layout group and stops on that branch, since the group
// rebuilds those below it. Inactive objects and ones queued for destruction are skipped with their
// subtrees, as is a nested Canvas; isRoot lets the walk past the canvas it starts on.
void RebuildGroups(SceneObject& o, bool isRoot) {
    if (!o.IsActiveInHierarchy() || o.IsDestroyQueued()) return;
    if (!isRoot && o.GetComponent<Canvas>() != nullptr) return;
    for (LayoutGroup* group : o.GetComponents<LayoutGroup>()) {
        if (group->IsActiveAndEnabled()) {
            group->RebuildLayout();  // and every group below it
            return;
        }
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i) RebuildGroups(*o.Child(i), false);
}

void RefreshWidgets(SceneObject& o, bool isRoot) {
    if (!o.IsActiveInHierarchy() || o.IsDestroyQueued()) return;
    if (!isRoot && o.GetComponent<Canvas>() != nullptr) return;
    for (const auto& c : o.Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        // These are separate tests, not else-ifs, so a component that matches more than one of the
        // types gets each update.
        if (auto* slider = dynamic_cast<UISlider*>(c.get())) slider->UpdateVisuals();
        if (auto* selectable = dynamic_cast<UISelectable*>(c.get())) selectable->ApplyTint();
        if (auto* scroll = dynamic_cast<ScrollView*>(c.get())) scroll->ClampContent();
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i) RefreshWidgets(*o.Child(i), false);
}

}  // namespace

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

void Canvas::SetSize(glm::vec2 pixels) {
    // The comparisons alone would let NaN through, because NaN < 0 is false. Zero is accepted, and
    // ScaleFactor copes with it.
    if (!std::isfinite(pixels.x) || !std::isfinite(pixels.y) || pixels.x < 0 || pixels.y < 0) {
        Log::Write("Canvas", "refused size " + std::to_string(pixels.x) + "x" + std::to_string(pixels.y));
        return;
    }
    size_ = pixels;
}

void Canvas::SetReferenceResolution(glm::vec2 units) {
    if (!std::isfinite(units.x) || !std::isfinite(units.y) || units.x < 0 || units.y < 0) {
        Log::Write("Canvas",
                   "refused reference resolution " + std::to_string(units.x) + "x" + std::to_string(units.y));
        return;
    }
    reference_ = units;
}

float Canvas::ScaleFactor() const {
    if (mode_ != CanvasMode::ScreenOverlay || !(reference_.x > 0.0f) || !(reference_.y > 0.0f)) return 1.0f;
    // A 1024x768 screen with a 1280x720 reference gives min(0.8, 1.067) = 0.8, so the layout is
    // 1280x960 units. An empty canvas would give 0; 1 is returned instead because callers divide
    // by the result.
    const float scale = std::min(size_.x / reference_.x, size_.y / reference_.y);
    return scale > 0.0f ? scale : 1.0f;
}

void Canvas::SetTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (!enabled) router_.CancelAll();
}

UIFrame Canvas::RootFrame() const {
    // Layout in units; the frame's scale takes them to pixels.
    const float scale = ScaleFactor();
    UIFrame frame;
    frame.rect = {glm::vec2(0.0f), size_ / scale};
    frame.scale = glm::vec2(scale);
    return frame;
}

void Canvas::UpdateLayout() {
    ++layoutPasses_;
    // Groups first: scroll views clamp against the content size the groups just set.
    RebuildGroups(GetObject(), true);
    RefreshWidgets(GetObject(), true);
}

void Canvas::LateUpdate() {
    // A world canvas is laid out when it is drawn, touched or queried.
    if (mode_ == CanvasMode::ScreenOverlay) UpdateLayout();
}

void Canvas::BuildDrawList(UIDrawList& list) {
    UpdateLayout();
    UIDrawListBuilder::Build(*this, list);
}

bool Canvas::PointerDown(int pointerId, glm::vec2 position) {
    return router_.Down(*this, pointerId, position);
}

bool Canvas::PointerMove(int pointerId, glm::vec2 position) {
    return router_.Move(*this, pointerId, position);
}

bool Canvas::PointerUp(int pointerId, glm::vec2 position) { return router_.Up(*this, pointerId, position); }

SceneObject* Canvas::HitTest(glm::vec2 position) const { return UIPointerRouter::HitTest(*this, position); }

glm::mat4 Canvas::CanvasToWorldMatrix() const {
    // Pixels grow right and down from the top-left; the world's y is up and the canvas is
    // centred on its object.
    glm::mat4 m = GetTransform().LocalToWorldMatrix();
    // The steps apply to a point in reverse: centring first, then scaling with y flipped. For
    // 1280x720 at 0.01 units per pixel, pixel (0, 0) becomes (-640, -360) and then (-6.4, 3.6) in
    // the object's space.
    m = glm::scale(m, glm::vec3(worldUnitsPerPixel_, -worldUnitsPerPixel_, worldUnitsPerPixel_));
    return glm::translate(m, glm::vec3(-size_ * 0.5f, 0.0f));
}

glm::vec3 Canvas::CanvasToWorld(glm::vec2 pixel) const {
    return glm::vec3(CanvasToWorldMatrix() * glm::vec4(pixel, 0.0f, 1.0f));
}

Canvas* Canvas::Of(const SceneObject& object) {
    // The search starts at the object itself and the nearest canvas wins, so an object under a
    // nested canvas belongs to that one.
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        if (Canvas* canvas = o->GetComponent<Canvas>()) return canvas;
    }
    return nullptr;
}

std::vector<Canvas*> Canvas::ScreenCanvasesTopFirst(const World& world) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : world.FindObjectsOfType<Canvas>()) {
        if (c->IsActiveAndEnabled() && c->Mode() == CanvasMode::ScreenOverlay) canvases.push_back(c);
    }
    // Later in the scene draws later, so it is on top among equal orders.
    std::reverse(canvases.begin(), canvases.end());
    // The sort must be stable to keep the reversed order among equals: A and B with order 0 and C
    // with order 1, in scene order, come out as C, B, A.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder() > b->SortOrder(); });
    return canvases;
}

}  // namespace engine
