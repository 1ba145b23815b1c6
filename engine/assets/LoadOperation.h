#pragma once
// LoadOperation: the handle of one asynchronous template load made by AssetLoader.
//
// A handle is cheap to copy; every copy names the same operation. It stays valid from the
// request until AssetLoader::Release; after that (or when the loader is gone) every copy reads
// as invalid with status None. The result is the loaded template's name, empty unless the load
// succeeded. Completion observers are called once, on the main thread, during a frame after
// the request (never inside the call that adds them); a released operation calls none. A
// routine waits for completion with `co_await handle.UntilDone()`, which also ends the wait
// when the handle is released.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/LoadStatus.h"
#include "engine/routine/Routine.h"

namespace engine {

struct AssetLoaderCore;

class LoadOperation {
public:
    using Observer = std::function<void(const LoadOperation&)>;

    LoadOperation() = default;

    bool IsValid() const;
    LoadStatus Status() const;
    bool IsDone() const;
    bool Succeeded() const { return Status() == LoadStatus::Succeeded; }
    // The loaded template's name; empty unless the load succeeded.
    std::string Result() const;
    // The template asked for (empty for an invalid handle).
    std::string RequestedName() const;
    // Calls `observer` once when the load completes; for a load already done, during the next
    // frame. Ignored on an invalid handle.
    void OnCompleted(Observer observer) const;
    // Resumes the awaiting routine once the load is done or the handle released.
    Wait UntilDone() const;

    std::uint64_t Id() const { return id_; }
    bool operator==(const LoadOperation& other) const { return id_ == other.id_ && SameLoader(other); }

private:
    friend class AssetLoader;
    LoadOperation(std::weak_ptr<AssetLoaderCore> core, std::uint64_t id) : core_(std::move(core)), id_(id) {}
    bool SameLoader(const LoadOperation& other) const {
        return !core_.owner_before(other.core_) && !other.core_.owner_before(core_);
    }

    std::weak_ptr<AssetLoaderCore> core_;
    std::uint64_t id_ = 0;
};

}  // namespace engine
