#pragma once
// Clock: the world's two clocks, game time and real time.
//
// Game time advances by the real frame step times the time scale (0 freezes it); real
// time ignores the scale. Physics runs on fixed steps of FixedDeltaTime game seconds; inside
// a step, DeltaTime() reports the fixed step. A frame's game step, scaled, is capped at
// MaximumDeltaTime, so no frame runs more than MaximumStepsPerFrame physics steps: after a
// stall, or a slow frame at a high time scale, the game time beyond the cap is dropped (game
// time slips behind real time) rather than carried into the next frames, so a slow frame
// never makes the next one slower.

#include <cstdint>

namespace engine {

class Clock {
public:
    static constexpr float FixedDeltaTime = 0.02f;
    static constexpr float MaximumDeltaTime = 1.0f / 3.0f;
    // The steps that fit in the capped game step with the remainder a frame starts with.
    static constexpr int MaximumStepsPerFrame = 17;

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
