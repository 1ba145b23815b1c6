/*
 * Hands out tween records by slot index and reuses the slots. Acquire takes the most recently
 * freed slot or adds one, Release marks a record dead and queues it, and Recycle resets the queued
 * records and frees their slots, at once or when the outermost Dispatch closes.
 */
#include "engine/tween/TweenPool.h"

#include <algorithm>

namespace engine {

std::uint32_t TweenPool::Acquire() {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(std::make_unique<Tween>());
    }
    Tween& t = *slots_[index];
    t.alive = true;
    t.index = index;
    live_.push_back(index);
    ++liveCount_;
    return index;
}

Tween* TweenPool::Find(std::uint32_t index, std::uint32_t generation) const {
    if (index >= slots_.size()) return nullptr;
    Tween* t = slots_[index].get();
    return t->alive && t->generation == generation ? t : nullptr;
}

void TweenPool::Release(std::uint32_t index) {
    Tween& t = *slots_[index];
    if (!t.alive) return;
    t.alive = false;
    ++t.stamp;
    // The new generation makes Find return null for handles taken before the release. A wrap to 0
    // moves on to 1.
    if (++t.generation == 0) t.generation = 1;
    --liveCount_;
    released_.push_back(index);
    if (depth_ == 0) Recycle();
}

void TweenPool::Recycle() {
    if (released_.empty()) return;
    // Resetting a record runs destructors of captured state, which may call back into the
    // manager; keep recycling off meanwhile.
    ++depth_;
    // The queue moves to a local first because Reset can lead to Release, which appends to
    // released_ during the loop; those entries wait for the next recycle.
    std::vector<std::uint32_t> released;
    released.swap(released_);
    for (std::uint32_t index : released) {
        slots_[index]->Reset();
        free_.push_back(index);
    }
    live_.erase(
        std::remove_if(live_.begin(), live_.end(), [this](std::uint32_t i) { return !slots_[i]->alive; }),
        live_.end());
    released.clear();
    if (released_.empty()) released_.swap(released);  // keep the capacity
    --depth_;
}

}  // namespace engine
