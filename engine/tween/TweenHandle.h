#pragma once
// TweenHandle: what game code keeps of a tween or a sequence.
//
// A small value (the manager, a pool slot and the generation it was made for) that is cheap
// to copy and safe to keep anywhere: once the tween has finished or been killed, every call
// is a no-op and IsActive() is false, even if the slot now holds another tween. Setters
// return the handle, so a tween is set up in one expression:
//
//     Tweens(GetWorldRef()).MoveLocal(*panel, {0, 40, 0}, 0.3f)
//         .SetEase(Ease::OutBack).SetOwner(&GetObject()).SetId(1);
//
// Controls act on top-level tweens and sequences; a tween inside a sequence is driven by the
// sequence only, so its controls do nothing except Kill, which takes it out of the sequence
// (the sequence keeps its timing). A handle must not outlive its World.

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class SceneObject;
class Tween;
class TweenManager;

class TweenHandle {
public:
    TweenHandle() = default;

    // --- set-up ---
    TweenHandle SetEase(Ease ease) const;
    // A count of cycles (0 counts as 1), or -1 to loop forever. Inside a sequence, forever
    // counts as one cycle.
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // Seconds to wait before starting; the start value is read when the delay is over.
    // Meant for set-up: a delay set while playing applies at once if not yet run out.
    TweenHandle SetDelay(float seconds) const;
    // Id for KillById; ids are scoped to the owner.
    TweenHandle SetId(int id) const;
    // The scene object that made the tween: its destruction ends the tween silently.
    TweenHandle SetOwner(SceneObject* owner) const;
    // The scene object the tween animates (transform tweens and fades set it themselves):
    // its destruction ends the tween silently, and KillByTarget finds the tween by it.
    TweenHandle SetTarget(SceneObject* target) const;
    TweenHandle SetTimeMode(TimeMode mode) const;
    // Real time ignores the time scale; game time (the default) follows it.
    TweenHandle SetRealTime(bool realTime) const;
    // On by default: a tween that completes is killed. Off: it stays, paused at its end,
    // and can be played backwards or restarted.
    TweenHandle SetAutoKill(bool autoKill) const;

    // --- callbacks ---
    // Once the end value is reached (each time, when auto-kill is off and it is replayed).
    TweenHandle OnComplete(std::function<void()> callback) const;
    // At the end of every cycle, the last one included (before OnComplete).
    TweenHandle OnStepComplete(std::function<void()> callback) const;
    // After every update that moved the value.
    TweenHandle OnUpdate(std::function<void()> callback) const;
    // When the tween is killed, by a call or after completing; not when it ends silently
    // because its owner or target died or the scene unloads.
    TweenHandle OnKill(std::function<void()> callback) const;

    // --- controls ---
    void Pause() const;
    void Play() const;
    void TogglePause() const;
    // Back to the start value (and the delay, unless includeDelay is false), playing forward.
    void Restart(bool includeDelay = true) const;
    // Plays towards the start; on reaching it the tween pauses there. Step and completion
    // callbacks run only while playing forward. From OnComplete it turns the tween round
    // instead of letting it be auto-killed (a ping-pong).
    void PlayBackwards() const;
    void PlayForward() const;
    // Jumps to the end (for an endless loop, the end of the current cycle), running the
    // callbacks on the way, OnComplete included.
    void Complete() const;
    // Kills the tween; with complete, it first completes (see Complete).
    void Kill(bool complete = false) const;

    // --- state ---
    bool IsActive() const;
    // Active, not paused, and not waiting at its end or start.
    bool IsPlaying() const;
    bool IsBackwards() const;
    // Seconds played, all loops included, the delay excluded.
    float Elapsed() const;
    // One cycle, or all loops (infinity for an endless loop). A tween moving at a speed
    // knows its duration once it has started.
    float Duration(bool includeLoops = true) const;
    // Cycles finished so far.
    int CompletedLoops() const;

    explicit operator bool() const { return IsActive(); }
    bool operator==(const TweenHandle& other) const = default;

protected:
    friend class TweenManager;
    TweenHandle(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : manager_(manager), index_(index), generation_(generation) {}
    Tween* Resolve() const;

    TweenManager* manager_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
