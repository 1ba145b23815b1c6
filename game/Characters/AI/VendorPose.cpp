/*
 * Picks a seller's body pose from his animator and then bends the result to the hand targets.
 * Apply sets the pose state that WantedState names, then passes each arm with a pinned hand to
 * Reach, which turns it.
 */
#include "Characters/AI/VendorPose.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "Visuals/PersonPose.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace {

// Turns the arm (its hand hangs along its -Y) so the hand points at `target`.
void Reach(engine::SceneObject& arm, const glm::vec3& target) {
    engine::Transform& t = arm.GetTransform();
    glm::vec3 toward = target - t.Position();
    const float length = glm::length(toward);
    // A target at the arm's own origin gives no direction, and dividing by that length would spoil
    // the rotation.
    if (length < 1e-4f) return;
    toward /= length;
    const glm::vec3 hanging = t.Rotation() * glm::vec3(0.0f, -1.0f, 0.0f);
    // The extra turn goes in front of the current rotation because both directions are in world
    // space. Only the direction changes: the arm is not stretched to a target beyond its length.
    t.SetRotation(glm::rotation(hanging, toward) * t.Rotation());
}

}  // namespace

std::string_view VendorPose::WantedState() const {
    const engine::Animator* animator = GetObject().GetComponent<engine::Animator>();
    if (animator == nullptr) return "Idle";
    // Sitting is tested first, so a seated seller stays seated during an offer or a deal.
    if (animator->GetBool("Sitting")) return "Sit";
    if (animator->IsInState("Offer") || animator->IsInState("Deal")) return "Talk";
    return "Idle";
}

void VendorPose::Apply() {
    PersonPose* pose = GetObject().GetComponent<PersonPose>();
    if (pose == nullptr) return;
    const std::string_view wanted = WantedState();
    if (pose->State() != wanted) pose->SetState(wanted);
    const engine::Animator* animator = GetObject().GetComponent<engine::Animator>();
    if (animator == nullptr) return;
    for (auto [hand, path] : {std::pair{engine::AvatarHand::Right, "Body/ArmRight"},
                              std::pair{engine::AvatarHand::Left, "Body/ArmLeft"}}) {
        std::optional<glm::vec3> target = animator->HandIkPosition(hand);
        engine::SceneObject* arm = GetObject().Find(path);
        if (target && arm != nullptr) Reach(*arm, *target);
    }
}
