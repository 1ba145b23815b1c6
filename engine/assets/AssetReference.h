#pragma once
// AssetReference: names the world template an asynchronous load brings in. An empty name is
// an unset reference; loading it fails (asynchronously, like any other failed load).

#include <string>
#include <utility>

namespace engine {

struct AssetReference {
    std::string templateName;

    AssetReference() = default;
    explicit AssetReference(std::string name) : templateName(std::move(name)) {}

    bool IsSet() const { return !templateName.empty(); }
    bool operator==(const AssetReference&) const = default;
};

}  // namespace engine
