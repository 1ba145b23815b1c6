#pragma once
// HelperExtensions: small stateless operations many parts share: enumeration display texts,
// transform resets, uniform shuffles, a bounded search for a component up the hierarchy,
// and a delayed activation in real time.
//
// The shuffles draw from one shared random source: the game's own (injected at start-up,
// so seeded runs repeat), or one seeded by the system when none was given.

#include <string>
#include <utility>

#include "General/Enums.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

class HelperExtensions {
public:
    template <class E>
    static std::string Description(E value) {
        return ::Description(value);
    }

    // For each flag: local position to zero, local rotation to identity, local scale to one.
    static void ResetLocalTransform(engine::Transform& transform, bool position, bool rotation, bool scale);
    // As ResetLocalTransform, but the position reset puts the object at the world origin.
    static void ResetTransform(engine::Transform& transform, bool position, bool rotation, bool scale);

    // In-place Fisher-Yates: for i from 0 to n-2, r uniform in [0, n-1-i], swap i and i+r.
    template <class Container>
    static void ShuffleArray(Container& items) {
        Shuffle(items);
    }
    template <class Container>
    static void ShuffleList(Container& items) {
        Shuffle(items);
    }

    // Looks on the object, then its parent and so on, checking at most `numberOfParentsToCheck`
    // objects in all (the object itself first), stopping at the top of the hierarchy.
    template <class T>
    static bool TryToGetComponentInParent(const engine::Transform& transform, int numberOfParentsToCheck,
                                          T*& component) {
        component = nullptr;
        const engine::SceneObject* object = &transform.GetObject();
        for (int checked = 0; object != nullptr && checked < numberOfParentsToCheck; ++checked) {
            if ((component = object->GetComponent<T>()) != nullptr) return true;
            object = object->Parent();
        }
        return false;
    }

    // After `delay` seconds of real time, sets the object's active state if it differs.
    static void SetActiveStateAfter(engine::SceneObject& object, bool activeState, float delay);

    static void SetRandom(engine::Random* random) { random_ = random; }
    static engine::Random& SharedRandom();

private:
    template <class Container>
    static void Shuffle(Container& items) {
        const int n = static_cast<int>(items.size());
        engine::Random& random = SharedRandom();
        for (int i = 0; i < n - 1; ++i) {
            int r = random.Range(0, n - i);
            using std::swap;
            swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(i + r)]);
        }
    }

    static inline engine::Random* random_ = nullptr;
};
