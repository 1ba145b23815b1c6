/*
 * Walks an object along a list of corners, one distance step per update. SetDestination only
 * records a goal; Update turns it into corners through ComputePath, picks a speed, advances with
 * FollowPath, may deflect the step with AvoidanceOffset, writes the transform and finishes in
 * Arrive. Non-empty corners_ means a path is held, and nextCorner_ is the corner being walked to.
 * While a path is held position_ drives the transform; otherwise Update copies it from the
 * transform.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// Distances under this count as arrived, so float noise cannot leave a sliver to walk.
constexpr float kArriveEpsilon = 1e-3f;
// How fast overlaps and side steps are worked off, per second.
constexpr float kAvoidanceRate = 8.0f;

// Dropping the height keeps headings and agent spacing horizontal on slopes.
glm::vec3 Flat(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }

std::string Describe(const glm::vec3& p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return text;
}

}  // namespace

NavigationSystem* NavMeshAgent::System() const { return GetWorldRef().GetSystem<NavigationSystem>(); }

bool NavMeshAgent::SetDestination(const glm::vec3& worldPoint) {
    NavigationSystem* system = System();
    std::optional<glm::vec3> snapped = system != nullptr ? system->SamplePosition(worldPoint) : std::nullopt;
    if (!snapped) {
        Log::Write("Navigation",
                   GetObject().Path() + ": destination " + Describe(worldPoint) +
                       (system != nullptr && system->HasMesh() ? " is not near the navigation mesh"
                                                               : " refused: no navigation mesh"));
        return false;
    }
    destination_ = *snapped;
    // The old corners stay until ComputePath replaces them. Several calls before the next update
    // cost one path search, for the last accepted point.
    pathPending_ = true;
    return true;
}

void NavMeshAgent::ResetPath() {
    pathPending_ = false;
    corners_.clear();
    nextCorner_ = 0;
    velocity_ = glm::vec3(0.0f);
    currentSpeed_ = 0.0f;
    remainingAtHalt_ = 0.0f;
}

bool NavMeshAgent::Warp(const glm::vec3& worldPoint) {
    NavigationSystem* system = System();
    std::optional<glm::vec3> snapped = system != nullptr ? system->SamplePosition(worldPoint) : std::nullopt;
    if (!snapped) return false;
    // The reset comes after the sampling check, so a failed warp leaves the current path intact.
    ResetPath();
    position_ = *snapped;
    GetTransform().SetPosition(position_);
    return true;
}

void NavMeshAgent::SetStopped(bool stopped) {
    stopped_ = stopped;
    if (stopped) {
        // Update returns early while stopped and would not refresh these. On resuming, the agent
        // speeds up from zero.
        velocity_ = glm::vec3(0.0f);
        currentSpeed_ = 0.0f;
    }
}

float NavMeshAgent::PathLengthAhead() const {
    if (nextCorner_ >= corners_.size()) return 0.0f;
    // From (1,0,0) with (3,0,0) and (3,0,4) ahead, this is 2 + 4 = 6.
    float length = glm::distance(position_, corners_[nextCorner_]);
    for (std::size_t i = nextCorner_ + 1; i < corners_.size(); ++i)
        length += glm::distance(corners_[i - 1], corners_[i]);
    return length;
}

float NavMeshAgent::RemainingDistance() const {
    // Pending is tested first because corners of the previous path may still be held, and they
    // lead to the old goal.
    if (pathPending_) return glm::distance(position_, destination_);
    if (HasPath()) return PathLengthAhead();
    return remainingAtHalt_;
}

std::vector<glm::vec3> NavMeshAgent::RemainingCorners() const {
    if (nextCorner_ >= corners_.size()) return {};
    return {corners_.begin() + static_cast<std::ptrdiff_t>(nextCorner_), corners_.end()};
}

void NavMeshAgent::OnEnable() {
    // An agent that kept its path resumes from its own stored position, not from wherever the
    // transform is now.
    if (!HasPath()) position_ = GetTransform().Position();
    Navigation(GetWorldRef()).AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    if (NavigationSystem* system = System()) system->RemoveAgent(*this);
}

void NavMeshAgent::ComputePath() {
    // Cleared before the search, so a failed search is not repeated every update. currentSpeed_ is
    // left alone, so a rerouted agent keeps its pace.
    pathPending_ = false;
    corners_.clear();
    nextCorner_ = 0;
    NavigationSystem* system = System();
    NavPath path = system != nullptr ? system->FindPath(position_, destination_) : NavPath{};
    status_ = path.status;
    if (path.status == NavPathStatus::Invalid) {
        remainingAtHalt_ = glm::distance(position_, destination_);
        Log::Write("Navigation", GetObject().Path() + ": no path from " + Describe(position_) + " to " +
                                     Describe(destination_));
        return;
    }
    corners_ = std::move(path.corners);
    // The first corner is the start snapped onto the mesh; walk from where the agent is.
    nextCorner_ = corners_.size() > 1 ? 1 : 0;
}

// Spends the step corner by corner and advances nextCorner_, but leaves position_ to the caller.
// From the origin with corners (3,0,0) and (3,0,4), a step of 5 uses 3 on the first leg and ends
// at (3,0,2).
glm::vec3 NavMeshAgent::FollowPath(float step) {
    glm::vec3 p = position_;
    while (step > 0.0f && nextCorner_ < corners_.size()) {
        glm::vec3 to = corners_[nextCorner_] - p;
        float d = glm::length(to);
        if (d <= step) {
            p = corners_[nextCorner_];
            step -= d;
            ++nextCorner_;
        } else {
            p += to * (step / d);
            step = 0.0f;
        }
    }
    return p;
}

glm::vec3 NavMeshAgent::AvoidanceOffset(const glm::vec3& heading, float dt) const {
    NavigationSystem* system = System();
    if (system == nullptr) return glm::vec3(0.0f);
    glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), heading);  // +X for a +Z heading
    glm::vec3 push(0.0f);
    for (const NavMeshAgent* other : system->Agents()) {
        if (other == this || !other->avoidance_) continue;
        glm::vec3 apart = Flat(position_ - other->position_);
        float distance = glm::length(apart);
        float contact = radius_ + other->radius_;
        float range = 2.0f * contact;
        if (distance >= range) continue;
        // Agents on the same spot have no direction between them, so the right-hand side stands
        // in.
        glm::vec3 away = distance > 1e-4f ? apart / distance : right;
        if (distance < contact) push += away * (contact - distance);
        // This is the cosine of the angle to the other agent: 1 dead ahead, 0 beside, negative
        // behind, where no side step is added.
        float ahead = glm::dot(heading, -away);
        if (ahead > 0.0f) push += right * ((range - distance) * 0.5f * ahead);
    }
    // The cap keeps a long frame from applying more than the full push.
    return push * std::min(1.0f, kAvoidanceRate * dt);
}

void NavMeshAgent::Turn(const glm::vec3& heading, float dt) {
    if (!updateRotation_ || glm::dot(heading, heading) < 1e-8f) return;
    Transform& t = GetTransform();
    glm::quat current = t.Rotation();
    glm::quat target = Transform::LookRotation(heading);
    // A quaternion and its negative are the same rotation, hence the absolute value; the cap keeps
    // rounding from pushing acos out of its domain.
    float cosHalf = std::min(1.0f, std::fabs(glm::dot(current, target)));
    float angle = glm::degrees(2.0f * std::acos(cosHalf));
    float maxTurn = angularSpeed_ * dt;
    // At 360 degrees per second and dt 0.02 the limit is 7.2 degrees, so a 90 degree turn covers
    // 0.08 of the way.
    t.SetRotation(angle <= maxTurn || angle < 1e-3f ? target : glm::slerp(current, target, maxTurn / angle));
}

void NavMeshAgent::Arrive(float remaining) {
    corners_.clear();
    nextCorner_ = 0;
    velocity_ = glm::vec3(0.0f);
    currentSpeed_ = 0.0f;
    // The path status is not touched, so callers can still tell Complete from Partial after
    // arrival.
    remainingAtHalt_ = std::max(0.0f, remaining);
}

void NavMeshAgent::Update() {
    if (!HasPath() && !pathPending_) {
        position_ = GetTransform().Position();
        return;
    }
    if (pathPending_) ComputePath();
    // The search just made may have failed and left no corners.
    if (!HasPath()) return;

    const float dt = GetWorldRef().GetClock().DeltaTime();
    if (dt <= 0.0f || stopped_) {
        // Hold the world position even while a parent moves.
        GetTransform().SetPosition(position_);
        return;
    }

    float remaining = PathLengthAhead();
    float toStop = remaining - stoppingDistance_;
    if (toStop <= kArriveEpsilon) {
        Arrive(remaining);
        return;
    }
    float target = speed_;
    // This is the highest speed from which the agent can still halt in toStop. At acceleration 8
    // and 0.25 left it is 2; at speed 3.5 braking starts about 0.77 before the halt. Zero
    // acceleration skips the curve, which would otherwise hold the target at 0.
    if (autoBraking_ && acceleration_ > 0.0f)
        target = std::min(target, std::sqrt(2.0f * acceleration_ * toStop));
    // Speeding up is limited by the acceleration; braking follows the braking curve.
    currentSpeed_ = target > currentSpeed_ ? std::min(target, currentSpeed_ + acceleration_ * dt) : target;
    // The cap stops a long frame from carrying the agent past its halting point.
    float step = std::min(currentSpeed_ * dt, toStop);

    glm::vec3 from = position_;
    glm::vec3 next = FollowPath(step);
    glm::vec3 heading = Flat(next - from);
    float headingLength = glm::length(heading);
    // A purely vertical step leaves a near-zero heading, which skips avoidance and makes Turn do
    // nothing.
    if (headingLength > 1e-6f) heading /= headingLength;

    if (avoidance_ && headingLength > 1e-6f) {
        glm::vec3 offset = AvoidanceOffset(heading, dt);
        if (glm::dot(offset, offset) > 1e-12f) {
            NavigationSystem* system = System();
            std::optional<glm::vec3> slid =
                system != nullptr ? system->MoveAlongSurface(from, next + offset) : std::nullopt;
            // If the slide fails, the plain step along the path is used.
            if (slid) next = *slid;
        }
    }

    position_ = next;
    // Measured from the actual displacement, side step included, so its length can differ from
    // currentSpeed_.
    velocity_ = (next - from) / dt;
    GetTransform().SetPosition(position_);
    // The heading is that of the path, so stepping aside does not swivel the agent.
    Turn(heading, dt);

    // Arriving in the same update clears the corners as soon as the walk is done. With 1.5
    // remaining, a stopping distance of 1 and a step of 0.5, it halts with 1.0 recorded.
    if (toStop - step <= kArriveEpsilon) Arrive(remaining - step);
}

}  // namespace engine
