/*
 * Turns handle calls into edits of the tween record, or into calls on the manager where playback
 * or killing is involved. Each method resolves the handle afresh and does nothing, or returns a
 * neutral value, when no record answers. Simple settings and flags are written directly, while
 * Restart, Complete and Kill go through the manager because they can run callbacks or release the
 * record.
 */
#include "engine/tween/TweenHandle.h"

#include <cmath>
#include <utility>

#include "engine/tween/TweenManager.h"

namespace engine {

Tween* TweenHandle::Resolve() const { return manager_ != nullptr ? manager_->Resolve(*this) : nullptr; }

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (Tween* t = Resolve()) t->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    if (Tween* t = Resolve()) {
        // Any negative count becomes -1, so -5 loops forever, and 0 becomes one cycle.
        t->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        t->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    // Negative, infinite and NaN delays become 0, so the playhead only has to deal with finite
    // waits.
    if (Tween* t = Resolve()) t->delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

TweenHandle TweenHandle::SetId(int id) const {
    if (Tween* t = Resolve()) {
        t->hasId = true;
        t->id = id;
    }
    return *this;
}

TweenHandle TweenHandle::SetOwner(SceneObject* owner) const {
    if (Tween* t = Resolve()) t->owner = owner;
    return *this;
}

TweenHandle TweenHandle::SetTarget(SceneObject* target) const {
    if (Tween* t = Resolve()) t->target = target;
    return *this;
}

TweenHandle TweenHandle::SetTimeMode(TimeMode mode) const {
    if (Tween* t = Resolve()) t->timeMode = mode;
    return *this;
}

TweenHandle TweenHandle::SetRealTime(bool realTime) const {
    return SetTimeMode(realTime ? TimeMode::Real : TimeMode::Game);
}

TweenHandle TweenHandle::SetAutoKill(bool autoKill) const {
    if (Tween* t = Resolve()) t->autoKill = autoKill;
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (Tween* t = Resolve()) t->onComplete = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnStepComplete(std::function<void()> callback) const {
    if (Tween* t = Resolve()) t->onStepComplete = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> callback) const {
    if (Tween* t = Resolve()) t->onUpdate = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnKill(std::function<void()> callback) const {
    if (Tween* t = Resolve()) t->onKill = std::move(callback);
    return *this;
}

void TweenHandle::Pause() const {
    // A nested tween follows its sequence's playhead, so its own flag is left alone.
    if (Tween* t = Resolve(); t != nullptr && t->parent == Tween::kNone) t->playing = false;
}

void TweenHandle::Play() const {
    if (Tween* t = Resolve(); t != nullptr && t->parent == Tween::kNone) t->playing = true;
}

void TweenHandle::TogglePause() const {
    if (Tween* t = Resolve(); t != nullptr && t->parent == Tween::kNone) t->playing = !t->playing;
}

void TweenHandle::Restart(bool includeDelay) const {
    // manager_ needs no test of its own: Resolve returns a record only when there is a manager.
    // The same holds for the calls below.
    if (Tween* t = Resolve()) manager_->Restart(*t, includeDelay);
}

namespace {

// Shared by both directions. It also resumes a paused tween, and a nested one is left as it is.
void SetDirection(Tween* t, bool backwards) {
    if (t == nullptr || t->parent != Tween::kNone) return;
    // Turning round takes the playhead over: a move under way (this is called from one of
    // its callbacks) stops there instead of finishing or auto-killing the tween.
    if (t->backwards != backwards) ++t->stamp;
    t->backwards = backwards;
    t->playing = true;
}

}  // namespace

void TweenHandle::PlayBackwards() const { SetDirection(Resolve(), true); }

void TweenHandle::PlayForward() const { SetDirection(Resolve(), false); }

void TweenHandle::Complete() const {
    if (Tween* t = Resolve()) manager_->Complete(*t);
}

void TweenHandle::Kill(bool complete) const {
    if (Tween* t = Resolve()) manager_->Kill(*t, complete);
}

bool TweenHandle::IsActive() const { return Resolve() != nullptr; }

bool TweenHandle::IsPlaying() const {
    const Tween* t = Resolve();
    return t != nullptr && manager_->IsPlaying(*t);
}

bool TweenHandle::IsBackwards() const {
    const Tween* t = Resolve();
    return t != nullptr && t->backwards;
}

float TweenHandle::Elapsed() const {
    const Tween* t = Resolve();
    // Position is kept in double; only the returned copy is narrowed to float.
    return t != nullptr ? static_cast<float>(t->Position()) : 0.0f;
}

float TweenHandle::Duration(bool includeLoops) const {
    const Tween* t = Resolve();
    if (t == nullptr) return 0.0f;
    // An endless loop's infinite total stays infinite as a float. For a tween at a speed, duration
    // is 0 until its distance has been measured.
    return includeLoops ? static_cast<float>(t->TotalDuration()) : t->duration;
}

int TweenHandle::CompletedLoops() const {
    const Tween* t = Resolve();
    if (t == nullptr) return 0;
    // loop is an index that stays on the last cycle at the end: after three cycles it is 2 with
    // finished set, which gives 3.
    return t->finished ? t->loop + 1 : t->loop;
}

}  // namespace engine
