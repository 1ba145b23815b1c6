#pragma once
// RoutineScheduler: keeps every suspended routine and resumes it when its wait is over.
//
// Rules: a routine suspended in frame N on NextFrame or on a timed wait resumes in a later
// frame (timed waits once their clock has reached the deadline); EndOfFrame resumes at the
// end of the current frame; PhysicsStep after the next physics step; Until is checked once
// a frame; a parent waiting for a child resumes the moment the child ends. Stopping a
// routine destroys its coroutine frame; a routine that stops itself is destroyed as soon
// as it suspends.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"

namespace engine {

class Clock;
class Component;

struct RoutineEntry {
    std::uint64_t id = 0;
    RoutineScheduler* scheduler = nullptr;
    Ref<Component> owner;
    bool hasOwner = false;
    std::string name;
    std::coroutine_handle<Routine::promise_type> handle;
    Wait wait = Wait::NextFrame();
    double deadline = 0.0;
    std::uint64_t suspendFrame = 0;
    std::uint64_t suspendPhysicsStep = 0;
    std::uint64_t suspendEndOfFrame = 0;
    bool running = false;
    bool stopRequested = false;
    bool done = false;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait. `owner` may be null for a routine of nobody's.
    RoutineHandle Start(Routine routine, Component* owner, std::string name = {});
    void Stop(RoutineHandle handle);
    void StopByName(const Component* owner, std::string_view name);
    void StopByOwner(const Component* owner);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    bool IsRunning(const Component* owner, std::string_view name) const;
    std::size_t RunningCount() const;

    // Resumption passes, called by the world in its frame order.
    void ResumePhysicsStep();
    void ResumeFrame();
    void ResumeEndOfFrame();

private:
    friend struct Routine::promise_type;
    friend class Routine;
    void OnSuspend(RoutineEntry& entry, const Wait& wait);
    void Resume(RoutineEntry& entry);
    void Finish(RoutineEntry& entry, bool ended);
    void StopEntry(RoutineEntry& entry);
    RoutineEntry* Find(RoutineHandle handle) const;
    bool IsDue(const RoutineEntry& entry) const;
    template <class Pred>
    void Pass(Pred due);
    void Compact();

    const Clock& clock_;
    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    std::uint64_t nextId_ = 1;
    std::uint64_t physicsSteps_ = 0;
    std::uint64_t endOfFrames_ = 0;
    int passDepth_ = 0;
};

}  // namespace engine
