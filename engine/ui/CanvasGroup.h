#pragma once
// CanvasGroup: fades and gates a whole subtree. While enabled, its alpha multiplies the
// colours of every graphic on its object and below; a non-interactable group makes the
// widgets below it ignore the player (touches still stop on them); a group that does not
// block raycasts lets touches pass through its subtree to whatever is underneath. Groups
// combine down the tree unless one ignores its parent groups. Alpha alone never changes where
// touches land: fade a panel out and turn blocking off to let touches through.

#include "engine/scene/Component.h"
#include "engine/tween/AlphaTarget.h"

namespace engine {

class SceneObject;

class CanvasGroup : public Cloneable<CanvasGroup>, public AlphaTarget {
public:
    float GetAlpha() const override { return alpha_; }
    void SetAlpha(float alpha) override;
    bool IsInteractable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
    bool IgnoresParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

    // Whether the groups at and above `object` let its widgets react.
    static bool AllowsInteraction(const SceneObject& object);
    // Whether the groups at and above `object` let touches stop on it.
    static bool AllowsRaycasts(const SceneObject& object);
    std::string_view TypeName() const override { return "CanvasGroup"; }

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
