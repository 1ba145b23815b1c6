#pragma once
// HelperExtensions: small stateless operations many parts share: enumeration display texts,
// transform resets, uniform shuffles, a bounded search for a component up the hierarchy,
// a delayed activation in real time, and text measurement.
//
// The measurements use the same font metrics and text layout the interface draws with, so a
// box sized by them fits the drawn text; rich-text tags take no room.
//
// The shuffles draw from one shared random source: the game's own (injected at start-up,
// so seeded runs repeat), or one seeded by the system when none was given.

#include <string>
#include <string_view>
#include <utility>

#include "General/Enums.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
class Font;
class SpriteAtlas;
class UIText;
}  // namespace engine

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

    // The height the text element would want at `maxWidth` (wrapped there when it wraps), and
    // the width it would want at `maxHeight`: its rectangle is set to that size for the query
    // and put back; the object's layout elements answer (below zero ignored, the higher priority
    // wins, at equal priority the larger value), and the larger of min and preferred is returned.
    static float GetPreferredHeight(engine::UIText& text, float maxWidth);
    static float GetPreferredWidth(engine::UIText& text, float maxHeight);
    // The same for a text not yet on screen: `text` (rich text) at `fontSize` in `font` (null:
    // fallback metrics), wrapped at `maxWidth`; the width is the widest line unwrapped.
    static float GetPreferredHeight(std::string_view text, float fontSize, float maxWidth,
                                    const engine::Font* font, const engine::SpriteAtlas* sprites = nullptr);
    static float GetPreferredWidth(std::string_view text, float fontSize, const engine::Font* font,
                                   const engine::SpriteAtlas* sprites = nullptr);

    static void SetRandom(engine::Random* random) { random_ = random; }
    static engine::Random& SharedRandom();

private:
    static float MeasureElement(engine::UIText& text, float fixedSize, int axis);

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
