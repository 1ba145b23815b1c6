/*
 * Builds up the plain lists that describe an animator's parameters, states, transitions and
 * events, and looks entries up in them by name. The building methods append without checking for
 * duplicate or unknown names, so list order is the order of the calls, and the lookups and the
 * fallback default state depend on it. AddTransition returns the new transition, so When,
 * AtExitTime and Blend chain on that; the other building calls return the controller.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

namespace engine {

AnimatorTransition& AnimatorTransition::When(std::string parameter, AnimatorConditionMode mode,
                                             float threshold) {
    // Calls add up instead of replacing: Greater 0.1 and then Less 2 on one parameter make a
    // range, since all conditions must hold.
    conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::AtExitTime(float normalizedTime) {
    hasExitTime = true;
    // Only the lower end is limited, because normalised time counts plays: -1 becomes 0, while 2.5
    // stays and means half way through the third play.
    exitTime = std::max(0.0f, normalizedTime);
    return *this;
}

AnimatorTransition& AnimatorTransition::Blend(float seconds) {
    blendSeconds = std::max(0.0f, seconds);
    return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string name, float value) {
    parameters_.push_back({std::move(name), AnimatorParameterType::Float, value});
    return *this;
}

AnimatorController& AnimatorController::AddInt(std::string name, int value) {
    parameters_.push_back({std::move(name), AnimatorParameterType::Int, static_cast<float>(value)});
    return *this;
}

AnimatorController& AnimatorController::AddBool(std::string name, bool value) {
    parameters_.push_back({std::move(name), AnimatorParameterType::Bool, value ? 1.0f : 0.0f});
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    parameters_.push_back({std::move(name), AnimatorParameterType::Trigger, 0.0f});
    return *this;
}

AnimatorController& AnimatorController::AddLayer(std::string name, float weight) {
    layers_.emplace_back(std::move(name), std::clamp(weight, 0.0f, 1.0f));
    return *this;
}

AnimatorController& AnimatorController::AddState(std::string name, std::string clip, float duration,
                                                 bool loop, float speed) {
    states_.push_back({std::move(name), std::move(clip), std::max(0.0f, duration), loop, speed});
    return *this;
}

AnimatorController& AnimatorController::SetDefaultState(std::string name) {
    defaultState_ = std::move(name);
    return *this;
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
    // Appending may move the whole vector, which is why earlier references stop being valid.
    AnimatorTransition& t = transitions_.emplace_back();
    t.from = std::move(from);
    t.to = std::move(to);
    return t;
}

AnimatorController& AnimatorController::AddEvent(std::string clip, std::string name, float normalizedTime) {
    events_.push_back({std::move(clip), std::move(name), std::clamp(normalizedTime, 0.0f, 1.0f)});
    return *this;
}

std::string AnimatorController::DefaultState() const {
    // The name is returned unchecked, so it may be set before its state is added.
    if (!defaultState_.empty()) return defaultState_;
    return states_.empty() ? std::string() : states_.front().name;
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    // With duplicate names the first one added wins. The pointer is into the vector, so adding
    // another state can invalidate it.
    auto it =
        std::find_if(states_.begin(), states_.end(), [&](const AnimatorState& s) { return s.name == name; });
    return it != states_.end() ? &*it : nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
    auto it = std::find_if(parameters_.begin(), parameters_.end(),
                           [&](const AnimatorParameter& p) { return p.name == name; });
    return it != parameters_.end() ? &*it : nullptr;
}

}  // namespace engine
