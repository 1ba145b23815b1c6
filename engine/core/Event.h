#pragma once
// Event: an observer list raised with no arguments (listeners re-read what changed).
//
// Listeners may subscribe or unsubscribe, even themselves, while the list is being raised:
// Raise walks a copy, and a listener removed during the walk is not called afterwards.
// A ScopedSubscription unsubscribes when it dies, so a component that keeps one as a member
// stops listening with its own lifetime; it is safe when the event dies first.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Event {
public:
    using Listener = std::function<void()>;
    using Id = std::uint64_t;

    class ScopedSubscription {
    public:
        ScopedSubscription() = default;
        ScopedSubscription(ScopedSubscription&& other) noexcept;
        ScopedSubscription& operator=(ScopedSubscription&& other) noexcept;
        ScopedSubscription(const ScopedSubscription&) = delete;
        ScopedSubscription& operator=(const ScopedSubscription&) = delete;
        ~ScopedSubscription() { Reset(); }
        void Reset();
        bool IsActive() const;

    private:
        friend class Event;
        ScopedSubscription(std::weak_ptr<void> state, Id id) : state_(std::move(state)), id_(id) {}
        std::weak_ptr<void> state_;
        Id id_ = 0;
    };

    Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Id Subscribe(Listener listener);
    void Unsubscribe(Id id);
    // A subscription that ends when the returned object is destroyed or reset.
    [[nodiscard]] ScopedSubscription Connect(Listener listener);
    void Raise();
    void Clear();
    std::size_t ListenerCount() const;

private:
    struct Entry {
        Id id;
        std::shared_ptr<Listener> listener;
    };
    struct State {
        std::vector<Entry> entries;
        Id nextId = 1;
        void Remove(Id id);
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
