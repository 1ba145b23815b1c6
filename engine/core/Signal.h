#pragma once
// Signal<Args...>: an observer list whose listeners take arguments (a slider's new value,
// a toggle's state). Same rules as Event: raising walks a copy, listeners removed during the
// walk are skipped.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id AddListener(Listener listener) {
        Id id = nextId_++;
        entries_.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    void RemoveListener(Id id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->id == id) {
                *it->listener = nullptr;
                entries_.erase(it);
                return;
            }
        }
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) *e.listener = nullptr;
        entries_.clear();
    }
    void Invoke(Args... args) {
        std::vector<std::shared_ptr<Listener>> snapshot;
        snapshot.reserve(entries_.size());
        for (const auto& e : entries_) snapshot.push_back(e.listener);
        for (const auto& l : snapshot) {
            if (*l) (*l)(args...);
        }
    }
    std::size_t ListenerCount() const { return entries_.size(); }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Listener> listener;
    };
    std::vector<Entry> entries_;
    Id nextId_ = 1;
};

}  // namespace engine
