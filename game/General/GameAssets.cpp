#include "General/GameAssets.h"

namespace {

std::filesystem::path& RootStorage() {
    static std::filesystem::path root = USEDCARS_SOURCE_ASSETS_DIR;
    return root;
}

}  // namespace

const std::filesystem::path& GameAssets::Root() { return RootStorage(); }

void GameAssets::SetRoot(std::filesystem::path root) { RootStorage() = std::move(root); }

std::filesystem::path GameAssets::File(std::string_view relativeName) {
    return Root() / std::filesystem::path(relativeName);
}
