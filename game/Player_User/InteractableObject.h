#pragma once
// InteractableObject: marks a scene object as something the player can aim at (a car, the
// garage computer, a character, a door). The player controller's aim ray finds the marker on
// the hit object and reads what the interaction is about from element 0 of the referenced
// objects, so a marker on a car's body part still points at the car. Before its first frame an
// empty reference list becomes the marker's own object, and the object goes on the
// interactable layer the aim ray looks at.

#include <string_view>
#include <vector>

#include "General/Enums.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class InteractableObject : public engine::Component {
public:
    static constexpr int kInteractableLayer = 7;

    InteractableObjectType _interactableObjectType = InteractableObjectType::none;
    // Shown while the object is aimed at; optional. The renderer's aim outline is drawn round
    // the main object either way.
    engine::Ref<engine::SceneObject> _outline;
    engine::Ref<engine::BoxCollider> _boxCollider;
    std::vector<engine::Ref<engine::SceneObject>> _referencedObjects;

    InteractableObjectType GetInteractableObjectType() const { return _interactableObjectType; }
    engine::BoxCollider* BoxCollider() const { return _boxCollider.Get(); }
    const std::vector<engine::Ref<engine::SceneObject>>& ReferencedObjects() const {
        return _referencedObjects;
    }
    // Element 0 of the references (the marker's own object when there are none).
    engine::SceneObject* MainObject() const;
    // Shows or hides the aim outline (the renderer's, and `_outline` when set).
    void SetOutlineActive(bool active);

    std::string_view TypeName() const override { return "InteractableObject"; }

protected:
    void OnCreate() override;
    void Start() override;

private:
    void Prepare();
};
