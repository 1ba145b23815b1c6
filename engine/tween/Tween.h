#pragma once
// Tween: one record of the tween manager's pool, either a value tween or a sequence.
//
// It holds the settings, the playhead and the callbacks; the playback logic is in
// TweenPlayer and the bookkeeping in TweenManager. Game code never sees a Tween: it keeps a
// TweenHandle, which names a pool slot and the generation it was made for, so a handle
// outliving its tween reads as inactive instead of reaching a recycled record.
//
// The playhead is (loop, cycleTime): the index of the current cycle and the seconds into it,
// kept in double so that frames of 1/60 s add up to whole seconds. A sequence's items
// place its children (and plain callbacks) on its own timeline.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Tween {
public:
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

    struct SequenceItem {
        std::uint32_t child = kNone;  // pool index of the nested tween; kNone for a callback or a removed one
        double start = 0.0;           // sequence time where the child (with its delay) begins
        std::function<void()> callback;
        bool fired = false;  // the callback ran since playback last went back before `start`
    };

    // Back to a free slot's state; the generation is left to the pool.
    void Reset();

    int EffectiveLoops() const { return parent != kNone && loops < 0 ? 1 : loops; }
    bool IsInfinite() const { return EffectiveLoops() < 0; }
    double TotalDuration() const {
        return IsInfinite() ? std::numeric_limits<double>::infinity() : double(duration) * EffectiveLoops();
    }
    // Seconds played, loops included, delay excluded.
    double Position() const { return double(loop) * duration + cycleTime; }
    // Length the tween takes in a sequence: its delay and all its loops.
    double SpanInSequence() const { return double(delay) + TotalDuration(); }

    // Pool state.
    std::uint32_t index = kNone;  // own slot
    std::uint32_t generation = 1;
    std::uint32_t stamp = 0;  // bumped whenever the playhead is taken over; see TweenPlayer
    bool alive = false;
    bool isSequence = false;
    std::uint32_t parent = kNone;  // the sequence that drives this tween

    // Lifetime links: the tween ends silently when any of these dies.
    Ref<SceneObject> owner;
    Ref<SceneObject> target;
    Ref<Component> targetComponent;
    bool hasId = false;
    int id = 0;

    // Settings.
    Ease ease = Ease::OutQuad;
    float delay = 0.0f;
    float duration = 0.0f;
    float speed = 0.0f;  // > 0: duration = distance / speed, measured when the tween starts
    int loops = 1;       // -1 forever
    LoopType loopType = LoopType::Restart;
    TimeMode timeMode = TimeMode::Game;
    bool autoKill = true;

    // Playhead.
    bool playing = true;
    bool backwards = false;
    bool started = false;   // the start value was read
    bool finished = false;  // at the end of its last cycle
    double delayElapsed = 0.0;
    int loop = 0;
    double cycleTime = 0.0;
    double sequenceTime = 0.0;  // last time a sequence rendered its children at

    std::unique_ptr<TweenDriver> driver;  // null for a sequence
    std::vector<SequenceItem> items;
    double lastAppendStart = 0.0;  // where Join places a child

    std::function<void()> onComplete;
    std::function<void()> onStepComplete;
    std::function<void()> onUpdate;
    std::function<void()> onKill;
};

}  // namespace engine
