#include "Player_User/InteractableObject.h"

#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

engine::SceneObject* InteractableObject::MainObject() const {
    if (!_referencedObjects.empty() && _referencedObjects[0].Get() != nullptr)
        return _referencedObjects[0].Get();
    return &GetObject();
}

void InteractableObject::SetOutlineActive(bool active) {
    if (engine::SceneObject* outline = _outline.Get()) outline->SetActive(active);
    // The renderer's aim outline goes round the whole object the interaction is about (the
    // car, not the body part carrying the marker); switching off only clears our own.
    engine::World* world = GetWorld();
    engine::Renderer* renderer = world != nullptr ? world->GetService<engine::Renderer>() : nullptr;
    engine::SceneObject* main = MainObject();
    if (renderer == nullptr || main == nullptr) return;
    if (active) {
        renderer->SetOutlinedObject(main);
    } else if (renderer->OutlinedObject().Get() == main) {
        renderer->SetOutlinedObject(engine::Ref<engine::SceneObject>());
    }
}

// The layer at once, so the aim ray sees the marker from its first frame; the reference list
// only at Start, after the scene has filled it.
void InteractableObject::OnCreate() { GetObject().SetLayer(kInteractableLayer); }

void InteractableObject::Start() { Prepare(); }

void InteractableObject::Prepare() {
    if (_referencedObjects.empty()) _referencedObjects.emplace_back(&GetObject());
    GetObject().SetLayer(kInteractableLayer);
}
