#pragma once
// SceneObject: a named node of the scene tree with a transform and components.
//
// An object is active in the hierarchy when it and all its ancestors are active; only then
// do its components receive their lifecycle calls (World.h). Children are ordered: the
// sibling index decides drawing and touch order in the interface. Objects are created and
// destroyed only through the World; a parent owns its children.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {

class SceneObject : public Registered {
public:
    explicit SceneObject(std::string name) : name_(std::move(name)), transform_(*this) {}
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    // Sets the layer of this object and every descendant.
    void SetLayerRecursively(int layer);

    bool IsActiveSelf() const { return activeSelf_; }
    bool IsActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyQueued() const { return destroyQueued_; }

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    SceneObject* Parent() const { return parent_; }
    // Moves this object under `parent` (null: to the root), as its last child. With
    // keepWorldPose the world position and rotation stay; otherwise the local values stay.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    std::size_t ChildCount() const { return children_.size(); }
    SceneObject* Child(std::size_t index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingCount()) - 1); }
    bool IsChildOf(const SceneObject& ancestor) const;

    // Finds a descendant by a '/'-separated path of names ("Panel/Buttons/Ok").
    SceneObject* Find(std::string_view path) const;
    // Path from the root, names joined with '/'.
    std::string Path() const;
    // While another sibling (or root) not queued for destruction bears this object's name,
    // renames it "<name>_2", "<name>_3", ... so that its path names it alone.
    void MakeNameUniqueAmongSiblings();

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class World;
    std::size_t SiblingCount() const;
    std::vector<std::unique_ptr<SceneObject>>& SiblingList() const;
    Component* AttachComponent(std::unique_ptr<Component> component);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
    Transform transform_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->destroyQueued_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (c->destroyQueued_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    }
    return found;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_) return found;
    found = GetComponents<T>();
    for (const auto& child : children_) {
        std::vector<T*> more = child->GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
        if (!includeInactive && !o->activeInHierarchy_) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

}  // namespace engine
