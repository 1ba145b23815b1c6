#pragma once
// TweenDriver: the part of a tween that reads and writes the animated value.
//
// The playhead logic is the same for every tween; what differs is the value: a float behind a
// getter and setter, a position, a rotation. A driver reads its start value when the tween
// starts playing (after its delay), writes the value for an eased progress, and tells how far
// the value is from its end, which turns a speed into a duration.

namespace engine {

class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // Reads the start value from the animated property.
    virtual void Begin() = 0;
    // Writes the value at eased progress p: 0 is the start value, 1 the end value (Back and
    // Elastic curves go beyond both).
    virtual void Apply(float p) = 0;
    // Distance from the property's current value to the end value (units, or degrees for
    // rotations).
    virtual float Distance() const = 0;
};

}  // namespace engine
