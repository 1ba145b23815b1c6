/*
 * Turns elapsed seconds into playhead positions: Advance uses up the delay, lets Begin read the
 * start values, then hands the rest to Forward or Backward, which cross as many cycles as the time
 * covers. Both go through Render, which either eases a value into the driver or walks a sequence's
 * items. PlaceChild closes the circle by calling Forward and Backward on each child, so nested
 * sequences recurse through the same code. The stamp taken at the start of a move is passed down,
 * and a false return means the record must not be touched again.
 */
#include "engine/tween/TweenPlayer.h"

#include <limits>
#include <utility>

namespace engine {

namespace {

// Infinity minus a finite cycle is still infinity, so a move to the very end or start never runs
// out of time between cycles.
constexpr double kForever = std::numeric_limits<double>::infinity();

}  // namespace

// Returns whether the caller still owns the move. The callback goes back into its slot only if the
// slot is still empty, so a replacement set while it ran wins.
bool TweenPlayer::Fire(Tween& tween, std::function<void()> Tween::*callback, std::uint32_t stamp) {
    if (muted_ > 0 || !(tween.*callback)) return tween.stamp == stamp;
    // Run a moved-out copy: the callback may replace itself, and a re-entrant move of the
    // same record skips it instead of recursing.
    std::function<void()> run = std::move(tween.*callback);
    tween.*callback = nullptr;
    run();
    if (!(tween.*callback)) tween.*callback = std::move(run);
    return tween.stamp == stamp;
}

bool TweenPlayer::Begin(Tween& tween) {
    std::uint32_t stamp = ++tween.stamp;
    tween.started = true;
    tween.sequenceTime = 0.0;
    if (tween.driver == nullptr) return true;
    tween.driver->Begin();
    if (tween.stamp != stamp) return false;
    // Inside a sequence the duration was measured when the tween was added.
    if (tween.speed > 0.0f && tween.parent == Tween::kNone) {
        // For example, a distance of 10 at speed 4 gives 2.5 seconds.
        tween.duration = tween.driver->Distance() / tween.speed;
        if (tween.stamp != stamp) return false;
    }
    return true;
}

TweenPlayer::Outcome TweenPlayer::Advance(Tween& tween, double seconds) {
    if (tween.backwards) {
        if (!tween.started) return Outcome::AtStart;
        return Backward(tween, seconds, false);
    }
    // The delay runs before the start, and again after a Restart that includes it.
    if (tween.delayElapsed < tween.delay) {
        tween.delayElapsed += seconds;
        if (tween.delayElapsed < tween.delay) return Outcome::Moved;
        // Time beyond the delay is played at once: delay 0.5, elapsed 0.4 and a step of 0.25 leave
        // 0.15 for the tween.
        seconds = tween.delayElapsed - tween.delay;
    }
    if (!tween.started && !Begin(tween)) return Outcome::Aborted;
    return Forward(tween, seconds, false);
}

TweenPlayer::Outcome TweenPlayer::Forward(Tween& tween, double seconds, bool toEnd) {
    if (tween.finished) return Outcome::AtEnd;
    const std::uint32_t stamp = ++tween.stamp;
    const double cycle = tween.duration;
    const int loops = tween.EffectiveLoops();
    double remaining = toEnd ? kForever : seconds;
    bool atEnd = false;
    // Each pass finishes one cycle or stops inside it. With a cycle of 1, a playhead at 0.8 and
    // 0.5 seconds to play, the end is rendered at 1, 0.3 carries over, and the next pass stops at
    // 0.3.
    while (true) {
        double next = tween.cycleTime + remaining;
        if (next < cycle) {
            tween.cycleTime = next;
            if (!Render(tween, stamp)) return Outcome::Aborted;
            break;
        }
        remaining = next - cycle;
        tween.cycleTime = cycle;
        if (!Render(tween, stamp)) return Outcome::Aborted;
        if ((loops >= 0 && tween.loop + 1 >= loops) || (toEnd && loops < 0)) {
            atEnd = true;
            break;
        }
        if (!Fire(tween, &Tween::onStepComplete, stamp)) return Outcome::Aborted;
        ++tween.loop;
        tween.cycleTime = 0.0;
        // A restarting sequence puts its children back to their start values.
        if (tween.isSequence && tween.loopType == LoopType::Restart && !RenderSequence(tween, 0.0, stamp)) {
            return Outcome::Aborted;
        }
        // A zero cycle uses up no time, so without this break the loop would never end.
        if (cycle <= 0.0 && loops < 0) break;  // endless empty cycles: one per update
    }
    if (!Fire(tween, &Tween::onUpdate, stamp)) return Outcome::Aborted;
    if (!atEnd) return Outcome::Moved;
    // Set before the last callbacks, so a nested Forward on this record returns early instead of
    // completing it twice.
    tween.finished = true;
    if (!Fire(tween, &Tween::onStepComplete, stamp)) return Outcome::Aborted;
    if (!Fire(tween, &Tween::onComplete, stamp)) return Outcome::Aborted;
    return Outcome::AtEnd;
}

TweenPlayer::Outcome TweenPlayer::Backward(Tween& tween, double seconds, bool toStart) {
    const std::uint32_t stamp = ++tween.stamp;
    const double cycle = tween.duration;
    tween.finished = false;
    double remaining = toStart ? kForever : seconds;
    bool atStart = false;
    while (true) {
        double next = tween.cycleTime - remaining;
        if (next > 0.0) {
            tween.cycleTime = next;
            if (!Render(tween, stamp)) return Outcome::Aborted;
            break;
        }
        remaining = -next;
        tween.cycleTime = 0.0;
        if (!Render(tween, stamp)) return Outcome::Aborted;
        // The first cycle is the floor: leftover time is dropped. In a later cycle the leftover
        // continues from the end of the cycle before.
        if (tween.loop == 0) {
            atStart = true;
            break;
        }
        --tween.loop;
        tween.cycleTime = cycle;
        if (tween.isSequence && tween.loopType == LoopType::Restart) {
            // The previous cycle ended with every child at its end: jump them there quietly.
            ++muted_;
            bool kept = RenderSequence(tween, cycle, stamp);
            --muted_;
            if (!kept) return Outcome::Aborted;
        }
    }
    if (!Fire(tween, &Tween::onUpdate, stamp)) return Outcome::Aborted;
    return atStart ? Outcome::AtStart : Outcome::Moved;
}

// Leaves delayElapsed alone, so a rewind by itself does not replay the delay. A tween that never
// began has no start values to render.
bool TweenPlayer::Rewind(Tween& tween) {
    const std::uint32_t stamp = ++tween.stamp;
    tween.finished = false;
    tween.loop = 0;
    tween.cycleTime = 0.0;
    if (!tween.started) return true;
    return Render(tween, stamp);
}

bool TweenPlayer::Render(Tween& tween, std::uint32_t stamp) {
    if (tween.isSequence) return RenderSequence(tween, SequenceClock(tween), stamp);
    // A zero duration counts as complete, which also avoids dividing by zero.
    float p = tween.duration > 0.0f ? static_cast<float>(tween.cycleTime / tween.duration) : 1.0f;
    // Mirrored before easing, so odd cycles retrace the same curve: 0.25 becomes 0.75.
    if (tween.loopType == LoopType::Yoyo && (tween.loop & 1) != 0) p = 1.0f - p;
    tween.driver->Apply(ApplyEase(tween.ease, p));
    return tween.stamp == stamp;
}

double TweenPlayer::SequenceClock(const Tween& sequence) const {
    const double cycle = sequence.duration;
    double time = sequence.cycleTime;
    if (sequence.loopType == LoopType::Yoyo && (sequence.loop & 1) != 0) time = cycle - time;
    if (sequence.ease != Ease::Linear && cycle > 0.0) {
        time = cycle * ApplyEase(sequence.ease, static_cast<float>(time / cycle));
    }
    return time;
}

bool TweenPlayer::RenderSequence(Tween& sequence, double time, std::uint32_t stamp) {
    // Compares sequence times, not play direction: in an odd yoyo cycle the playhead advances
    // while this time falls, so items are walked in reverse. Equal times count as forward, which
    // lets a callback at 0 fire on the first render.
    const bool forward = time >= sequence.sequenceTime;
    sequence.sequenceTime = time;
    // Items added by a callback during the walk wait for the next render.
    const std::size_t count = sequence.items.size();
    for (std::size_t step = 0; step < count; ++step) {
        const std::size_t k = forward ? step : count - 1 - step;
        Tween::SequenceItem& item = sequence.items[k];
        if (item.child != Tween::kNone) {
            // At sequence time 3, a child starting at 2 with a delay of 0.5 is placed at 0.5.
            PlaceChild(pool_.At(item.child), time - item.start - pool_.At(item.child).delay);
        } else if (!item.callback) {
            continue;  // a child that was killed: its time stays in the layout
        } else if (!forward) {
            // Going back over a callback does not run it, only arms it for the next forward pass.
            if (time <= item.start) item.fired = false;
            continue;
        } else if (!item.fired && time >= item.start) {
            // Marked even when muted, so a quiet jump to the end leaves the same flags as a played
            // cycle.
            item.fired = true;
            if (muted_ > 0) continue;
            std::function<void()> run = std::move(item.callback);
            item.callback = nullptr;
            run();
            // `item` may have moved: the callback can add to this sequence.
            if (k < sequence.items.size() && !sequence.items[k].callback)
                sequence.items[k].callback = std::move(run);
        }
        if (sequence.stamp != stamp) return false;
    }
    return true;
}

// Returns nothing when the child's move is aborted; RenderSequence checks only the sequence's own
// stamp, so its other items carry on.
void TweenPlayer::PlaceChild(Tween& child, double localTime) {
    if (localTime < 0.0) {
        if (child.started && (child.finished || child.Position() > 0.0)) Backward(child, 0.0, true);
        return;
    }
    bool beganNow = false;
    if (!child.started) {
        // Begun only when the sequence reaches it, so the child reads its start value after
        // earlier items have moved theirs.
        if (!Begin(child)) return;
        beganNow = true;
    }
    const double total = child.TotalDuration();
    const double position = child.Position();
    if (localTime >= total) {
        if (!child.finished) Forward(child, 0.0, true);
    } else if (localTime > position || beganNow) {
        // A child that has just begun is rendered even at local time 0, where the distance to move
        // is zero.
        Forward(child, localTime - position, false);
    } else if (localTime < position || child.finished) {
        Backward(child, position - localTime, false);
    }
}

}  // namespace engine
