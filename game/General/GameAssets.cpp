/*
 * Keeps the two folders in function-local statics, each built on its first use, so neither depends
 * on the order in which other files' statics are initialised.
 */
#include "General/GameAssets.h"

namespace {

std::filesystem::path& RootStorage() {
    static std::filesystem::path root = USEDCARS_SOURCE_ASSETS_DIR;
    return root;
}

std::filesystem::path& BakedStorage() {
    static std::filesystem::path root = USEDCARS_BUILD_BAKED_DIR;
    return root;
}

}  // namespace

const std::filesystem::path& GameAssets::Root() { return RootStorage(); }

void GameAssets::SetRoot(std::filesystem::path root) {
    // The copy goes first because the next line moves from root. A baked folder of its own must be
    // set after this call.
    BakedStorage() = root;
    RootStorage() = std::move(root);
}

std::filesystem::path GameAssets::File(std::string_view relativeName) {
    return Root() / std::filesystem::path(relativeName);
}

const std::filesystem::path& GameAssets::BakedRoot() { return BakedStorage(); }

void GameAssets::SetBakedRoot(std::filesystem::path root) { BakedStorage() = std::move(root); }

std::filesystem::path GameAssets::BakedFile(std::string_view relativeName) {
    return BakedRoot() / std::filesystem::path(relativeName);
}
