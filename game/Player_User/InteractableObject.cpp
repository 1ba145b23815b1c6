#include "Player_User/InteractableObject.h"

engine::SceneObject* InteractableObject::MainObject() const {
    if (!_referencedObjects.empty() && _referencedObjects[0].Get() != nullptr)
        return _referencedObjects[0].Get();
    return &GetObject();
}

void InteractableObject::SetOutlineActive(bool active) {
    if (engine::SceneObject* outline = _outline.Get()) outline->SetActive(active);
}

// The layer at once, so the aim ray sees the marker from its first frame; the reference list
// only at Start, after the scene has filled it.
void InteractableObject::OnCreate() { GetObject().SetLayer(kInteractableLayer); }

void InteractableObject::Start() { Prepare(); }

void InteractableObject::Prepare() {
    if (_referencedObjects.empty()) _referencedObjects.emplace_back(&GetObject());
    GetObject().SetLayer(kInteractableLayer);
}
