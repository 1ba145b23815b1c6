#pragma once
// DelayedCalls: functions waiting to run once after some seconds of game or real time.
//
// Calls are kept in order of creation and run in that order when due, in the frame pass of
// the tween manager; a call made during the pass waits for the next one. Each call is its own
// entry: names are labels for cancelling by (owner, name), never keys, so calls with the same
// name never replace each other. A call whose owner is destroyed (or queued for destruction)
// is dropped without running.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/DelayedCallHandle.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class DelayedCalls {
public:
    DelayedCalls() = default;
    DelayedCalls(const DelayedCalls&) = delete;
    DelayedCalls& operator=(const DelayedCalls&) = delete;

    DelayedCallHandle Add(float seconds, std::function<void()> call, TimeMode mode, SceneObject* owner,
                          std::string name);
    // Cancels the owner's pending calls of that name (an empty name matches nothing).
    int Cancel(SceneObject* owner, std::string_view name);
    bool Cancel(std::uint64_t id);
    bool IsPending(std::uint64_t id) const;
    void CancelAll();
    std::size_t PendingCount() const;

    // Counts the frame's time down and runs the calls that are due.
    void Advance(double gameSeconds, double realSeconds);
    // Drops the calls of an owner that is being deleted.
    void OnDestroyed(SlotId slot);

private:
    struct Entry {
        std::uint64_t id = 0;
        double remaining = 0.0;
        TimeMode mode = TimeMode::Game;
        Ref<SceneObject> owner;
        std::string name;
        std::function<void()> call;
        bool pending = true;
    };
    Entry* Find(std::uint64_t id);
    const Entry* Find(std::uint64_t id) const;
    void Compact();

    std::vector<Entry> entries_;  // ascending ids
    std::uint64_t nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine
