#pragma once
// SequenceHandle: a TweenHandle to a sequence, with the calls that lay the sequence out.
//
// A sequence plays tweens (and other sequences) on its own timeline. Append puts a tween
// after everything so far, Join in parallel with the last appended one, Insert at a given
// time; intervals add empty time, and callbacks run when playback passes their time going
// forward. A tween takes the length it has when it is added (its delay and all its loops;
// one cycle for an endless loop; a tween moving at a speed measures its distance then), so
// set it up before adding it. Only a tween that has not started and is in no sequence can
// be added; a sequence cannot be changed once it is inside another. Sequences play Linear
// unless given an ease; loops, delay, time mode and the controls work as for any tween.

#include <functional>

#include "engine/tween/TweenHandle.h"

namespace engine {

class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;

    SequenceHandle Append(const TweenHandle& tween) const;
    SequenceHandle Join(const TweenHandle& tween) const;
    SequenceHandle Insert(float atTime, const TweenHandle& tween) const;
    SequenceHandle AppendInterval(float seconds) const;
    // Adds empty time at the start, moving everything already placed later.
    SequenceHandle PrependInterval(float seconds) const;
    SequenceHandle AppendCallback(std::function<void()> callback) const;
    SequenceHandle InsertCallback(float atTime, std::function<void()> callback) const;

private:
    friend class TweenManager;
    SequenceHandle(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : TweenHandle(manager, index, generation) {}
};

}  // namespace engine
