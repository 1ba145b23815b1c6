#pragma once
// Animator: runs a character's AnimatorController and holds what its pose code reads.
//
// Game code sets parameters (floats, ints, bools, triggers); each update (game time, so a
// paused game holds every pose) the current state's normalised time advances, the clip's
// events that were passed go to onEvent listeners, and at most one transition whose
// conditions hold is taken: any-state transitions first, then those of the current state,
// each in the order they were added. A trigger stays set until a transition that tests it
// is taken, which consumes it. Parameters, layers or states the controller does not know
// are reported once per name in the log and otherwise ignored.
//
// Normalised time counts plays of the clip: 0.5 is half way, 2.25 a quarter into the third
// loop; a one-shot clip holds its last pose past 1 (ClipPhase stays at 1). Events fire once
// per play, in time order, even when one update passes several of them.
//
// Waiting for a clip: a routine can `co_await animator.WaitForClipEnd("Open", 2.0f)`. The
// wait ends when that state's clip plays to its end, when the state is left, or, should
// neither happen (the transition never taken, the state longer than planned, the animator
// hidden), after the fallback seconds of game time, with a line in the log. OnStateEnd
// runs a callback on the same terms, from the world's routines, so it fires even while the
// animator itself is hidden; it is dropped if the animator is destroyed first.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Signal.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;

struct AnimatorEvent {
    std::string name;
    std::string state;
    std::string clip;
    float normalizedTime = 0.0f;  // of the event within the clip
};

enum class AvatarHand { Left, Right };

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(AnimatorController controller) { SetController(std::move(controller)); }

    // Listeners get every clip event as it is passed.
    Signal<const AnimatorEvent&> onEvent;

    // Starts over: parameters at their defaults, the default state at time 0.
    void SetController(AnimatorController controller);
    const AnimatorController& Controller() const { return controller_; }

    // --- parameters ---
    bool HasParameter(std::string_view name) const { return parameters_.find(name) != parameters_.end(); }
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInt(std::string_view name, int value);
    int GetInt(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // --- layers (0 is the base layer, weight 1 unless set) ---
    int LayerCount() const { return static_cast<int>(layers_.size()); }
    // -1 for an unknown layer.
    int LayerIndex(std::string_view name) const;
    float LayerWeight(int layer) const;
    float LayerWeight(std::string_view name) const { return LayerWeight(LayerIndex(name)); }
    void SetLayerWeight(int layer, float weight);
    void SetLayerWeight(std::string_view name, float weight);

    // --- hand IK, read by the pose code ---
    void SetHandIkTarget(AvatarHand hand, Ref<SceneObject> target) { Hand(hand).target = target; }
    SceneObject* HandIkTarget(AvatarHand hand) const { return Hand(hand).target.Get(); }
    void SetHandIkWeight(AvatarHand hand, float weight);
    float HandIkWeight(AvatarHand hand) const { return Hand(hand).weight; }
    // The target's world position while it lives and the weight is above 0.
    std::optional<glm::vec3> HandIkPosition(AvatarHand hand) const;

    // --- state ---
    // Empty with no controller states.
    const std::string& CurrentStateName() const;
    const std::string& CurrentClipName() const;
    bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
    float NormalizedTime() const { return static_cast<float>(normalized_); }
    float ClipPhase() const;
    // A cross-fade from PreviousStateName is under way; TransitionWeight goes 0 to 1.
    bool IsInTransition() const { return blendSeconds_ > 0.0f; }
    const std::string& PreviousStateName() const;
    float TransitionWeight() const;
    // Jumps to a state at once, without a transition; false for an unknown state.
    bool Play(std::string_view state, float normalizedTime = 0.0f);
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed > 0.0f ? speed : 0.0f; }

    // --- waiting (fallbackSeconds <= 0: no fallback) ---
    Wait WaitForClipEnd(std::string_view state, float fallbackSeconds);
    Wait WaitForEvent(std::string_view eventName, float fallbackSeconds);
    void OnStateEnd(std::string_view state, std::function<void()> callback, float fallbackSeconds);

    std::string_view TypeName() const override { return "Animator"; }

protected:
    void Update() override;

private:
    struct Parameter {
        AnimatorParameterType type;
        float value;  // ints and bools as whole numbers
    };
    struct ResolvedTransition {
        int from;  // -1: any state
        int to;
        std::size_t definition;
    };
    struct Watch {
        std::string state;      // a state's end, or
        std::string event;      // an event's name
        std::uint64_t run = 0;  // the play of the state being watched; 0 until it starts
        double endAt = 1.0;
        bool done = false;
    };
    struct HandIk {
        Ref<SceneObject> target;
        float weight = 0.0f;
    };

    HandIk& Hand(AvatarHand hand) { return hands_[hand == AvatarHand::Left ? 0 : 1]; }
    const HandIk& Hand(AvatarHand hand) const { return hands_[hand == AvatarHand::Left ? 0 : 1]; }
    Parameter* Find(std::string_view name, AnimatorParameterType type, const char* what);
    const Parameter* Find(std::string_view name, AnimatorParameterType type, const char* what) const;
    void ReportOnce(const std::string& key, const std::string& message) const;
    int StateIndex(std::string_view name) const;
    bool Holds(const AnimatorCondition& condition) const;
    bool CanTake(const ResolvedTransition& transition) const;
    void Step(float dt, std::vector<AnimatorEvent>& passed);
    void Enter(int state, double normalizedTime, float blendSeconds, std::vector<AnimatorEvent>& passed);
    void CollectEvents(double from, double to, std::vector<AnimatorEvent>& passed) const;
    void Deliver(const std::vector<AnimatorEvent>& passed);
    std::shared_ptr<Watch> WatchState(std::string_view state);
    Wait MakeWait(std::shared_ptr<Watch> watch, float fallbackSeconds, std::string what);

    AnimatorController controller_;
    std::map<std::string, Parameter, std::less<>> parameters_;
    std::vector<std::pair<std::string, float>> layers_{{"Base", 1.0f}};
    std::vector<ResolvedTransition> transitions_;
    // Per state: its clip's events as (normalised time, name), in time order.
    std::vector<std::vector<std::pair<float, std::string>>> stateEvents_;
    std::array<HandIk, 2> hands_{};
    int current_ = -1;
    int previous_ = -1;
    double normalized_ = 0.0;
    std::uint64_t run_ = 0;
    float blendSeconds_ = 0.0f;
    float blendElapsed_ = 0.0f;
    float speed_ = 1.0f;
    std::vector<std::shared_ptr<Watch>> watches_;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
