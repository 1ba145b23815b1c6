#pragma once
// Ref<T>: a generation-checked handle to a scene object or component.
//
// Everything the world creates (objects, components) takes a slot in the world's registry.
// A slot's generation goes up when its occupant is deleted, so a Ref to something destroyed
// reads as none instead of dangling. Refs are cheap to copy and safe to keep anywhere.

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

class World;

struct SlotId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is never a live generation
    bool operator==(const SlotId&) const = default;
};

// Base of everything the world registers.
class Registered {
public:
    virtual ~Registered() = default;
    World* GetWorld() const { return world_; }
    SlotId GetSlot() const { return slot_; }

private:
    friend class World;
    World* world_ = nullptr;
    SlotId slot_{};
};

// Looks a slot up; defined in World.cpp so Ref stays header-light.
Registered* LookupSlot(const World* world, SlotId slot);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {  // NOLINT: implicit from a live pointer is the common case
        if (object != nullptr) {
            world_ = object->GetWorld();
            slot_ = object->GetSlot();
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : world_(other.world_), slot_(other.slot_) {
        static_assert(std::is_base_of_v<T, U>, "Ref converts only to a base class");
    }

    T* Get() const {
        if (world_ == nullptr) return nullptr;
        return static_cast<T*>(LookupSlot(world_, slot_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsValid() const { return Get() != nullptr; }
    // True when both name the same slot occupant (dead or alive).
    bool operator==(const Ref& other) const { return world_ == other.world_ && slot_ == other.slot_; }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { *this = Ref(); }
    SlotId Slot() const { return slot_; }

private:
    template <class U>
    friend class Ref;
    World* world_ = nullptr;
    SlotId slot_{};
};

}  // namespace engine
