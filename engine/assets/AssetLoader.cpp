/*
 * Runs template loads as entries in a table shared with their handles, and records which templates
 * are resident and which instances came from them. Load adds an entry with a due frame, OnFrame
 * settles it and calls its observers, and Instantiate accepts only handles that succeeded.
 * Templates become resident in OnFrame and leave in UnloadUnusedAssets; releasing a handle or an
 * instance only removes a reason to keep one.
 */
#include "engine/assets/AssetLoader.h"

#include <algorithm>
#include <utility>

#include "engine/assets/AssetLoaderCore.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
constexpr const char* kLabel = "AssetLoader";
}

AssetLoader::AssetLoader(World& world) : world_(world), core_(std::make_shared<AssetLoaderCore>()) {}

AssetLoader::~AssetLoader() = default;

AssetLoader& AssetLoader::Of(World& world) { return world.AddSystem<AssetLoader>(world); }

LoadOperation AssetLoader::Load(const AssetReference& reference) {
    // Each load takes a new id, so a handle released earlier cannot match a later load.
    const std::uint64_t id = core_->nextId++;
    AssetLoaderCore::Operation op;
    op.templateName = reference.templateName;
    // With one load frame, a request in frame 100 is due in frame 101. Whether the template exists
    // is not checked until then.
    op.dueFrame = world_.GetClock().FrameCount() + static_cast<std::uint64_t>(loadFrames_);
    core_->operations.emplace(id, std::move(op));
    return LoadOperation(core_, id);
}

bool AssetLoader::Release(LoadOperation& handle) {
    bool released = false;
    // Ids are only unique within one table, so this comparison stops a handle from another loader
    // erasing an unrelated entry here. An empty handle fails it too.
    if (handle.core_.lock() == core_) {
        released = core_->operations.erase(handle.id_) > 0;
    }
    handle = LoadOperation();
    return released;
}

SceneObject* AssetLoader::Instantiate(const LoadOperation& handle, const glm::vec3& position,
                                      const glm::quat& rotation, SceneObject* parent) {
    if (!handle.Succeeded()) {
        Log::Write(kLabel, "Instantiate > handle of \"" + handle.RequestedName() + "\" has not succeeded (" +
                               std::string(LoadStatusText(handle.Status())) + "); nothing made");
        return nullptr;
    }
    // A copy of the name is kept, so the tracking entry does not depend on the handle once the
    // instance is made.
    const std::string name = handle.Result();
    SceneObject* instance = world_.Instantiate(name, position, rotation, parent);
    if (instance != nullptr) instances_.push_back({instance, instance->GetSlot(), name});
    return instance;
}

SceneObject* AssetLoader::Instantiate(const LoadOperation& handle, SceneObject* parent) {
    if (!handle.Succeeded()) {
        Log::Write(kLabel, "Instantiate > handle of \"" + handle.RequestedName() + "\" has not succeeded (" +
                               std::string(LoadStatusText(handle.Status())) + "); nothing made");
        return nullptr;
    }
    const std::string name = handle.Result();
    SceneObject* instance = world_.Instantiate(name, parent);
    // Both overloads must record the instance, or its template would count as unused once the
    // handle is released.
    if (instance != nullptr) instances_.push_back({instance, instance->GetSlot(), name});
    return instance;
}

bool AssetLoader::ReleaseInstance(const SceneObject& instance) {
    // Matching uses the slot noted at creation, so the stored Ref need not resolve.
    auto it = std::find_if(instances_.begin(), instances_.end(),
                           [&instance](const TrackedInstance& t) { return t.slot == instance.GetSlot(); });
    if (it == instances_.end()) return false;
    instances_.erase(it);
    return true;
}

void AssetLoader::OnDestroyed(const Registered& dying) {
    // The dying object may be one this loader never made; then no slot matches and nothing
    // changes.
    std::erase_if(instances_, [&dying](const TrackedInstance& t) { return t.slot == dying.GetSlot(); });
}

bool AssetLoader::IsTrackedInstance(const SceneObject& instance) const {
    return std::any_of(instances_.begin(), instances_.end(),
                       [&instance](const TrackedInstance& t) { return t.slot == instance.GetSlot(); });
}

bool AssetLoader::InUse(std::string_view templateName) const {
    for (const auto& [id, op] : core_->operations) {
        // Loads that are in progress or failed do not keep a template resident.
        if (op.status == LoadStatus::Succeeded && op.templateName == templateName) return true;
    }
    return std::any_of(instances_.begin(), instances_.end(),
                       [templateName](const TrackedInstance& t) { return t.templateName == templateName; });
}

int AssetLoader::UnloadUnusedAssets() {
    ++unloadRequests_;
    const auto before = resident_.size();
    // If A has a succeeded handle, B a tracked instance and C neither, only C goes and the result
    // is 3 - 2 = 1.
    std::erase_if(resident_, [this](const std::string& name) { return !InUse(name); });
    return static_cast<int>(before - resident_.size());
}

bool AssetLoader::IsResident(std::string_view templateName) const {
    return std::find(resident_.begin(), resident_.end(), templateName) != resident_.end();
}

// The minimum of 1 keeps a load from completing in the frame that asked for it. Loads already
// started keep the due frame they were given.
void AssetLoader::SetLoadFrames(int frames) { loadFrames_ = std::max(1, frames); }

// Failed and finished operations count too, until they are released.
std::size_t AssetLoader::LiveHandles() const { return core_->operations.size(); }

std::size_t AssetLoader::LoadsInProgress() const {
    return static_cast<std::size_t>(
        std::count_if(core_->operations.begin(), core_->operations.end(),
                      [](const auto& e) { return e.second.status == LoadStatus::InProgress; }));
}

void AssetLoader::OnFrame() {
    const std::uint64_t frame = world_.GetClock().FrameCount();
    // Completes what is due, then tells observers in request order. Observers may load and
    // release; each operation is looked up again before it is touched.
    std::vector<std::uint64_t> due;
    // No observer is called in this pass, since one that loads or releases would change the table
    // while it is being walked.
    for (auto& [id, op] : core_->operations) {
        if (op.status == LoadStatus::InProgress && frame >= op.dueFrame) {
            if (world_.HasTemplate(op.templateName)) {
                op.status = LoadStatus::Succeeded;
                // Several loads of one template share a single resident entry, which the count in
                // UnloadUnusedAssets relies on.
                if (!IsResident(op.templateName)) resident_.push_back(op.templateName);
            } else {
                op.status = LoadStatus::Failed;
                Log::Write(kLabel, "Load > \"" + op.templateName + "\" failed: no such template");
            }
        }
        // This tests for waiting observers, not for completion in this frame, so an operation that
        // finished earlier is delivered as well if its list is not empty.
        if (op.status != LoadStatus::InProgress && !op.observers.empty()) due.push_back(id);
    }
    for (std::uint64_t id : due) {
        auto it = core_->operations.find(id);
        if (it == core_->operations.end()) continue;
        // The list is moved out before the calls, so an observer that releases this operation does
        // not destroy the vector being walked, and no observer is called again next frame.
        std::vector<LoadOperation::Observer> observers = std::move(it->second.observers);
        it->second.observers.clear();
        const LoadOperation handle(core_, id);
        for (const LoadOperation::Observer& observer : observers) {
            if (!handle.IsValid()) break;  // released by an earlier observer
            observer(handle);
        }
    }
}

}  // namespace engine
