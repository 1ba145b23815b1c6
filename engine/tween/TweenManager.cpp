/*
 * Creates tweens and sequences in a pool, advances them each frame and ends them. A frame walks
 * the top-level records, checks that their linked objects still live, lets the player move the
 * playhead, and settles the outcome by pausing or killing; delayed calls follow once that walk is
 * over. Sequences own no value: they list children by pool index, and a child is driven through
 * its parent. Callbacks may create or kill tweens at almost any point, so the walks run inside a
 * pool Dispatch scope, go by index and test alive again before using a record.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/RotationDriver.h"

namespace engine {

namespace {

// Turns negative, infinite and NaN times into 0; a NaN or infinity stored in a duration would
// spread into every later time sum.
float NonNegative(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }

}  // namespace

// The manager is made on first use, so a world that never tweens has none.
TweenManager& Tweens(World& world) {
    if (TweenManager* manager = world.GetSystem<TweenManager>()) return *manager;
    return world.AddSystem<TweenManager>(world);
}

// The player works on the manager's own pool, so playback and bookkeeping see the same records.
TweenManager::TweenManager(World& world) : world_(world), player_(pool_) {}

TweenManager::~TweenManager() = default;

// ---------------------------------------------------------------- creation

TweenHandle TweenManager::Create(std::unique_ptr<TweenDriver> driver, float duration, SceneObject* target,
                                 Component* targetComponent) {
    // The handle takes the generation the slot has now, which is what later tells this tween from
    // another one in the same slot.
    std::uint32_t index = pool_.Acquire();
    Tween& t = pool_.At(index);
    t.driver = std::move(driver);
    t.duration = NonNegative(duration);
    t.target = target;
    t.targetComponent = targetComponent;
    return TweenHandle(this, index, t.generation);
}

TweenHandle TweenManager::CreateMove(SceneObject& target, const glm::vec3& end, float duration, float speed,
                                     bool local) {
    // The lambdas capture a Ref instead of a pointer, so if the target is gone the getter returns
    // a neutral value and the setter does nothing.
    Ref<SceneObject> ref(&target);
    std::unique_ptr<TweenDriver> driver;
    if (local) {
        driver = std::make_unique<ValueDriver<glm::vec3>>(
            [ref] {
                SceneObject* o = ref.Get();
                return o != nullptr ? o->GetTransform().LocalPosition() : glm::vec3(0.0f);
            },
            [ref](glm::vec3 p) {
                if (SceneObject* o = ref.Get()) o->GetTransform().SetLocalPosition(p);
            },
            end);
    } else {
        driver = std::make_unique<ValueDriver<glm::vec3>>(
            [ref] {
                SceneObject* o = ref.Get();
                return o != nullptr ? o->GetTransform().Position() : glm::vec3(0.0f);
            },
            [ref](glm::vec3 p) {
                if (SceneObject* o = ref.Get()) o->GetTransform().SetPosition(p);
            },
            end);
    }
    TweenHandle handle = Create(std::move(driver), duration, &target);
    // The speed is set only when it is positive and finite. Otherwise it stays 0 and the tween
    // keeps its given duration, which is 0 for the AtSpeed calls.
    if (speed > 0.0f && std::isfinite(speed)) pool_.At(handle.index_).speed = speed;
    return handle;
}

TweenHandle TweenManager::CreateRotate(SceneObject& target, const glm::quat& end, float duration, float speed,
                                       bool local) {
    // Built like CreateMove, with a RotationDriver in place of the vector driver.
    Ref<SceneObject> ref(&target);
    std::unique_ptr<TweenDriver> driver;
    if (local) {
        driver = std::make_unique<RotationDriver>(
            [ref] {
                SceneObject* o = ref.Get();
                // glm's constructor takes w first, so this is the identity rotation.
                return o != nullptr ? o->GetTransform().LocalRotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
            },
            [ref](const glm::quat& q) {
                if (SceneObject* o = ref.Get()) o->GetTransform().SetLocalRotation(q);
            },
            end);
    } else {
        driver = std::make_unique<RotationDriver>(
            [ref] {
                SceneObject* o = ref.Get();
                return o != nullptr ? o->GetTransform().Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
            },
            [ref](const glm::quat& q) {
                if (SceneObject* o = ref.Get()) o->GetTransform().SetRotation(q);
            },
            end);
    }
    TweenHandle handle = Create(std::move(driver), duration, &target);
    if (speed > 0.0f && std::isfinite(speed)) pool_.At(handle.index_).speed = speed;
    return handle;
}

TweenHandle TweenManager::Move(SceneObject& target, const glm::vec3& worldPosition, float duration) {
    return CreateMove(target, worldPosition, duration, 0.0f, false);
}

TweenHandle TweenManager::MoveLocal(SceneObject& target, const glm::vec3& localPosition, float duration) {
    return CreateMove(target, localPosition, duration, 0.0f, true);
}

TweenHandle TweenManager::MoveAtSpeed(SceneObject& target, const glm::vec3& worldPosition,
                                      float unitsPerSecond) {
    // The duration stays 0 here; it is worked out from the distance once that can be measured.
    return CreateMove(target, worldPosition, 0.0f, unitsPerSecond, false);
}

TweenHandle TweenManager::MoveLocalAtSpeed(SceneObject& target, const glm::vec3& localPosition,
                                           float unitsPerSecond) {
    return CreateMove(target, localPosition, 0.0f, unitsPerSecond, true);
}

TweenHandle TweenManager::Rotate(SceneObject& target, const glm::quat& worldRotation, float duration) {
    return CreateRotate(target, worldRotation, duration, 0.0f, false);
}

TweenHandle TweenManager::RotateLocal(SceneObject& target, const glm::quat& localRotation, float duration) {
    return CreateRotate(target, localRotation, duration, 0.0f, true);
}

TweenHandle TweenManager::RotateAtSpeed(SceneObject& target, const glm::quat& worldRotation,
                                        float degreesPerSecond) {
    return CreateRotate(target, worldRotation, 0.0f, degreesPerSecond, false);
}

TweenHandle TweenManager::RotateLocalAtSpeed(SceneObject& target, const glm::quat& localRotation,
                                             float degreesPerSecond) {
    return CreateRotate(target, localRotation, 0.0f, degreesPerSecond, true);
}

TweenHandle TweenManager::Scale(SceneObject& target, const glm::vec3& localScale, float duration) {
    Ref<SceneObject> ref(&target);
    auto driver = std::make_unique<ValueDriver<glm::vec3>>(
        [ref] {
            SceneObject* o = ref.Get();
            // The fallback is the neutral scale of 1, where positions fall back to 0.
            return o != nullptr ? o->GetTransform().LocalScale() : glm::vec3(1.0f);
        },
        [ref](glm::vec3 s) {
            if (SceneObject* o = ref.Get()) o->GetTransform().SetLocalScale(s);
        },
        localScale);
    return Create(std::move(driver), duration, &target);
}

SequenceHandle TweenManager::Sequence() {
    std::uint32_t index = pool_.Acquire();
    Tween& t = pool_.At(index);
    t.isSequence = true;
    // Replaces the record's OutQuad default, so that children play at their own pace and are not
    // eased a second time by the sequence.
    t.ease = Ease::Linear;
    return SequenceHandle(this, index, t.generation);
}

// ---------------------------------------------------------------- frame

void TweenManager::OnFrame() {
    const Clock& clock = world_.GetClock();
    const double game = clock.DeltaTime();
    const double real = clock.UnscaledDeltaTime();
    {
        // The scope ends before the delayed calls run, so those start after the whole tween pass.
        TweenPool::Dispatch dispatch(pool_);
        const std::vector<std::uint32_t>& live = pool_.Live();
        const std::size_t count = live.size();  // tweens made during the pass wait for the next
        // Indexed rather than iterated, because a callback may add to the live list and move its
        // storage.
        for (std::size_t i = 0; i < count; ++i) {
            Tween& t = pool_.At(live[i]);
            // Nested tweens are skipped here; their sequence moves them, and advancing them as
            // well would count the frame twice.
            if (!t.alive || t.parent != Tween::kNone || !t.playing) continue;
            LinkState links = Links(t);
            if (links == LinkState::Dead) {
                KillRecord(t.index, KillMode::Silent);
                continue;
            }
            // The object is queued for destruction: the tween stops moving it but is not killed
            // yet, as OnDestroyed does that when the object goes.
            if (links == LinkState::Dormant) continue;
            const double seconds = t.timeMode == TimeMode::Real ? real : game;
            // With the game time scale at 0 game tweens stop here, while real-time ones go on.
            if (seconds <= 0.0) continue;
            Settle(t, player_.Advance(t, seconds));
        }
    }
    // Both times are handed over, since each delayed call has its own time mode.
    delayedCalls_.Advance(game, real);
}

// Dead outranks Dormant, so a queued object does not end the search: with the owner queued and the
// target already gone, the answer is Dead.
TweenManager::LinkState TweenManager::Links(const Tween& tween) {
    LinkState state = LinkState::Alive;
    for (const Ref<SceneObject>* ref : {&tween.owner, &tween.target}) {
        // Slot index 0 means the link was never set, which must not be mistaken for an object that
        // has died.
        if (ref->Slot().index == 0) continue;
        const SceneObject* o = ref->Get();
        if (o == nullptr) return LinkState::Dead;
        if (o->IsDestroyQueued()) state = LinkState::Dormant;
    }
    if (tween.targetComponent.Slot().index != 0 && tween.targetComponent.Get() == nullptr)
        return LinkState::Dead;
    return state;
}

// Acts on where the playhead stopped. Outcomes other than the two ends leave the tween playing.
void TweenManager::Settle(Tween& tween, TweenPlayer::Outcome outcome) {
    // A callback run during the move may have killed the tween already.
    if (!tween.alive) return;
    if (outcome == TweenPlayer::Outcome::AtEnd) {
        if (tween.autoKill) {
            KillRecord(tween.index, KillMode::Callbacks);
        } else {
            tween.playing = false;
        }
    } else if (outcome == TweenPlayer::Outcome::AtStart) {
        // Auto-kill applies only at the end; a tween played back to its start waits there and can
        // be played again.
        tween.playing = false;
    }
}

// Matches by slot id, so it does not depend on the Refs still resolving to the dying object.
// Nested tweens are matched too, and their sequence goes on without them.
void TweenManager::OnDestroyed(const Registered& dying) {
    const SlotId slot = dying.GetSlot();
    {
        TweenPool::Dispatch dispatch(pool_);
        const std::vector<std::uint32_t>& live = pool_.Live();
        for (std::size_t i = 0; i < live.size(); ++i) {
            Tween& t = pool_.At(live[i]);
            if (t.alive &&
                (t.owner.Slot() == slot || t.target.Slot() == slot || t.targetComponent.Slot() == slot)) {
                KillRecord(t.index, KillMode::Silent);
            }
        }
    }
    delayedCalls_.OnDestroyed(slot);
}

void TweenManager::OnSceneUnloading() {
    {
        TweenPool::Dispatch dispatch(pool_);
        const std::vector<std::uint32_t>& live = pool_.Live();
        // Killing a sequence takes its children along; when the walk comes to them KillRecord sees
        // they are no longer alive and returns.
        for (std::size_t i = 0; i < live.size(); ++i) KillRecord(live[i], KillMode::Silent);
    }
    delayedCalls_.CancelAll();
}

// ---------------------------------------------------------------- controls

Tween* TweenManager::Resolve(const TweenHandle& handle) const {
    return pool_.Find(handle.index_, handle.generation_);
}

void TweenManager::Restart(Tween& tween, bool includeDelay) {
    if (tween.parent != Tween::kNone) return;
    TweenPool::Dispatch dispatch(pool_);
    tween.backwards = false;
    tween.playing = true;
    // Skipping the delay is done by marking it as fully waited.
    tween.delayElapsed = includeDelay ? 0.0 : tween.delay;
    player_.Rewind(tween);
}

// Plays forward to the end and then settles, so an auto-kill tween is gone afterwards and any
// other is left paused there.
void TweenManager::Complete(Tween& tween) {
    if (tween.parent != Tween::kNone) return;
    TweenPool::Dispatch dispatch(pool_);
    // The start value must be read before moving; if that fails nothing is completed.
    if (!tween.started && !player_.Begin(tween)) return;
    Settle(tween, player_.Forward(tween, 0.0, true));
}

void TweenManager::Kill(Tween& tween, bool complete) {
    TweenPool::Dispatch dispatch(pool_);
    // Copied now because completing can kill the tween, by auto-kill or from a callback, and the
    // record no longer tells which tween was meant.
    const std::uint32_t index = tween.index;
    const std::uint32_t generation = tween.generation;
    if (complete) {
        if (tween.parent == Tween::kNone) {
            // Complete refuses nested tweens, so the branch below drives the player itself for
            // those, without settling.
            Complete(tween);
        } else if (tween.started || player_.Begin(tween)) {
            player_.Forward(tween, 0.0, true);
        }
    }
    // If completing already killed the tween the lookup finds nothing, and OnKill does not run
    // twice.
    if (pool_.Find(index, generation) != nullptr) KillRecord(index, KillMode::Callbacks);
}

// A nested tween has no say of its own: the question climbs to the outermost sequence.
bool TweenManager::IsPlaying(const Tween& tween) const {
    if (tween.parent != Tween::kNone) return IsPlaying(pool_.At(tween.parent));
    return tween.playing && !tween.finished;
}

// The one place where a record ends: it is unlinked from its parent, released, its children are
// killed in the same mode, and last its own OnKill runs unless the mode is Silent.
void TweenManager::KillRecord(std::uint32_t index, KillMode mode) {
    Tween& t = pool_.At(index);
    if (!t.alive) return;
    TweenPool::Dispatch dispatch(pool_);
    if (t.parent != Tween::kNone) {
        for (Tween::SequenceItem& item : pool_.At(t.parent).items) {
            // The item stays in the list with no child, so the other items keep their times and
            // the sequence its length.
            if (item.child == index) item.child = Tween::kNone;
        }
    }
    // Released before any callback runs, so OnKill already finds the tween inactive. The items and
    // OnKill are still read below, while the Dispatch scope is open.
    pool_.Release(index);
    // Killing a child writes kNone into this same list but removes nothing, so the index stays
    // valid.
    for (std::size_t k = 0; k < t.items.size(); ++k) {
        if (t.items[k].child != Tween::kNone) KillRecord(t.items[k].child, mode);
    }
    if (mode == KillMode::Callbacks && t.onKill) {
        // Moved to a local so that the function being run does not live in the record. The member
        // is then cleared, because a moved-from std::function may still hold something.
        std::function<void()> run = std::move(t.onKill);
        t.onKill = nullptr;
        run();
    }
}

// Kills the matching tweens that were live at the start and returns how many. A child that died
// along with its sequence earlier in the walk is not counted again.
template <class Match>
int TweenManager::KillWhere(Match match, bool complete) {
    TweenPool::Dispatch dispatch(pool_);
    int killed = 0;
    const std::vector<std::uint32_t>& live = pool_.Live();
    const std::size_t count = live.size();  // not the tweens that kill callbacks make
    for (std::size_t i = 0; i < count; ++i) {
        Tween& t = pool_.At(live[i]);
        if (!t.alive || !match(t)) continue;
        Kill(t, complete);
        ++killed;
    }
    return killed;
}

int TweenManager::KillById(SceneObject* owner, int id, bool complete) {
    const Ref<SceneObject> ownerRef(owner);
    // hasId is tested because id defaults to 0: without it, KillById with 0 would also hit tweens
    // that were never given an id.
    return KillWhere([&](const Tween& t) { return t.hasId && t.id == id && t.owner == ownerRef; }, complete);
}

int TweenManager::KillByTarget(SceneObject* target, bool complete) {
    // Null kills nothing, rather than being compared with tweens that have no target.
    if (target == nullptr) return 0;
    const Ref<SceneObject> targetRef(target);
    return KillWhere([&](const Tween& t) { return t.target == targetRef; }, complete);
}

int TweenManager::KillAll(bool complete) {
    // Children are left to their sequence, which completes or kills them as a whole; taking them
    // singly would complete them out of order.
    return KillWhere([](const Tween& t) { return t.parent == Tween::kNone; }, complete);
}

// ---------------------------------------------------------------- sequences

Tween* TweenManager::ResolveSequence(const TweenHandle& handle) const {
    // Yields null for a handle to a plain value tween as well as for a dead one.
    Tween* t = Resolve(handle);
    return t != nullptr && t->isSequence ? t : nullptr;
}

void TweenManager::AddToSequence(const TweenHandle& sequence, const TweenHandle& tween, Placement placement,
                                 float atTime) {
    // Checks first, then measures, then links the child and grows the sequence. Nothing is changed
    // on a refusal, which is logged; a dead handle on either side is ignored without a message.
    Tween* seq = ResolveSequence(sequence);
    Tween* child = Resolve(tween);
    if (seq == nullptr || child == nullptr) return;
    const char* refusal = nullptr;
    if (seq->parent != Tween::kNone) {
        refusal = "a sequence inside another cannot be changed";
    } else if (child == seq) {
        refusal = "a sequence cannot contain itself";
    } else if (child->parent != Tween::kNone) {
        refusal = "the tween is in a sequence already";
    } else if (child->started) {
        refusal = "the tween has started playing";
    }
    if (refusal != nullptr) {
        Log::Write("Tween", std::string("not added to the sequence: ") + refusal);
        return;
    }
    // The span is fixed when the child is added, so a speed has to become a duration now: 10 units
    // at 4 per second give 2.5 seconds.
    if (child->speed > 0.0f && child->driver != nullptr) {
        TweenPool::Dispatch dispatch(pool_);
        float distance = child->driver->Distance();  // runs the getter, which is game code
        // The getter may have killed either tween or placed the child elsewhere, so both are
        // looked up again and the old pointers dropped.
        seq = ResolveSequence(sequence);
        child = Resolve(tween);
        if (seq == nullptr || child == nullptr || child->parent != Tween::kNone) return;
        child->duration = distance / child->speed;
    }
    // Must come before the span is taken below: having a parent is what makes an endless loop
    // count as one cycle instead of an infinite length.
    child->parent = seq->index;
    child->delayElapsed = 0.0;
    // Undoes an earlier Pause or PlayBackwards, since the child's own controls no longer work once
    // it is nested.
    child->playing = true;
    child->backwards = false;
    double start = 0.0;
    switch (placement) {
        case Placement::Append:
            // Starts at the current end. Appending 1 s, joining 2 s and appending again places
            // them at 0, 0 and 2.
            start = seq->duration;
            seq->lastAppendStart = start;
            break;
        case Placement::Join:
            // Before any Append this is 0, or the length of the intervals prepended so far.
            start = seq->lastAppendStart;
            break;
        case Placement::Insert:
            // Insert leaves lastAppendStart alone, so a later Join still pairs with the last
            // appended tween.
            start = NonNegative(atTime);
            break;
    }
    // Items stay in the order they were added, which need not be the order of their times.
    seq->items.push_back({child->index, start, {}, false});
    // Only ever grows: a child at 2 with delay 0.5 and three cycles of 1 s ends at 5.5, while one
    // ending earlier changes nothing.
    seq->duration = std::max(seq->duration, static_cast<float>(start + child->SpanInSequence()));
}

void TweenManager::AddInterval(const TweenHandle& sequence, float seconds, bool prepend) {
    Tween* seq = ResolveSequence(sequence);
    if (seq == nullptr || seq->parent != Tween::kNone) return;
    seconds = NonNegative(seconds);
    if (prepend) {
        // Everything moves by the same amount, the Join position included, so the layout keeps its
        // shape.
        for (Tween::SequenceItem& item : seq->items) item.start += seconds;
        seq->lastAppendStart += seconds;
    }
    // An appended interval leaves the Join position where it was: a Join after it still starts
    // with the last appended tween, not after the gap.
    seq->duration += seconds;
}

void TweenManager::AddCallback(const TweenHandle& sequence, std::function<void()> callback, float atTime,
                               bool append) {
    Tween* seq = ResolveSequence(sequence);
    if (seq == nullptr || seq->parent != Tween::kNone || !callback) return;
    // A callback takes no time and does not become what Join pairs with.
    double start = append ? seq->duration : NonNegative(atTime);
    seq->items.push_back({Tween::kNone, start, std::move(callback), false});
    // A callback beyond the end stretches the sequence to reach it: one at 5 makes a 3 s sequence
    // last 5 s.
    seq->duration = std::max(seq->duration, static_cast<float>(start));
}

// ---------------------------------------------------------------- delayed calls

DelayedCallHandle TweenManager::DelayedCall(float seconds, std::function<void()> call, TimeMode mode,
                                            SceneObject* owner, std::string name) {
    // Delayed calls live outside the tween pool, so KillAll and the other kill calls do not touch
    // them.
    return delayedCalls_.Add(seconds, std::move(call), mode, owner, std::move(name));
}

int TweenManager::CancelDelayedCall(SceneObject* owner, std::string_view name) {
    return delayedCalls_.Cancel(owner, name);
}

}  // namespace engine
