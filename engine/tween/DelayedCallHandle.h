#pragma once
// DelayedCallHandle: names one pending delayed call, so that it (and only it) can be
// cancelled. Once the call has run or been cancelled the handle is inert. A handle must not
// outlive its World.

#include <cstdint>

namespace engine {

class DelayedCalls;

class DelayedCallHandle {
public:
    DelayedCallHandle() = default;

    bool IsPending() const;
    // Cancels the call if it has not run yet; true when it was still pending.
    bool Cancel() const;

    explicit operator bool() const { return IsPending(); }
    bool operator==(const DelayedCallHandle& other) const = default;

private:
    friend class DelayedCalls;
    DelayedCallHandle(DelayedCalls* calls, std::uint64_t id) : calls_(calls), id_(id) {}

    DelayedCalls* calls_ = nullptr;
    std::uint64_t id_ = 0;
};

}  // namespace engine
