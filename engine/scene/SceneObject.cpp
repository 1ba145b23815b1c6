/*
 * Maintains the object tree, in which a parent's child list, or the world's root list, owns each
 * object. SiblingList picks the right list, so naming and ordering treat roots and children alike.
 * Changes of parent or active flag go through PropagateActive on the world, and reordering or
 * attaching a component reports TreeChanged. Objects queued for destruction stay in the lists:
 * name lookups skip them, but sibling counts and indexes include them.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "engine/scene/World.h"

namespace engine {

SceneObject::~SceneObject() = default;

void SceneObject::SetLayerRecursively(int layer) {
    layer_ = layer;
    for (auto& child : children_) child->SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root has no parent to switch it off, so it is treated as if under an active one.
    GetWorld()->PropagateActive(*this, parent_ == nullptr || parent_->activeInHierarchy_);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    if (parent == this || (parent != nullptr && parent->IsChildOf(*this))) return;  // would make a cycle
    // The pose is read before the move, while the old parent still applies, so that it can be put
    // back under the new one.
    glm::vec3 position = transform_.Position();
    glm::quat rotation = transform_.Rotation();
    World& world = *GetWorld();
    world.Attach(world.Detach(*this), parent);
    transform_.MarkChanged();
    if (keepWorldPose) transform_.SetPositionAndRotation(position, rotation);
    world.PropagateActive(*this, parent_ == nullptr || parent_->activeInHierarchy_);
}

SceneObject* SceneObject::Child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::SiblingList() const {
    return parent_ != nullptr ? parent_->children_ : GetWorld()->roots_;
}

std::size_t SceneObject::SiblingCount() const { return SiblingList().size(); }

void SceneObject::MakeNameUniqueAmongSiblings() {
    std::unordered_set<std::string> taken;
    for (const std::unique_ptr<SceneObject>& sibling : SiblingList()) {
        if (sibling.get() != this && !sibling->destroyQueued_) taken.insert(sibling->name_);
    }
    // Suffixes are added to the original name, not to the last attempt: with Door and Door_2
    // taken, the result is Door_3 rather than Door_2_3.
    const std::string base = name_;
    for (int n = 2; taken.count(name_) != 0; ++n) name_ = base + "_" + std::to_string(n);
}

int SceneObject::GetSiblingIndex() const {
    const auto& list = SiblingList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    int current = GetSiblingIndex();
    if (current < 0) return;
    int last = static_cast<int>(list.size()) - 1;
    // Out-of-range requests go to the nearest end: with four siblings, 99 becomes 3 and -5 becomes
    // 0.
    index = std::clamp(index, 0, last);
    if (index == current) return;
    // Ownership is taken out before the erase, which would otherwise delete this very object. The
    // index means the final place: moving A to 2 in A B C D gives B C A D.
    auto self = std::move(list[static_cast<std::size_t>(current)]);
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, std::move(self));
    GetWorld()->TreeChanged();
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent_; o != nullptr; o = o->parent_) {
        if (o == &ancestor) return true;
    }
    return false;
}

// Follows the path one level of children at a time and takes the first match at each, without
// backtracking if a later part is missing.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current != nullptr) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty parts are skipped, so /Arm//Hand is read as Arm/Hand.
        if (name.empty()) continue;
        const SceneObject* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name_ == name && !child->destroyQueued_) {
                next = child.get();
                break;
            }
        }
        current = next;
    }
    // A path with no names in it leaves current at this object, which is reported as not found.
    return const_cast<SceneObject*>(current == this ? nullptr : current);
}

std::string SceneObject::Path() const { return parent_ != nullptr ? parent_->Path() + "/" + name_ : name_; }

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The back pointer and the list entry are in place before the world is told, so code run from
    // OnComponentAttached can reach the object. The component must not be null.
    raw->object_ = this;
    components_.push_back(std::move(component));
    GetWorld()->TreeChanged();
    GetWorld()->OnComponentAttached(*raw);
    return raw;
}

}  // namespace engine
