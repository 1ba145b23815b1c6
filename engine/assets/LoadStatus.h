#pragma once
// LoadStatus: where an asynchronous load stands. None is the status of an empty or released
// handle.

#include <string_view>

namespace engine {

enum class LoadStatus { None, InProgress, Succeeded, Failed };

constexpr std::string_view LoadStatusText(LoadStatus status) {
    switch (status) {
        case LoadStatus::InProgress:
            return "InProgress";
        case LoadStatus::Succeeded:
            return "Succeeded";
        case LoadStatus::Failed:
            return "Failed";
        case LoadStatus::None:
            break;
    }
    return "None";
}

}  // namespace engine
