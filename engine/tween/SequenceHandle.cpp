/*
 * Forwards each layout call to the manager, which resolves the handles and edits the sequence
 * record. Every call returns the handle itself, so a chain carries on even when a step was refused
 * or the handle has no manager.
 */
#include "engine/tween/SequenceHandle.h"

#include <utility>

#include "engine/tween/TweenManager.h"

namespace engine {

SequenceHandle SequenceHandle::Append(const TweenHandle& tween) const {
    if (manager_ != nullptr) manager_->AddToSequence(*this, tween, TweenManager::Placement::Append, 0.0f);
    return *this;
}

SequenceHandle SequenceHandle::Join(const TweenHandle& tween) const {
    if (manager_ != nullptr) manager_->AddToSequence(*this, tween, TweenManager::Placement::Join, 0.0f);
    return *this;
}

SequenceHandle SequenceHandle::Insert(float atTime, const TweenHandle& tween) const {
    if (manager_ != nullptr) manager_->AddToSequence(*this, tween, TweenManager::Placement::Insert, atTime);
    return *this;
}

SequenceHandle SequenceHandle::AppendInterval(float seconds) const {
    // The flag chooses the end (false) or the start (true) of the sequence.
    if (manager_ != nullptr) manager_->AddInterval(*this, seconds, false);
    return *this;
}

SequenceHandle SequenceHandle::PrependInterval(float seconds) const {
    if (manager_ != nullptr) manager_->AddInterval(*this, seconds, true);
    return *this;
}

SequenceHandle SequenceHandle::AppendCallback(std::function<void()> callback) const {
    // With the append flag set the time is ignored: the callback lands at the sequence's current
    // length.
    if (manager_ != nullptr) manager_->AddCallback(*this, std::move(callback), 0.0f, true);
    return *this;
}

SequenceHandle SequenceHandle::InsertCallback(float atTime, std::function<void()> callback) const {
    // A negative or non-finite time is placed at 0.
    if (manager_ != nullptr) manager_->AddCallback(*this, std::move(callback), atTime, false);
    return *this;
}

}  // namespace engine
