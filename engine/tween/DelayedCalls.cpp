/*
 * Keeps delayed calls in a vector and runs each one when its countdown reaches zero. Ids rise as
 * entries are appended, so the vector stays sorted and handles resolve by binary search.
 * Cancelling, running or losing the owner only clears the pending flag; Compact erases such
 * entries once no Advance is on the stack, because a running call may itself add or cancel calls.
 */
#include "engine/tween/DelayedCalls.h"

#include <algorithm>
#include <utility>

namespace engine {

DelayedCallHandle DelayedCalls::Add(float seconds, std::function<void()> call, TimeMode mode,
                                    SceneObject* owner, std::string name) {
    if (!call) return {};
    Entry entry;
    entry.id = nextId_++;
    // Negative and NaN delays fail the comparison and become 0, so the call is due at the next
    // Advance.
    entry.remaining = seconds > 0.0f ? seconds : 0.0;
    entry.mode = mode;
    entry.owner = owner;
    entry.name = std::move(name);
    entry.call = std::move(call);
    entries_.push_back(std::move(entry));
    return DelayedCallHandle(this, entries_.back().id);
}

int DelayedCalls::Cancel(SceneObject* owner, std::string_view name) {
    // An empty name matches nothing, so unnamed calls cannot be cancelled together by accident.
    if (name.empty()) return 0;
    const Ref<SceneObject> ownerRef(owner);
    int cancelled = 0;
    for (Entry& e : entries_) {
        if (e.pending && e.owner == ownerRef && e.name == name) {
            e.pending = false;
            ++cancelled;
        }
    }
    Compact();
    return cancelled;
}

bool DelayedCalls::Cancel(std::uint64_t id) {
    Entry* e = Find(id);
    if (e == nullptr || !e->pending) return false;
    e->pending = false;
    Compact();
    return true;
}

bool DelayedCalls::IsPending(std::uint64_t id) const {
    const Entry* e = Find(id);
    return e != nullptr && e->pending;
}

void DelayedCalls::CancelAll() {
    for (Entry& e : entries_) e.pending = false;
    Compact();
}

std::size_t DelayedCalls::PendingCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.pending; }));
}

void DelayedCalls::Advance(double gameSeconds, double realSeconds) {
    ++depth_;
    // The count is fixed up front: a call added by a running call waits for the next Advance, even
    // with zero delay.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (!e.pending) continue;
        // Entries with slot index 0 skip the owner check and run regardless.
        if (e.owner.Slot().index != 0) {
            SceneObject* owner = e.owner.Get();
            if (owner == nullptr || owner->IsDestroyQueued()) {
                e.pending = false;
                continue;
            }
        }
        // With 0.5 s left and steps of 0.2 s, the call runs in the third Advance, at about -0.1;
        // the overshoot is dropped.
        e.remaining -= e.mode == TimeMode::Real ? realSeconds : gameSeconds;
        if (e.remaining > 0.0) continue;
        // Cleared before the call runs, so a nested Advance cannot run it twice and its own handle
        // already reads as not pending.
        e.pending = false;
        // The call may add calls, which can move the entries: run it from here.
        std::function<void()> call = std::move(e.call);
        call();
    }
    --depth_;
    Compact();
}

void DelayedCalls::OnDestroyed(SlotId slot) {
    for (Entry& e : entries_) {
        if (e.pending && e.owner.Slot() == slot) e.pending = false;
    }
    Compact();
}

DelayedCalls::Entry* DelayedCalls::Find(std::uint64_t id) {
    return const_cast<Entry*>(static_cast<const DelayedCalls*>(this)->Find(id));
}

const DelayedCalls::Entry* DelayedCalls::Find(std::uint64_t id) const {
    // Needs ascending ids; remove_if in Compact preserves that order.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, std::uint64_t value) { return e.id < value; });
    return it != entries_.end() && it->id == id ? &*it : nullptr;
}

void DelayedCalls::Compact() {
    // Entries stay put while calls run; a cancelled entry's function may be the one running.
    if (depth_ > 0) return;
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.pending; }),
        entries_.end());
}

}  // namespace engine
