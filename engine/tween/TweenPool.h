#pragma once
// TweenPool: the storage of every tween record, with generation-checked access.
//
// Records live behind stable pointers, so a reference stays good while callbacks create
// tweens. Releasing a record makes its handles inactive at once, but its slot (and the
// callbacks it holds, which may be the very code running) is recycled only when no dispatch
// is under way: every entry point that can run game code opens a Dispatch scope, and the
// last scope to close recycles.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class TweenPool {
public:
    // Holds recycling off while game code may be running.
    class Dispatch {
    public:
        explicit Dispatch(TweenPool& pool) : pool_(pool) { ++pool_.depth_; }
        ~Dispatch() {
            if (--pool_.depth_ == 0) pool_.Recycle();
        }
        Dispatch(const Dispatch&) = delete;
        Dispatch& operator=(const Dispatch&) = delete;

    private:
        TweenPool& pool_;
    };

    // A fresh live record; its index is returned.
    std::uint32_t Acquire();
    Tween& At(std::uint32_t index) { return *slots_[index]; }
    const Tween& At(std::uint32_t index) const { return *slots_[index]; }
    // The live record of that slot and generation, or null.
    Tween* Find(std::uint32_t index, std::uint32_t generation) const;
    // Marks the record dead and inactive to its handles; the slot is recycled later.
    void Release(std::uint32_t index);

    // Indices of the records that were live at the last recycle or made since, in order of
    // creation; check Tween::alive while walking it.
    const std::vector<std::uint32_t>& Live() const { return live_; }
    std::size_t LiveCount() const { return liveCount_; }

private:
    void Recycle();

    std::vector<std::unique_ptr<Tween>> slots_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> live_;
    std::vector<std::uint32_t> released_;
    std::size_t liveCount_ = 0;
    int depth_ = 0;
};

}  // namespace engine
