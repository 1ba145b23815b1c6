/*
 * Turns a state name and a running phase into positions and angles for the figure's parts.
 * SetState checks the name and Update advances the phase; both end in Apply, which computes the
 * whole pose afresh and writes it to the parts found by path under the owning object.
 */
#include "Visuals/PersonPose.h"

#include <array>
#include <cmath>
#include <numbers>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

constexpr std::array<std::string_view, 4> kStates = {"Idle", "Walk", "Sit", "Talk"};
// Hip heights above the root. Apply writes them over the positions given when the figure was
// built.
constexpr float kStandingHips = 0.95f;
constexpr float kSittingHips = 0.50f;

}  // namespace

std::span<const std::string_view> PersonPose::StateNames() { return kStates; }

void PersonPose::SetState(std::string_view state) {
    bool known = false;
    for (std::string_view name : kStates) known = known || name == state;
    if (!known) {
        engine::Log::Write("Visuals", "person pose: no state '" + std::string(state) + "'; posing Idle");
        state = "Idle";
    }
    // The swing restarts on a real change of state; setting "Walk" again while walking keeps the
    // stride going.
    if (state_ != state) phase_ = 0.0f;
    state_ = std::string(state);
    Apply();
}

engine::SceneObject* PersonPose::Part(std::string_view path) const { return GetObject().Find(path); }

void PersonPose::Update() {
    float speed = state_ == "Walk" ? 1.7f : state_ == "Talk" ? 0.9f : 0.3f;
    // The phase is a fraction of one cycle. The remainder keeps it below 1, so 0.95 plus 0.17 goes
    // on at 0.12 without a jump in the sine.
    phase_ = std::fmod(phase_ + GetWorldRef().GetClock().DeltaTime() * speed, 1.0f);
    Apply();
}

void PersonPose::Apply() {
    float wave = std::sin(phase_ * 2.0f * std::numbers::pi_v<float>);
    float hips = state_ == "Sit" ? kSittingHips : kStandingHips;
    // Every angle starts from a neutral value, so nothing of the previous state is left behind,
    // such as the bent legs of "Sit".
    glm::vec3 body(0.0f, hips, 0.0f);
    glm::vec3 armLeft(0.0f, 0.0f, 4.0f);
    glm::vec3 armRight(0.0f, 0.0f, -4.0f);
    glm::vec3 legLeft(0.0f);
    glm::vec3 legRight(0.0f);
    glm::vec3 head(0.0f);
    float bodyPitch = 0.0f;
    if (state_ == "Idle") {
        body.y += wave * 0.006f;
        head.x = wave * 1.5f;
    } else if (state_ == "Walk") {
        legLeft.x = 28.0f * wave;
        legRight.x = -28.0f * wave;
        armLeft.x = -22.0f * wave;
        armRight.x = 22.0f * wave;
        // The absolute value lifts the body twice per cycle, once for each leg's swing.
        body.y += std::abs(wave) * 0.035f;
        bodyPitch = 3.0f;
    } else if (state_ == "Sit") {
        // A negative pitch swings the hanging leg towards +Z, and -88 degrees makes it nearly
        // level.
        legLeft = {-88.0f, 0.0f, 0.0f};
        legRight = {-88.0f, 0.0f, 0.0f};
        armLeft = {-45.0f, 0.0f, 6.0f};
        armRight = {-45.0f, 0.0f, -6.0f};
        bodyPitch = -4.0f;
    } else if (state_ == "Talk") {
        armRight = {-55.0f + 14.0f * wave, 0.0f, -18.0f};
        armLeft = {-8.0f, 0.0f, 6.0f};
        head = {6.0f * wave, 8.0f, 0.0f};
    }
    if (engine::SceneObject* b = Part("Body")) {
        b->GetTransform().SetLocalPosition(body);
        b->GetTransform().SetLocalEulerAngles({bodyPitch, 0.0f, 0.0f});
    }
    if (engine::SceneObject* h = Part("Body/Head")) h->GetTransform().SetLocalEulerAngles(head);
    if (engine::SceneObject* a = Part("Body/ArmLeft")) a->GetTransform().SetLocalEulerAngles(armLeft);
    if (engine::SceneObject* a = Part("Body/ArmRight")) a->GetTransform().SetLocalEulerAngles(armRight);
    for (auto [name, euler, side] :
         {std::tuple{"LegLeft", legLeft, -1.0f}, std::tuple{"LegRight", legRight, 1.0f}}) {
        if (engine::SceneObject* leg = Part(name)) {
            // Uses the plain hip height and not body.y, so breathing and bobbing move the upper
            // body while the legs stay put.
            leg->GetTransform().SetLocalPosition({side * 0.1f, hips, 0.0f});
            leg->GetTransform().SetLocalEulerAngles(euler);
        }
    }
}
