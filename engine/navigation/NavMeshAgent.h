#pragma once
// NavMeshAgent: walks its object over the navigation mesh to a destination.
//
// SetDestination snaps the point onto the mesh and asks for a path; the path is found at
// the agent's next update (PathPending until then), from where the agent is then. Each
// update the agent speeds up to Speed at Acceleration, follows the path's corners, turns
// towards its heading at AngularSpeed, and brakes so it halts StoppingDistance short of
// the end. Time is game time: at time scale 0 nothing moves.
//
// The path and the agent's position are in world space. While it holds a path (moving or
// stopped) the agent owns its object's world position and writes it every update, so a
// moving parent does not drag it off its path; move it with Warp, not through the
// transform. Without a path it follows its transform, so it can be carried and placed.
// A hidden or disabled agent does not move and keeps its path; shown again it carries on.
//
// Avoidance, when on, keeps agents that also avoid apart: each steps aside to its right
// from agents ahead and out of overlaps, and the result is slid over the mesh. Agents are
// visited in creation order, so the outcome is deterministic.

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/navigation/NavMesh.h"
#include "engine/scene/Component.h"

namespace engine {

class NavigationSystem;

class NavMeshAgent : public Component {
public:
    // False (path unchanged) when there is no mesh or no mesh near the point.
    bool SetDestination(const glm::vec3& worldPoint);
    // The snapped destination of the last accepted SetDestination.
    const glm::vec3& Destination() const { return destination_; }
    // Drops the path (and a pending request); the agent stands still.
    void ResetPath();
    // Puts the agent on the mesh point nearest `worldPoint` at once and drops its path.
    bool Warp(const glm::vec3& worldPoint);

    float Speed() const { return speed_; }
    void SetSpeed(float unitsPerSecond) { speed_ = NonNegative(unitsPerSecond); }
    float AngularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = NonNegative(degreesPerSecond); }
    float Acceleration() const { return acceleration_; }
    void SetAcceleration(float unitsPerSecondSquared) { acceleration_ = NonNegative(unitsPerSecondSquared); }
    float StoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float distance) { stoppingDistance_ = NonNegative(distance); }
    // Slows down before the end of the path instead of arriving at full speed.
    bool IsAutoBraking() const { return autoBraking_; }
    void SetAutoBraking(bool braking) { autoBraking_ = braking; }
    bool IsUpdatingRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool update) { updateRotation_ = update; }
    float Radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = NonNegative(radius); }
    bool IsAvoiding() const { return avoidance_; }
    void SetAvoidance(bool avoid) { avoidance_ = avoid; }

    // A stopped agent halts at once but keeps its path; resuming carries on along it.
    bool IsStopped() const { return stopped_; }
    void SetStopped(bool stopped);

    bool PathPending() const { return pathPending_; }
    // A path is held (until it is walked to its end, reset or replaced).
    bool HasPath() const { return !corners_.empty(); }
    NavPathStatus PathStatus() const { return status_; }
    // Along the path to its end; the straight distance while the path is pending; what was
    // left at the halt once the end is reached (0 with no stopping distance).
    float RemainingDistance() const;
    // Corners still ahead, the end last.
    std::vector<glm::vec3> RemainingCorners() const;
    glm::vec3 Position() const { return position_; }
    glm::vec3 Velocity() const { return velocity_; }

    std::string_view TypeName() const override { return "NavMeshAgent"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static float NonNegative(float v) { return v > 0.0f ? v : 0.0f; }
    NavigationSystem* System() const;
    void ComputePath();
    float PathLengthAhead() const;
    glm::vec3 FollowPath(float step);
    glm::vec3 AvoidanceOffset(const glm::vec3& heading, float dt) const;
    void Turn(const glm::vec3& heading, float dt);
    void Arrive(float remaining);

    float speed_ = 3.5f;
    float angularSpeed_ = 360.0f;
    float acceleration_ = 8.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.4f;
    bool autoBraking_ = true;
    bool updateRotation_ = true;
    bool avoidance_ = false;
    bool stopped_ = false;

    glm::vec3 position_{0.0f};
    glm::vec3 velocity_{0.0f};
    float currentSpeed_ = 0.0f;
    glm::vec3 destination_{0.0f};
    bool pathPending_ = false;
    std::vector<glm::vec3> corners_;
    std::size_t nextCorner_ = 0;
    NavPathStatus status_ = NavPathStatus::Invalid;
    float remainingAtHalt_ = 0.0f;
};

}  // namespace engine
