#pragma once
// Routines: C++20 coroutines that wait and resume on the world's clocks.
//
// A routine is a function returning Routine that uses co_await on a Wait (next frame, end of
// frame, next physics step, game seconds, real seconds, a predicate) or on another Routine
// (which then runs as a child, and the parent resumes as soon as the child ends). Started
// through Component::StartRoutine (or RoutineScheduler::Start), a routine runs at once up to
// its first wait; the scheduler resumes it at the points World.h lists.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class RoutineScheduler;
struct RoutineEntry;

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine;

// What a suspended routine waits for. Cheap to copy; keep one around to reuse it.
class Wait {
public:
    enum class Kind { NextFrame, EndOfFrame, PhysicsStep, GameSeconds, RealSeconds, Until, RoutineDone };

    static Wait NextFrame() { return Wait(Kind::NextFrame); }
    static Wait EndOfFrame() { return Wait(Kind::EndOfFrame); }
    static Wait PhysicsStep() { return Wait(Kind::PhysicsStep); }
    // Seconds of game time (scaled; frozen at time scale 0).
    static Wait Seconds(float seconds) { return Wait(Kind::GameSeconds, seconds); }
    // Seconds of real time (unaffected by the time scale).
    static Wait RealSeconds(float seconds) { return Wait(Kind::RealSeconds, seconds); }
    // Checked once a frame, after the frame update.
    static Wait Until(std::function<bool()> predicate);
    static Wait ForRoutine(RoutineHandle routine);

    Kind GetKind() const { return kind_; }
    float GetSeconds() const { return seconds_; }

    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) const {
        handle.promise().Suspend(*this);
    }
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    explicit Wait(Kind kind, float seconds = 0.0f) : kind_(kind), seconds_(seconds) {}
    Kind kind_;
    float seconds_ = 0.0f;
    std::function<bool()> predicate_;
    RoutineHandle routine_;
};

class Routine {
public:
    struct promise_type {
        RoutineEntry* entry = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
        void Suspend(const Wait& wait);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool IsEmpty() const { return !handle_; }

    // co_await on a routine runs it as a child of the awaiting one, with the same owner.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace engine
