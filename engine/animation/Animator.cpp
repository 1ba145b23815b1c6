/*
 * Plays a state machine of clips by time alone: it advances a position measured in clip lengths,
 * gathers the events passed and follows transitions whose conditions hold. SetController turns
 * state names into indices, and everything later relies on those tables. Each Update runs Step,
 * which may call Enter, and both only append to a list of events; Deliver hands the list out once
 * the state is settled. Waits share Watch records with the animator, and run_ numbers each play so
 * that a watch is tied to one play rather than to a state name.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// One update never walks more loops than this (a tiny clip at a huge step).
constexpr double kMaxLoopsPerStep = 64.0;

// The name getters return references, so with no state they need a string that outlives the call.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}

const char* TypeWord(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "parameter";
}

// Ends once the watch is done or its animator is gone; the callback runs only in the first case.
Routine CallWhenDone(Ref<Component> animator, Wait wait, std::function<void()> callback) {
    // The wait also ends when the play is cut short or the fallback time runs out, so the callback
    // does not prove that the clip reached its end.
    co_await wait;
    if (animator && callback) callback();
}

}  // namespace

// ---------------------------------------------------------------- controller

void Animator::SetController(AnimatorController controller) {
    controller_ = std::move(controller);
    // Values set under the former controller are dropped here; each parameter starts again from
    // its default.
    parameters_.clear();
    for (const AnimatorParameter& p : controller_.Parameters()) {
        float value = p.defaultValue;
        // All types share one float, so defaults are brought into the form the setters store: an
        // Int default of 2.6 becomes 3, a Bool default of 0.5 becomes 1, and a trigger starts
        // unset whatever its default.
        if (p.type == AnimatorParameterType::Int) value = std::round(value);
        if (p.type == AnimatorParameterType::Bool) value = value != 0.0f ? 1.0f : 0.0f;
        if (p.type == AnimatorParameterType::Trigger) value = 0.0f;
        parameters_[p.name] = {p.type, value};
    }
    // Layer 0 is this built-in one at full weight, so the controller's own layers are numbered
    // from 1.
    layers_.assign(1, {"Base", 1.0f});
    layers_.insert(layers_.end(), controller_.Layers().begin(), controller_.Layers().end());

    const std::vector<AnimatorState>& states = controller_.States();
    transitions_.clear();
    const std::vector<AnimatorTransition>& definitions = controller_.Transitions();
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        const AnimatorTransition& t = definitions[i];
        // Here -1 means any state, but StateIndex also gives -1 for an unknown name. The check on
        // `known` tells the two apart by looking at the name again.
        int from = t.from == AnimatorController::kAnyState ? -1 : StateIndex(t.from);
        int to = StateIndex(t.to);
        bool known = (from >= 0 || t.from == AnimatorController::kAnyState) && to >= 0;
        for (const AnimatorCondition& c : t.conditions) known = known && HasParameter(c.parameter);
        // The key uses the position in the list, so two bad transitions between the same states
        // are both reported.
        const std::string key = "transition #" + std::to_string(i);
        if (!known) {
            ReportOnce(key, "transition " + t.from + " -> " + t.to +
                                " names an unknown state or parameter; left out");
            continue;
        }
        if (t.conditions.empty() && !t.hasExitTime) {
            // It would be taken at once, every update.
            ReportOnce(key, "transition " + t.from + " -> " + t.to +
                                " has neither conditions nor an exit time; left out");
            continue;
        }
        // The definition's index is kept because left-out transitions make this list shorter than
        // the controller's.
        transitions_.push_back({from, to, i});
    }

    // Runs parallel to the states. Events are defined per clip, so states that share a clip each
    // get their own copy.
    stateEvents_.assign(states.size(), {});
    for (std::size_t s = 0; s < states.size(); ++s) {
        for (const AnimatorClipEvent& e : controller_.Events()) {
            if (e.clip == states[s].clip) stateEvents_[s].emplace_back(e.normalizedTime, e.name);
        }
        // Enter and CollectEvents add events in this order; being stable, the sort keeps events at
        // the same time in the order the controller lists them.
        std::stable_sort(stateEvents_[s].begin(), stateEvents_[s].end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }

    // The old indices would point into the new controller's states. run_ is not reset, so entering
    // the first state below still ends the waits on the play that was under way.
    current_ = -1;
    previous_ = -1;
    blendSeconds_ = 0.0f;
    std::string initial = controller_.DefaultState();
    if (!initial.empty() && StateIndex(initial) < 0) {
        ReportOnce("state " + initial, "no default state named " + initial);
        // An unknown default falls back to the first state; with no states at all the animator
        // stays without a current one, and Step does nothing.
        initial = states.empty() ? std::string() : states.front().name;
    }
    if (!initial.empty()) {
        std::vector<AnimatorEvent> passed;
        Enter(StateIndex(initial), 0.0, 0.0f, passed);
        Deliver(passed);
    }
}

// With duplicate names the first state wins, and -1 means there is none.
int Animator::StateIndex(std::string_view name) const {
    const std::vector<AnimatorState>& states = controller_.States();
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void Animator::ReportOnce(const std::string& key, const std::string& message) const {
    // insert reports whether the key was new, so a mistake repeated every frame is logged once for
    // each key.
    if (!reported_.insert(key).second) return;
    std::string where = GetWorld() != nullptr ? GetObject().Path() : std::string("(animator)");
    Log::Write("Animator", where + ": " + message);
}

// ---------------------------------------------------------------- parameters

const Animator::Parameter* Animator::Find(std::string_view name, AnimatorParameterType type,
                                          const char* what) const {
    auto it = parameters_.find(name);
    // The type must match exactly: reading an Int with GetFloat is reported and yields 0 rather
    // than a converted value.
    if (it != parameters_.end() && it->second.type == type) return &it->second;
    // The requested type is part of the key, so misusing one name as a float and as a bool gives
    // two reports.
    std::string key = std::string(what) + " " + std::string(name);
    if (it == parameters_.end()) {
        ReportOnce(key, std::string("no parameter named ") + std::string(name) + "; ignored");
    } else {
        ReportOnce(
            key, std::string(name) + " is a " + TypeWord(it->second.type) + ", not a " + what + "; ignored");
    }
    return nullptr;
}

Animator::Parameter* Animator::Find(std::string_view name, AnimatorParameterType type, const char* what) {
    // Casting const away is allowed because this overload is only called on a non-const animator,
    // whose parameters are its own to change.
    return const_cast<Parameter*>(static_cast<const Animator&>(*this).Find(name, type, what));
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = Find(name, AnimatorParameterType::Float, "float")) p->value = value;
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Find(name, AnimatorParameterType::Float, "float");
    return p != nullptr ? p->value : 0.0f;
}

void Animator::SetInt(std::string_view name, int value) {
    // A float holds whole numbers exactly up to 16,777,216; beyond that, GetInt may return a
    // neighbouring value.
    if (Parameter* p = Find(name, AnimatorParameterType::Int, "int")) p->value = static_cast<float>(value);
}

int Animator::GetInt(std::string_view name) const {
    const Parameter* p = Find(name, AnimatorParameterType::Int, "int");
    return p != nullptr ? static_cast<int>(p->value) : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = Find(name, AnimatorParameterType::Bool, "bool")) p->value = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(name, AnimatorParameterType::Bool, "bool");
    return p != nullptr && p->value != 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
    // Stays set over any number of updates until a transition with a Trigger condition on it is
    // taken or ResetTrigger is called. Setting it twice before then counts once.
    if (Parameter* p = Find(name, AnimatorParameterType::Trigger, "trigger")) p->value = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = Find(name, AnimatorParameterType::Trigger, "trigger")) p->value = 0.0f;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const Parameter* p = Find(name, AnimatorParameterType::Trigger, "trigger");
    return p != nullptr && p->value != 0.0f;
}

// ---------------------------------------------------------------- layers and IK

int Animator::LayerIndex(std::string_view name) const {
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        if (layers_[i].first == name) return static_cast<int>(i);
    }
    return -1;
}

float Animator::LayerWeight(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return 0.0f;
    return layers_[static_cast<std::size_t>(layer)].second;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= LayerCount()) {
        ReportOnce("layer #" + std::to_string(layer), "no layer " + std::to_string(layer) + "; ignored");
        return;
    }
    layers_[static_cast<std::size_t>(layer)].second = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::SetLayerWeight(std::string_view name, float weight) {
    int layer = LayerIndex(name);
    if (layer < 0) {
        ReportOnce("layer " + std::string(name), "no layer named " + std::string(name) + "; ignored");
        return;
    }
    SetLayerWeight(layer, weight);
}

void Animator::SetHandIkWeight(AvatarHand hand, float weight) {
    Hand(hand).weight = std::clamp(weight, 0.0f, 1.0f);
}

std::optional<glm::vec3> Animator::HandIkPosition(AvatarHand hand) const {
    const HandIk& ik = Hand(hand);
    SceneObject* target = ik.target.Get();
    // A weight of zero is treated like a missing target, so callers need only test for an empty
    // result.
    if (target == nullptr || ik.weight <= 0.0f) return std::nullopt;
    return target->GetTransform().Position();
}

// ---------------------------------------------------------------- state

const std::string& Animator::CurrentStateName() const {
    return current_ >= 0 ? controller_.States()[static_cast<std::size_t>(current_)].name : Empty();
}

const std::string& Animator::CurrentClipName() const {
    return current_ >= 0 ? controller_.States()[static_cast<std::size_t>(current_)].clip : Empty();
}

const std::string& Animator::PreviousStateName() const {
    return previous_ >= 0 ? controller_.States()[static_cast<std::size_t>(previous_)].name : Empty();
}

// normalized_ keeps counting across loops, so 2.25 gives 0.25 for a looping state, while a state
// that does not loop stays at 1 once it has ended.
float Animator::ClipPhase() const {
    if (current_ < 0) return 0.0f;
    if (!controller_.States()[static_cast<std::size_t>(current_)].loop)
        return static_cast<float>(std::min(normalized_, 1.0));
    return static_cast<float>(normalized_ - std::floor(normalized_));
}

float Animator::TransitionWeight() const {
    // A length of zero means no blend is running, which counts as fully arrived; it also avoids
    // dividing by zero. Otherwise 0.1 s into a 0.4 s blend gives 0.25.
    if (blendSeconds_ <= 0.0f) return 1.0f;
    return std::clamp(blendElapsed_ / blendSeconds_, 0.0f, 1.0f);
}

// Cuts to the state without a blend, and restarts it if it is already playing. Any wait on the
// interrupted play ends, and a negative start time is raised to 0.
bool Animator::Play(std::string_view state, float normalizedTime) {
    int index = StateIndex(state);
    if (index < 0) {
        ReportOnce("state " + std::string(state), "no state named " + std::string(state) + "; ignored");
        return false;
    }
    std::vector<AnimatorEvent> passed;
    Enter(index, std::max(0.0f, normalizedTime), 0.0f, passed);
    Deliver(passed);
    return true;
}

void Animator::Enter(int state, double normalizedTime, float blendSeconds,
                     std::vector<AnimatorEvent>& passed) {
    previous_ = current_;
    current_ = state;
    normalized_ = normalizedTime;
    // The first state has nothing to blend from, so it appears at full weight.
    blendSeconds_ = previous_ >= 0 ? blendSeconds : 0.0f;
    blendElapsed_ = 0.0f;
    // The number of the play being left, needed below to find the watches tied to it.
    const std::uint64_t left = run_;
    ++run_;
    const std::string& name = CurrentStateName();
    for (const std::shared_ptr<Watch>& w : watches_) {
        // Run 0 marks a watch whose state has not started yet. Without the test on `left`, the
        // first state entered while run_ is still 0 would finish those watches as if cut short.
        if (!w->state.empty() && w->run == left && left != 0) w->done = true;  // its play was cut short
        if (!w->state.empty() && w->run == 0 && w->state == name) w->run = run_;
    }
    // Events at the very start belong to the play that begins here; a jump into the
    // middle of a clip passes nothing.
    if (normalizedTime > 0.0) return;
    // CollectEvents leaves out its starting point, so an event at 0 would be missed on the first
    // pass if it were not added here. Later loops pick it up as they wrap.
    for (const auto& [at, event] : stateEvents_[static_cast<std::size_t>(state)]) {
        if (at <= 0.0f) passed.push_back({event, name, CurrentClipName(), at});
    }
}

// Covers times after `from` up to and including `to`, so neighbouring steps never report one event
// twice. Going from 0.9 to 2.1 in a looping state passes an event at 0.95 twice, at 0.95 and at
// 1.95.
void Animator::CollectEvents(double from, double to, std::vector<AnimatorEvent>& passed) const {
    if (current_ < 0 || to <= from) return;
    const AnimatorState& state = controller_.States()[static_cast<std::size_t>(current_)];
    const auto& events = stateEvents_[static_cast<std::size_t>(current_)];
    if (events.empty()) return;
    // Without looping only loop 0 counts, so once the position is at 1 or beyond nothing more is
    // passed.
    double lastLoop = state.loop ? std::floor(to) : 0.0;
    for (double loop = std::floor(from); loop <= lastLoop; loop += 1.0) {
        for (const auto& [at, name] : events) {
            double when = loop + static_cast<double>(at);
            if (when > from && when <= to) passed.push_back({name, state.name, state.clip, at});
        }
    }
}

bool Animator::Holds(const AnimatorCondition& c) const {
    auto it = parameters_.find(c.parameter);
    if (it == parameters_.end()) return false;
    const Parameter& p = it->second;
    switch (c.mode) {
        case AnimatorConditionMode::Greater:
            return p.value > c.threshold;
        case AnimatorConditionMode::Less:
            return p.value < c.threshold;
        case AnimatorConditionMode::Equals:
            // Both sides are cut to whole numbers, so a threshold of 2.9 matches an Int of 2.
            if (p.type == AnimatorParameterType::Int)
                return static_cast<int>(p.value) == static_cast<int>(c.threshold);
            if (p.type == AnimatorParameterType::Bool) return (p.value != 0.0f) == (c.threshold != 0.0f);
            return p.value == c.threshold;
        // Reading a trigger does not use it up; Step clears it only once a transition is chosen,
        // so a failed check leaves it set.
        case AnimatorConditionMode::True:
        case AnimatorConditionMode::Trigger:
            return p.value != 0.0f;
        case AnimatorConditionMode::False:
            return p.value == 0.0f;
    }
    return false;
}

bool Animator::CanTake(const ResolvedTransition& t) const {
    // A transition from a given state needs that state to be current. One from any state is
    // refused when its target is already playing, otherwise a condition that stays true would
    // restart the target on every update.
    if (t.from >= 0 ? t.from != current_ : t.to == current_) return false;
    const AnimatorTransition& def = controller_.Transitions()[t.definition];
    // The position is not wrapped, so an exit time of 0.75 stays met in later loops, for example
    // at 1.2.
    if (def.hasExitTime && normalized_ < static_cast<double>(def.exitTime)) return false;
    // An empty list counts as true, which lets a transition with only an exit time go ahead.
    return std::all_of(def.conditions.begin(), def.conditions.end(),
                       [this](const AnimatorCondition& c) { return Holds(c); });
}

// The order matters: time, events and finished watches are settled for the current state before a
// transition can replace it. No listener runs in here, so the references into the controller stay
// valid.
void Animator::Step(float dt, std::vector<AnimatorEvent>& passed) {
    if (current_ < 0) return;
    const AnimatorState& state = controller_.States()[static_cast<std::size_t>(current_)];
    const double before = normalized_;
    if (state.duration <= 0.0f) {
        // A state without length counts as finished at its first step, which releases waits for
        // its end and any exit time up to 1.
        normalized_ = std::max(normalized_, 1.0);
    } else {
        // With a step of 0.1 s, speed 2 and a 0.5 s clip, the position moves on by 0.4.
        double advance = static_cast<double>(dt) * static_cast<double>(state.speed) / state.duration;
        // A negative speed holds the clip still instead of running it backwards.
        normalized_ += std::min(std::max(advance, 0.0), kMaxLoopsPerStep);
    }
    CollectEvents(before, normalized_, passed);
    for (const std::shared_ptr<Watch>& w : watches_) {
        if (!w->state.empty() && w->run == run_ && normalized_ >= w->endAt) w->done = true;
    }
    if (blendSeconds_ > 0.0f) {
        blendElapsed_ += dt;
        // Clearing the length marks the blend as over, and TransitionWeight then returns 1.
        if (blendElapsed_ >= blendSeconds_) blendSeconds_ = 0.0f;
    }

    // Any-state transitions first, then the current state's, in the order they were added.
    const ResolvedTransition* chosen = nullptr;
    // Pass 0 looks only at any-state transitions, pass 1 at the rest. The first that can be taken
    // wins, so at most one is taken per update.
    for (int pass = 0; pass < 2 && chosen == nullptr; ++pass) {
        for (const ResolvedTransition& t : transitions_) {
            if ((pass == 0) == (t.from < 0) && CanTake(t)) {
                chosen = &t;
                break;
            }
        }
    }
    if (chosen == nullptr) return;
    const AnimatorTransition& def = controller_.Transitions()[chosen->definition];
    for (const AnimatorCondition& c : def.conditions) {
        // Only the chosen transition's Trigger conditions are used up. A trigger tested with mode
        // True, or wanted only by another transition, stays set.
        if (c.mode != AnimatorConditionMode::Trigger) continue;
        if (auto it = parameters_.find(c.parameter); it != parameters_.end()) it->second.value = 0.0f;
    }
    // The new state starts at 0 and the time left over from this step is not carried into it. Its
    // opening events follow those of the state just left.
    Enter(chosen->to, 0.0, def.blendSeconds, passed);
}

void Animator::Update() {
    std::vector<AnimatorEvent> passed;
    const float dt = GetWorldRef().GetClock().DeltaTime() * speed_;
    if (dt > 0.0f) Step(dt, passed);
    // Runs even when time stands still, because it also drops watches that nobody holds any more.
    Deliver(passed);
}

void Animator::Deliver(const std::vector<AnimatorEvent>& passed) {
    // Watches are marked before any listener is called, so a watch that a listener adds is not
    // completed by the event being delivered.
    for (const AnimatorEvent& e : passed) {
        for (const std::shared_ptr<Watch>& w : watches_) {
            if (!w->event.empty() && w->event == e.name) w->done = true;
        }
    }
    // Nobody waits on a finished watch any more; the waits keep their own copy.
    watches_.erase(
        std::remove_if(watches_.begin(), watches_.end(),
                       [](const std::shared_ptr<Watch>& w) { return w->done || w.use_count() == 1; }),
        watches_.end());
    // Listeners may change the animator (even its controller): they get copies, last.
    for (const AnimatorEvent& e : passed) onEvent.Invoke(e);
}

// ---------------------------------------------------------------- waiting

std::shared_ptr<Animator::Watch> Animator::WatchState(std::string_view state) {
    auto watch = std::make_shared<Watch>();
    watch->state = std::string(state);
    // The watch is added all the same. With no such state only the fallback or the end of the
    // animator releases it, unless a later controller brings one with that name.
    if (StateIndex(state) < 0) {
        ReportOnce("state " + watch->state, "no state named " + watch->state + " to wait for");
    } else if (IsInState(state)) {
        // Already playing: wait for the end of the play under way.
        watch->run = run_;
        const bool loop = controller_.States()[static_cast<std::size_t>(current_)].loop;
        // Positions count loops, so a looping state now at 2.3 is awaited until 3.0, the end of
        // its present loop. A state that does not loop ends at 1; if it is already past that, the
        // next step completes the watch.
        watch->endAt = loop ? std::floor(normalized_) + 1.0 : 1.0;
    }
    watches_.push_back(watch);
    return watch;
}

Wait Animator::MakeWait(std::shared_ptr<Watch> watch, float fallbackSeconds, std::string what) {
    World* world = GetWorld();
    // Without a world, or with a fallback that is zero, negative, infinite or not a number, there
    // is no time limit. The limit is counted on the world's clock from this call, not from when
    // somebody starts to wait.
    const bool hasFallback = world != nullptr && std::isfinite(fallbackSeconds) && fallbackSeconds > 0.0f;
    const double deadline = hasFallback ? world->GetClock().Time() + fallbackSeconds : 0.0;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(fallbackSeconds));
    std::string note = (world != nullptr ? GetObject().Path() : std::string("(animator)")) + ": " + what +
                       " not reached within " + seconds + " s; carrying on";
    // Holding the shared watch keeps its result readable after Deliver has removed it from the
    // list. The order of tests matters too: the bare world pointer is used only after `self` shows
    // that the animator still exists.
    return Wait::Until([watched = std::move(watch), world, hasFallback, deadline, self = Ref<Component>(this),
                        message = std::move(note)]() {
        if (watched->done) return true;
        if (!self) return true;  // the animator is gone: nothing left to wait for
        if (hasFallback && world->GetClock().Time() >= deadline) {
            // Marking it done lets the next Deliver drop it.
            watched->done = true;
            Log::Write("Animator", message);
            return true;
        }
        return false;
    });
}

Wait Animator::WaitForClipEnd(std::string_view state, float fallbackSeconds) {
    return MakeWait(WatchState(state), fallbackSeconds, "end of " + std::string(state));
}

Wait Animator::WaitForEvent(std::string_view eventName, float fallbackSeconds) {
    auto watch = std::make_shared<Watch>();
    // With the state name left empty, Enter and Step pass this watch by, so a change of state does
    // not end it. Only events delivered from now on count.
    watch->event = std::string(eventName);
    watches_.push_back(watch);
    return MakeWait(std::move(watch), fallbackSeconds, "event " + std::string(eventName));
}

void Animator::OnStateEnd(std::string_view state, std::function<void()> callback, float fallbackSeconds) {
    // Made before the routine starts, so a play under way at this moment is the one awaited.
    Wait wait = WaitForClipEnd(state, fallbackSeconds);
    // Owned by nobody, so hiding the animator does not stop it.
    GetWorldRef().Routines().Start(CallWhenDone(Ref<Component>(this), std::move(wait), std::move(callback)),
                                   nullptr, "Animator.OnStateEnd");
}

}  // namespace engine
