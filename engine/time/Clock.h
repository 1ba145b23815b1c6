#pragma once
// Clock: the world's two clocks, game time and real time.
//
// Game time advances by the real frame step times the time scale (0 freezes it); real
// time ignores the scale. A frame's game step is capped at MaximumDeltaTime so a stall
// does not fire a storm of physics steps. Physics runs on fixed steps of FixedDeltaTime
// game seconds; inside a step, DeltaTime() reports the fixed step.

#include <cstdint>

namespace engine {

class Clock {
public:
    static constexpr float FixedDeltaTime = 0.02f;
    static constexpr float MaximumDeltaTime = 1.0f / 3.0f;

    float TimeScale() const { return timeScale_; }
    // Negative or non-finite scales are refused (kept as they were).
    void SetTimeScale(float scale);

    // Seconds of game time since the world started.
    double Time() const { return time_; }
    // Seconds of real time since the world started.
    double RealTime() const { return realTime_; }
    float DeltaTime() const { return inFixedStep_ ? FixedDeltaTime : deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    std::uint64_t FrameCount() const { return frameCount_; }
    bool InFixedStep() const { return inFixedStep_; }

    // Starts a frame that took `realSeconds` of real time.
    void BeginFrame(float realSeconds);
    // Takes the next fixed step from the accumulated game time, if one is due.
    bool TakeFixedStep();
    void EndFixedSteps() { inFixedStep_ = false; }

private:
    float timeScale_ = 1.0f;
    double time_ = 0.0;
    double realTime_ = 0.0;
    double fixedTime_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    std::uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine
