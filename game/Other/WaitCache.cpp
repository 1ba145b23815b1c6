/*
 * Keeps one wait per distinct duration in two maps, one keyed by float and one by int, and hands
 * out references to them.
 */
#include "Other/WaitCache.h"

std::map<float, engine::Wait>& WaitCache::Fractional() {
    static std::map<float, engine::Wait> waits;
    return waits;
}

std::map<int, engine::Wait>& WaitCache::Whole() {
    static std::map<int, engine::Wait> waits;
    return waits;
}

// The key is the exact float, so nearly equal durations get separate entries. Later insertions
// leave a returned reference valid; Clear ends it.
const engine::Wait& WaitCache::Seconds(float seconds) {
    auto& waits = Fractional();
    auto it = waits.find(seconds);
    if (it == waits.end()) it = waits.emplace(seconds, engine::Wait::Seconds(seconds)).first;
    return it->second;
}

const engine::Wait& WaitCache::WholeSeconds(int seconds) {
    auto& waits = Whole();
    auto it = waits.find(seconds);
    if (it == waits.end())
        it = waits.emplace(seconds, engine::Wait::Seconds(static_cast<float>(seconds))).first;
    return it->second;
}

const engine::Wait& WaitCache::EndOfFrame() {
    static const engine::Wait wait = engine::Wait::EndOfFrame();
    return wait;
}

const engine::Wait& WaitCache::PhysicsStep() {
    static const engine::Wait wait = engine::Wait::PhysicsStep();
    return wait;
}

// The end-of-frame and physics-step waits are separate statics and survive this.
void WaitCache::Clear() {
    Fractional().clear();
    Whole().clear();
}
