/*
 * Combines the answers of an object's layout components into one set of sizes per axis. Query runs
 * Resolve separately for the minimum, preferred and flexible values, so each may come from a
 * different component. Disabled components have no say.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

namespace {

// Returns -1 when no component sets the value. If priority 0 reports 200 and priority 1 reports
// 120, the result is 120; at equal priority it would be 200.
template <class Get>
float Resolve(const SceneObject& object, Get get) {
    float value = -1.0f;
    int priority = -1000000;
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        const auto* element = dynamic_cast<const LayoutElement*>(component.get());
        if (element == nullptr) continue;
        float v = get(*element);
        // Skipped before priorities are compared, so an unset value cannot hide one of lower
        // priority.
        if (v < 0.0f) continue;
        int p = element->LayoutPriority();
        if (p > priority || (p == priority && v > value)) {
            value = v;
            priority = p;
        }
    }
    return value;
}

}  // namespace

LayoutSizes LayoutUtility::Query(const SceneObject& object, int axis) {
    LayoutSizes sizes;
    bool x = axis == 0;
    sizes.min = std::max(
        0.0f, Resolve(object, [x](const LayoutElement& e) { return x ? e.MinWidth() : e.MinHeight(); }));
    // Preferred never drops below the minimum: 150 and 100 give 150.
    sizes.preferred = std::max(sizes.min, Resolve(object, [x](const LayoutElement& e) {
                                   return x ? e.PreferredWidth() : e.PreferredHeight();
                               }));
    sizes.flexible = std::max(0.0f, Resolve(object, [x](const LayoutElement& e) {
                                  return x ? e.FlexibleWidth() : e.FlexibleHeight();
                              }));
    return sizes;
}

bool LayoutUtility::IgnoresLayout(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        const auto* element = dynamic_cast<const LayoutElement*>(component.get());
        // One enabled component is enough, whatever its priority.
        if (element != nullptr && element->IgnoresLayout()) return true;
    }
    return false;
}

}  // namespace engine
