#pragma once
// TweenPlayer: moves the playheads of tweens and sequences and runs their callbacks.
//
// Callbacks are game code and may do anything: kill or restart the tween being played, its
// sequence or any other, or make new tweens. Each move therefore takes a fresh stamp of the
// record it moves, and after every callback (and every setter call) it checks the stamp: a
// kill or another move of the same record changes it, and the move then stops at once,
// leaving the record to whoever took it over (Outcome::Aborted). Records never move in memory
// and are recycled only after the dispatch, so stopping is always safe.
//
// A sequence renders its children at its own time: each child is moved from where it is to
// the child's local time, in insertion order when the sequence goes forward and in reverse
// when it goes back, so the first tween's start value wins when a sequence rewinds.

#include <cstdint>
#include <functional>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenPool.h"

namespace engine {

class TweenPlayer {
public:
    enum class Outcome { Aborted, Moved, AtEnd, AtStart };

    explicit TweenPlayer(TweenPool& pool) : pool_(pool) {}

    // Reads start values (and turns a speed into a duration). False when aborted.
    bool Begin(Tween& tween);
    // Plays a top-level record for `seconds` of its clock in its direction, delay first.
    Outcome Advance(Tween& tween, double seconds);
    // Moves forward by `seconds`, or to the very end (the end of the current cycle for an
    // endless loop). Runs update, step and completion callbacks.
    Outcome Forward(Tween& tween, double seconds, bool toEnd);
    // Moves back by `seconds`, or to the very start. Runs update callbacks only.
    Outcome Backward(Tween& tween, double seconds, bool toStart);
    // Jumps to the start of the first cycle and renders the start values.
    bool Rewind(Tween& tween);

private:
    bool Render(Tween& tween, std::uint32_t stamp);
    bool RenderSequence(Tween& sequence, double time, std::uint32_t stamp);
    void PlaceChild(Tween& child, double localTime);
    double SequenceClock(const Tween& sequence) const;
    bool Fire(Tween& tween, std::function<void()> Tween::*callback, std::uint32_t stamp);

    TweenPool& pool_;
    int muted_ = 0;  // > 0: callbacks are skipped (a backward jump across a restart loop)
};

}  // namespace engine
