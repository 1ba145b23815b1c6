#pragma once
// AssetLoaderCore: the loader's book of operations, shared between the loader and its handles.
// Handles hold it weakly, so a handle that outlives its world reads as released. Internal to
// engine/assets.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/LoadStatus.h"

namespace engine {

class LoadOperation;

struct AssetLoaderCore {
    struct Operation {
        std::string templateName;
        LoadStatus status = LoadStatus::InProgress;
        std::uint64_t dueFrame = 0;
        std::vector<std::function<void(const LoadOperation&)>> observers;  // not yet told
    };
    // Keyed by id, which grows with each request: iteration is request order.
    std::map<std::uint64_t, Operation> operations;
    std::uint64_t nextId = 1;
};

}  // namespace engine
