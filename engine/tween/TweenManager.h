#pragma once
// TweenManager: the world system that plays tweens, sequences and delayed calls.
//
// Tweens animate a value from where it is when they start playing (after their delay) to an
// end value over a duration, along an ease (OutQuad unless set; see Ease.h). The manager
// advances every top-level tween in the frame's system pass (step 4 of World.h, after the
// components' Update), by game time or, when asked, real time; tweens made during that pass
// first move in the next frame. A non-looping tween lands exactly on its end value in its
// last update and then runs OnComplete once.
//
// A tween may have an owner (the scene object that made it) and a target (the object it
// animates). When either is destroyed the tween ends silently: no callback at all, not even
// OnKill. Once Destroy is queued the tween stops moving until the destruction is carried
// out. Ids are scoped to the owner, so KillById(panel, 1) leaves other objects' tweens with
// id 1 alone. When the scene unloads everything ends silently. Kill functions return how
// many tweens they killed; completing runs OnComplete, killing alone does not.
//
// Delayed calls run a function once after some seconds of game or real time. Each call is
// independent: giving two the same name (or none) never replaces one with the other; a name
// only serves CancelDelayedCall, which cancels that owner's pending calls of that name. A
// call whose owner died never runs.
//
// Callbacks may create, kill, restart or complete any tween, themselves included.
// Get the manager with Tweens(world), which adds it on first use.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/AlphaTarget.h"
#include "engine/tween/DelayedCalls.h"
#include "engine/tween/FillTarget.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/ValueDriver.h"

namespace engine {

class TweenManager : public WorldSystem {
public:
    explicit TweenManager(World& world);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // --- value tweens ---
    // Tweens the value behind getter and setter; its type (float, int, glm::vec2, glm::vec3,
    // glm::vec4) is what the getter returns. No target: SetTarget ties it to an object.
    template <class Getter, class Setter>
    TweenHandle To(Getter getter, Setter setter, std::decay_t<std::invoke_result_t<Getter&>> end,
                   float duration);

    // --- transform tweens (the target is the moved object) ---
    TweenHandle Move(SceneObject& target, const glm::vec3& worldPosition, float duration);
    TweenHandle MoveLocal(SceneObject& target, const glm::vec3& localPosition, float duration);
    // At `unitsPerSecond`: the duration is the distance over the speed, taken at the start.
    TweenHandle MoveAtSpeed(SceneObject& target, const glm::vec3& worldPosition, float unitsPerSecond);
    TweenHandle MoveLocalAtSpeed(SceneObject& target, const glm::vec3& localPosition, float unitsPerSecond);
    // Turns along the shortest arc to the rotation.
    TweenHandle Rotate(SceneObject& target, const glm::quat& worldRotation, float duration);
    TweenHandle RotateLocal(SceneObject& target, const glm::quat& localRotation, float duration);
    // At `degreesPerSecond`, the angle being measured at the start.
    TweenHandle RotateAtSpeed(SceneObject& target, const glm::quat& worldRotation, float degreesPerSecond);
    TweenHandle RotateLocalAtSpeed(SceneObject& target, const glm::quat& localRotation,
                                   float degreesPerSecond);
    TweenHandle Scale(SceneObject& target, const glm::vec3& localScale, float duration);

    // --- fades and fills of interface components (the target is the component's object; the
    // tween also ends silently if the component alone is destroyed) ---
    template <class T>
    TweenHandle Fade(T& component, float endAlpha, float duration);
    template <class T>
    TweenHandle Fill(T& component, float endFill, float duration);

    // --- sequences ---
    SequenceHandle Sequence();

    // --- kills ---
    // Tweens of that owner (null: of no owner) with that id.
    int KillById(SceneObject* owner, int id, bool complete = false);
    int KillByTarget(SceneObject* target, bool complete = false);
    int KillAll(bool complete = false);
    // Live tweens and sequences, nested ones included.
    std::size_t ActiveCount() const { return pool_.LiveCount(); }

    // --- delayed calls ---
    DelayedCallHandle DelayedCall(float seconds, std::function<void()> call, TimeMode mode = TimeMode::Game,
                                  SceneObject* owner = nullptr, std::string name = {});
    // Cancels the owner's (null: no owner's) pending calls of that name; an empty name
    // matches nothing. Returns how many were cancelled.
    int CancelDelayedCall(SceneObject* owner, std::string_view name);
    std::size_t PendingDelayedCalls() const { return delayedCalls_.PendingCount(); }

