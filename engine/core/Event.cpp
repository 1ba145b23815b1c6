/*
 * Keeps listeners in the order they subscribed and calls them in that order. Each callable sits in
 * its own shared holder, so Raise can copy the holders while Subscribe, Remove and Clear change
 * the list. ScopedSubscription refers to the list weakly and does not keep it alive.
 */
#include "engine/core/Event.h"

#include <algorithm>

namespace engine {

void Event::State::Remove(Id id) {
    auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    if (it != entries.end()) {
        *it->listener = nullptr;  // a walk in progress skips it
        entries.erase(it);
    }
}

Event::Event() : state_(std::make_shared<State>()) {}

Event::Id Event::Subscribe(Listener listener) {
    // Ids start at 1 and rise, which leaves 0 free to mean no subscription.
    Id id = state_->nextId++;
    state_->entries.push_back({id, std::make_shared<Listener>(std::move(listener))});
    return id;
}

void Event::Unsubscribe(Id id) { state_->Remove(id); }

Event::ScopedSubscription Event::Connect(Listener listener) {
    Id id = Subscribe(std::move(listener));
    return ScopedSubscription(std::static_pointer_cast<void>(state_), id);
}

void Event::Raise() {
    // Keep the state alive: a listener may destroy the object that owns this event.
    std::shared_ptr<State> keep = state_;
    std::vector<std::shared_ptr<Listener>> snapshot;
    snapshot.reserve(keep->entries.size());
    // A listener subscribed during the walk is not in this copy and waits for the next Raise.
    for (const Entry& e : keep->entries) snapshot.push_back(e.listener);
    for (const auto& listener : snapshot) {
        if (*listener) (*listener)();
    }
}

void Event::Clear() {
    // Emptied before being dropped, because a running Raise still shares these holders.
    for (Entry& e : state_->entries) *e.listener = nullptr;
    state_->entries.clear();
}

std::size_t Event::ListenerCount() const { return state_->entries.size(); }

Event::ScopedSubscription::ScopedSubscription(ScopedSubscription&& other) noexcept
    : state_(std::move(other.state_)), id_(other.id_) {
    other.id_ = 0;
}

Event::ScopedSubscription& Event::ScopedSubscription::operator=(ScopedSubscription&& other) noexcept {
    // Without this test a self-move would unsubscribe itself in Reset.
    if (this != &other) {
        Reset();
        state_ = std::move(other.state_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void Event::ScopedSubscription::Reset() {
    if (auto locked = state_.lock()) static_cast<Event::State*>(locked.get())->Remove(id_);
    state_.reset();
    id_ = 0;
}

bool Event::ScopedSubscription::IsActive() const { return !state_.expired() && id_ != 0; }

}  // namespace engine
