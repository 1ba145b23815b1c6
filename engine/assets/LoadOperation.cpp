/*
 * Answers a load handle's questions by looking its id up afresh in the weakly held book of
 * operations. The handle keeps no status of its own, so copies agree, and a vanished loader reads
 * the same as an erased entry.
 */
#include "engine/assets/LoadOperation.h"

#include <utility>

#include "engine/assets/AssetLoaderCore.h"

namespace engine {

namespace {

// Points into the map, so callers read it at once and do not keep it: erasing the entry ends it.
const AssetLoaderCore::Operation* Find(const std::weak_ptr<AssetLoaderCore>& weak, std::uint64_t id) {
    std::shared_ptr<AssetLoaderCore> core = weak.lock();
    if (!core) return nullptr;
    auto it = core->operations.find(id);
    return it != core->operations.end() ? &it->second : nullptr;
}

}  // namespace

bool LoadOperation::IsValid() const { return Find(core_, id_) != nullptr; }

LoadStatus LoadOperation::Status() const {
    const AssetLoaderCore::Operation* op = Find(core_, id_);
    return op != nullptr ? op->status : LoadStatus::None;
}

bool LoadOperation::IsDone() const {
    const LoadStatus status = Status();
    return status == LoadStatus::Succeeded || status == LoadStatus::Failed;
}

std::string LoadOperation::Result() const {
    const AssetLoaderCore::Operation* op = Find(core_, id_);
    return op != nullptr && op->status == LoadStatus::Succeeded ? op->templateName : std::string();
}

std::string LoadOperation::RequestedName() const {
    const AssetLoaderCore::Operation* op = Find(core_, id_);
    return op != nullptr ? op->templateName : std::string();
}

void LoadOperation::OnCompleted(Observer observer) const {
    std::shared_ptr<AssetLoaderCore> core = core_.lock();
    if (!core || !observer) return;
    auto it = core->operations.find(id_);
    if (it != core->operations.end()) it->second.observers.push_back(std::move(observer));
}

Wait LoadOperation::UntilDone() const {
    // Captures a copy, so the wait does not depend on this object's lifetime. Without the validity
    // test a released handle, whose status None is not done, would wait forever.
    return Wait::Until([handle = *this] { return !handle.IsValid() || handle.IsDone(); });
}

}  // namespace engine
