#pragma once
// WaitCache: the waits timed routines use, made once per duration and kept, so waiting
// allocates nothing after the first use of a given duration.

#include <map>

#include "engine/routine/Routine.h"

class WaitCache {
public:
    // Game seconds, fractional.
    static const engine::Wait& Seconds(float seconds);
    // Game seconds, whole.
    static const engine::Wait& WholeSeconds(int seconds);
    static const engine::Wait& EndOfFrame();
    static const engine::Wait& PhysicsStep();
    static void Clear();

private:
    static std::map<float, engine::Wait>& Fractional();
    static std::map<int, engine::Wait>& Whole();
};