    // --- world system ---
    void OnFrame() override;
    void OnDestroyed(const Registered& dying) override;
    void OnSceneUnloading() override;

private:
    friend class TweenHandle;
    friend class SequenceHandle;
    enum class KillMode { Callbacks, Silent };
    enum class Placement { Append, Join, Insert };

    TweenHandle Create(std::unique_ptr<TweenDriver> driver, float duration, SceneObject* target,
                       Component* targetComponent = nullptr);
    TweenHandle CreateMove(SceneObject& target, const glm::vec3& end, float duration, float speed,
                           bool local);
    TweenHandle CreateRotate(SceneObject& target, const glm::quat& end, float duration, float speed,
                             bool local);
    Tween* Resolve(const TweenHandle& handle) const;

    // Controls behind the handles.
    void Restart(Tween& tween, bool includeDelay);
    void Complete(Tween& tween);
    void Kill(Tween& tween, bool complete);
    bool IsPlaying(const Tween& tween) const;
    // Kills a record and everything nested in it.
    void KillRecord(std::uint32_t index, KillMode mode);
    // After a move of a top-level record: auto-kill at the end, pause at the start.
    void Settle(Tween& tween, TweenPlayer::Outcome outcome);
    template <class Match>
    int KillWhere(Match match, bool complete);
    enum class LinkState { Alive, Dormant, Dead };
    // Whether the tween's owner, target and target component still live.
    static LinkState Links(const Tween& tween);

    // Sequence building behind SequenceHandle.
    Tween* ResolveSequence(const TweenHandle& handle) const;
    void AddToSequence(const TweenHandle& sequence, const TweenHandle& tween, Placement placement,
                       float atTime);
    void AddInterval(const TweenHandle& sequence, float seconds, bool prepend);
    void AddCallback(const TweenHandle& sequence, std::function<void()> callback, float atTime, bool append);

    World& world_;
    TweenPool pool_;
    TweenPlayer player_;
    DelayedCalls delayedCalls_;
};

// The world's tween manager, added on first use.
TweenManager& Tweens(World& world);

template <class Getter, class Setter>
TweenHandle TweenManager::To(Getter getter, Setter setter, std::decay_t<std::invoke_result_t<Getter&>> end,
                             float duration) {
    using T = std::decay_t<std::invoke_result_t<Getter&>>;
    static_assert(IsTweenValue<T>, "tweens animate float, int, glm::vec2, glm::vec3 or glm::vec4");
    return Create(std::make_unique<ValueDriver<T>>(std::move(getter), std::move(setter), end), duration,
                  nullptr);
}

template <class T>
TweenHandle TweenManager::Fade(T& component, float endAlpha, float duration) {
    static_assert(std::is_base_of_v<Component, T> && std::is_base_of_v<AlphaTarget, T>,
                  "Fade takes a component that implements AlphaTarget");
    Ref<Component> ref(&component);
    auto driver = std::make_unique<ValueDriver<float>>(
        [ref] {
            Component* c = ref.Get();
            return c != nullptr ? static_cast<T*>(c)->GetAlpha() : 0.0f;
        },
        [ref](float alpha) {
            if (Component* c = ref.Get()) static_cast<T*>(c)->SetAlpha(alpha);
        },
        endAlpha);
    return Create(std::move(driver), duration, &component.GetObject(), &component);
}

template <class T>
TweenHandle TweenManager::Fill(T& component, float endFill, float duration) {
    static_assert(std::is_base_of_v<Component, T> && std::is_base_of_v<FillTarget, T>,
                  "Fill takes a component that implements FillTarget");
    Ref<Component> ref(&component);
    auto driver = std::make_unique<ValueDriver<float>>(
        [ref] {
            Component* c = ref.Get();
            return c != nullptr ? static_cast<T*>(c)->GetFillAmount() : 0.0f;
        },
        [ref](float amount) {
            if (Component* c = ref.Get()) static_cast<T*>(c)->SetFillAmount(amount);
        },
        endFill);
    return Create(std::move(driver), duration, &component.GetObject(), &component);
}

}  // namespace engine
