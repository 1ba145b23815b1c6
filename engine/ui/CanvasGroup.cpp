/*
 * Limits a group's alpha and decides whether the groups at and above an object let it react or
 * take touches, walking from the object towards the root until an enabled group refuses or ignores
 * its parents.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

template <class Test>
bool AllGroupsAllow(const SceneObject& object, Test test) {
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        bool stop = false;
        for (const CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
            if (!group->IsActiveAndEnabled()) continue;
            if (!test(*group)) return false;
            // The flag is acted on after the inner loop, so the other groups on this object still
            // count.
            stop = stop || group->IgnoresParentGroups();
        }
        if (stop) break;
    }
    return true;
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    // NaN and infinities become fully opaque.
    alpha_ = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 1.0f;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    return AllGroupsAllow(object, [](const CanvasGroup& g) { return g.IsInteractable(); });
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
    return AllGroupsAllow(object, [](const CanvasGroup& g) { return g.BlocksRaycasts(); });
}

}  // namespace engine
