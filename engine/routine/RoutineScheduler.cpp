/*
 * Owns the frames of started routines and takes them through start, suspension, resumption and
 * finish. Start and the three passes lead to Resume, which runs a coroutine until it suspends,
 * with OnSuspend noting its wait, or ends in Finish. Routines may start or stop others while they
 * run, so finished entries are only marked done while passDepth_ is above zero, and Compact erases
 * them once it is back at zero. Loops go by index because entries_ can grow under them.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/time/Clock.h"

namespace engine {

// A coroutine_handle frees nothing by itself, so the remaining frames have to be destroyed
// explicitly.
RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner, std::string name) {
    if (routine.IsEmpty()) return {};
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextId_++;
    entry->scheduler = this;
    entry->owner = owner;
    entry->hasOwner = owner != nullptr;
    entry->name = std::move(name);
    entry->handle = routine.Release();
    entry->handle.promise().entry = entry.get();
    // The entry lives on the heap, so this reference survives growth of the vector.
    RoutineEntry& ref = *entry;
    entries_.push_back(std::move(entry));
    // Copied before Resume, because a routine that ends at once may have its entry erased there.
    // The caller then gets a non-empty handle that is no longer running.
    RoutineHandle handle{ref.id};
    Resume(ref);
    return handle;
}

void RoutineScheduler::OnSuspend(RoutineEntry& entry, const Wait& wait) {
    entry.wait = wait;
    // These stamps keep a wait from ending in the frame, step or frame end it began in: a
    // NextFrame wait made in frame 10 is not due until the count reaches 11.
    entry.suspendFrame = clock_.FrameCount();
    entry.suspendPhysicsStep = physicsSteps_;
    entry.suspendEndOfFrame = endOfFrames_;
    switch (wait.kind_) {
        case Wait::Kind::GameSeconds:
            // At game time 5.0, Seconds(1.5) sets the deadline to 6.5.
            entry.deadline = clock_.Time() + wait.seconds_;
            break;
        case Wait::Kind::RealSeconds:
            entry.deadline = clock_.RealTime() + wait.seconds_;
            break;
        default:
            break;
    }
}

void RoutineScheduler::Resume(RoutineEntry& entry) {
    if (entry.done || entry.running) return;
    // Holds off Compact so that the entry still exists when the coroutine returns control, even if
    // the routine stopped itself.
    ++passDepth_;
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    // Tested before stopRequested: a routine that asks for its own stop but then runs to its end
    // counts as ended, and its parent resumes at once.
    if (entry.handle.done()) {
        Finish(entry, true);
    } else if (entry.stopRequested) {
        Finish(entry, false);
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::Finish(RoutineEntry& entry, bool ended) {
    if (entry.done) return;
    // Set before the frame is destroyed, since destructors of the coroutine's locals may call back
    // into the scheduler.
    entry.done = true;
    if (entry.handle) {
        entry.handle.destroy();
        entry.handle = {};
    }
    // Parents waiting for a routine that ended resume at once; for a stopped one, in the next
    // frame pass (unless they are stopped too).
    if (!ended) return;
    RoutineHandle finished{entry.id};
    // Both callers keep passDepth_ raised, so indexes stay valid while parents run; entries they
    // add fall beyond this count.
    std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& other = *entries_[i];
        if (!other.done && !other.running && other.wait.kind_ == Wait::Kind::RoutineDone &&
            other.wait.routine_ == finished) {
            Resume(other);
        }
    }
}

void RoutineScheduler::StopEntry(RoutineEntry& entry) {
    if (entry.done) return;
    // Destroying a coroutine that is not suspended is undefined behaviour, so a running one is
    // only flagged and Resume finishes it.
    if (entry.running) {
        entry.stopRequested = true;  // destroyed when it next suspends
        return;
    }
    ++passDepth_;
    Finish(entry, false);
    --passDepth_;
}

RoutineEntry* RoutineScheduler::Find(RoutineHandle handle) const {
    if (!handle) return nullptr;
    for (const auto& e : entries_) {
        // Ids count up and are not handed out again, so an old handle cannot match a newer
        // routine.
        if (e->id == handle.id) return e->done ? nullptr : e.get();
    }
    return nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (RoutineEntry* e = Find(handle)) StopEntry(*e);
    Compact();
}

void RoutineScheduler::StopByName(const Component* owner, std::string_view name) {
    ++passDepth_;
    std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *entries_[i];
        // Stops every match, not just the first. hasOwner leaves out ownerless routines, whose Ref
        // reads as null just like that of a deleted owner.
        if (!e.done && e.hasOwner && e.owner.Get() == owner && e.name == name) StopEntry(e);
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::StopByOwner(const Component* owner) {
    ++passDepth_;
    std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *entries_[i];
        if (!e.done && e.hasOwner && e.owner.Get() == owner) StopEntry(e);
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::StopAll() {
    ++passDepth_;
    // Rereads the size on each turn, so routines started by destructors during the sweep are
    // stopped too.
    for (std::size_t i = 0; i < entries_.size(); ++i) StopEntry(*entries_[i]);
    --passDepth_;
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return Find(handle) != nullptr; }

bool RoutineScheduler::IsRunning(const Component* owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
        return !e->done && e->hasOwner && e->owner.Get() == owner && e->name == name;
    });
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->done; }));
}

// Serves the frame pass. PhysicsStep and EndOfFrame fall to the default because their own passes
// test them.
bool RoutineScheduler::IsDue(const RoutineEntry& e) const {
    switch (e.wait.kind_) {
        case Wait::Kind::NextFrame:
            return e.suspendFrame < clock_.FrameCount();
        case Wait::Kind::GameSeconds:
            return e.suspendFrame < clock_.FrameCount() && clock_.Time() >= e.deadline;
        case Wait::Kind::RealSeconds:
            return e.suspendFrame < clock_.FrameCount() && clock_.RealTime() >= e.deadline;
        case Wait::Kind::Until:
            // The frame test comes first, so the predicate is not called in the frame the wait
            // began; an empty predicate counts as true.
            return e.suspendFrame < clock_.FrameCount() && (!e.wait.predicate_ || e.wait.predicate_());
        case Wait::Kind::RoutineDone:
            return Find(e.wait.routine_) == nullptr;  // the child is gone (stopped, say)
        default:
            return false;
    }
}

template <class Pred>
void RoutineScheduler::Pass(Pred due) {
    ++passDepth_;
    // Routines started during the pass are not in it.
    std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *entries_[i];
        if (e.done || e.running) continue;
        // hasOwner tells a deleted owner from a routine started without one.
        if (e.hasOwner && !e.owner) {
            StopEntry(e);  // its component is gone
            continue;
        }
        if (due(e)) Resume(e);
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::ResumePhysicsStep() {
    // Raised before the pass: a wait stamped 7 is due at 8, while a routine that waits again
    // during this pass is stamped 8 and stays until the next step.
    ++physicsSteps_;
    Pass([this](const RoutineEntry& e) {
        return e.wait.kind_ == Wait::Kind::PhysicsStep && e.suspendPhysicsStep < physicsSteps_;
    });
}

void RoutineScheduler::ResumeFrame() {
    Pass([this](const RoutineEntry& e) { return IsDue(e); });
}

void RoutineScheduler::ResumeEndOfFrame() {
    ++endOfFrames_;
    Pass([this](const RoutineEntry& e) {
        return e.wait.kind_ == Wait::Kind::EndOfFrame && e.suspendEndOfFrame < endOfFrames_;
    });
}

void RoutineScheduler::Compact() {
    if (passDepth_ > 0) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->done; }),
                   entries_.end());
}

}  // namespace engine
