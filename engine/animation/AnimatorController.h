#pragma once
// AnimatorController: the data an Animator runs, described in code or loaded from a file.
//
// Our characters are posed procedurally, so a clip is only a name and a duration; the pose
// code reads the animator's state, normalised time and parameters and makes the pose. The
// controller lists the parameters (with defaults), the layers beyond the base one, the
// states (the first added is the default unless one is named), the transitions between
// them and the timed events of clips. Building helpers return references for chaining
// within one statement:
//
//     controller.AddTransition("Idle", "Walk").When("Speed", AnimatorConditionMode::Greater, 0.1f);
//
// A reference returned by AddTransition is valid until the next transition is added.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.0f;  // ints and bools too (bool: non-zero is true)
};

enum class AnimatorConditionMode {
    Greater,  // float or int parameter above the threshold
    Less,     // float or int parameter below the threshold
    Equals,   // int equal to the threshold (floats exactly; bools: threshold non-zero is true)
    True,     // bool parameter set (or a trigger set)
    False,    // bool parameter clear
    Trigger,  // trigger set; the transition consumes it
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::True;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    std::string from;  // a state name, or AnimatorController::kAnyState
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1.0f;      // normalised time of `from` the transition waits for
    float blendSeconds = 0.0f;  // cross-fade the pose code may use

    AnimatorTransition& When(std::string parameter, AnimatorConditionMode mode, float threshold = 0.0f);
    AnimatorTransition& OnTrigger(std::string trigger) {
        return When(std::move(trigger), AnimatorConditionMode::Trigger);
    }
    AnimatorTransition& AtExitTime(float normalizedTime);
    AnimatorTransition& Blend(float seconds);
};

struct AnimatorState {
    std::string name;
    std::string clip;
    float duration = 1.0f;  // seconds of one play of the clip; 0 ends at once
    bool loop = false;
    float speed = 1.0f;
};

// An event of a clip, at a normalised time of it: 1 is the clip's end, 0 its start.
struct AnimatorClipEvent {
    std::string clip;
    std::string name;
    float normalizedTime = 1.0f;
};

class AnimatorController {
public:
    static constexpr std::string_view kAnyState = "*";

    AnimatorController& AddFloat(std::string name, float value = 0.0f);
    AnimatorController& AddInt(std::string name, int value = 0);
    AnimatorController& AddBool(std::string name, bool value = false);
    AnimatorController& AddTrigger(std::string name);
    // A layer above the base layer; its weight is what the pose code reads.
    AnimatorController& AddLayer(std::string name, float weight = 1.0f);
    AnimatorController& AddState(std::string name, std::string clip, float duration, bool loop = false,
                                 float speed = 1.0f);
    AnimatorController& SetDefaultState(std::string name);
    AnimatorTransition& AddTransition(std::string from, std::string to);
    AnimatorTransition& AddAnyStateTransition(std::string to) {
        return AddTransition(std::string(kAnyState), std::move(to));
    }
    AnimatorController& AddEvent(std::string clip, std::string name, float normalizedTime = 1.0f);

    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const std::vector<std::pair<std::string, float>>& Layers() const { return layers_; }
    const std::vector<AnimatorState>& States() const { return states_; }
    const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
    const std::vector<AnimatorClipEvent>& Events() const { return events_; }
    // The named default state, or the first state; empty with no states.
    std::string DefaultState() const;
    const AnimatorState* FindState(std::string_view name) const;
    const AnimatorParameter* FindParameter(std::string_view name) const;

private:
    std::vector<AnimatorParameter> parameters_;
    std::vector<std::pair<std::string, float>> layers_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<AnimatorClipEvent> events_;
    std::string defaultState_;
};

}  // namespace engine
