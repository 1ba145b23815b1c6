/*
 * Connects coroutines to the scheduler through the entry pointer in their promise, which the
 * scheduler sets on start. Awaiting a Wait records it on that entry, while awaiting a Routine
 * starts it as a child and parks the parent on the child's handle. Until it is started, a Routine
 * object owns its coroutine frame and destroys it.
 */
#include "engine/routine/Routine.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"

namespace engine {

Wait Wait::Until(std::function<bool()> predicate) {
    Wait wait(Kind::Until);
    wait.predicate_ = std::move(predicate);
    return wait;
}

Wait Wait::ForRoutine(RoutineHandle routine) {
    Wait wait(Kind::RoutineDone);
    wait.routine_ = routine;
    return wait;
}

// The exception is logged and swallowed, so the coroutine still reaches its final suspend point
// and counts as ended; a waiting parent carries on.
void Routine::promise_type::unhandled_exception() noexcept {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Write("Routine", std::string("uncaught exception ends the routine: ") + e.what());
    } catch (...) {
        Log::Write("Routine", "uncaught exception ends the routine");
    }
}

void Routine::promise_type::Suspend(const Wait& wait) {
    if (entry != nullptr) entry->scheduler->OnSuspend(*entry, wait);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    RoutineEntry* parentEntry = parent.promise().entry;
    if (parentEntry == nullptr) return false;
    RoutineScheduler& scheduler = *parentEntry->scheduler;
    // Start takes over the frame, leaving this Routine empty. The parent is still marked running,
    // so a child that ends inside Start does not resume it; returning false below does that
    // instead.
    RoutineHandle child = scheduler.Start(std::move(*this), parentEntry->owner.Get(), {});
    if (!scheduler.IsRunning(child)) return false;  // finished synchronously: carry on
    scheduler.OnSuspend(*parentEntry, Wait::ForRoutine(child));
    return true;
}

}  // namespace engine
