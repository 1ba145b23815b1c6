#pragma once
// Small enums shared by tweens, sequences and delayed calls.

namespace engine {

// Which clock drives a tween or a delayed call. Game time follows the time scale (frozen at
// 0, ten times as fast at 10); real time ignores it.
enum class TimeMode { Game, Real };

// How a looping tween starts its next cycle: Restart jumps back to the start value, Yoyo
// plays the cycle backwards (every second cycle runs from the end value to the start value).
enum class LoopType { Restart, Yoyo };

}  // namespace engine
