// navbake: builds the town's navigation mesh from the content at build time, so the game loads
// it instead of building it at every start.
//
//   navbake ASSETS_DIR BAKED_DIR
//
// Places the world of ASSETS_DIR/world/world.json the way the game does (WorldBuilder) and
// writes the mesh of its navigation sources to BAKED_DIR/world/world.navmesh, keyed by that
// geometry and the build settings. A file already made from the same geometry is kept.

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "General/GameAssets.h"
#include "Scene/WorldBuilder.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshStore.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/World.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: navbake ASSETS_DIR BAKED_DIR\n";
        return 2;
    }
    GameAssets::SetRoot(argv[1]);
    GameAssets::SetBakedRoot(argv[2]);
    // The log is shown only when the bake fails, to say why.
    std::vector<std::string> log;
    engine::Log::SetEcho(false);
    engine::Log::SetSink([&log](const std::string& line) { log.push_back(line); });
    engine::World world;
    const bool built = WorldBuilder::Build(world);
    engine::Log::ClearSink();
    if (!built) {
        for (const std::string& line : log) std::cerr << line << "\n";
        std::cerr << "navbake: the world of " << argv[1] << " gave no navigation mesh\n";
        return 1;
    }
    const engine::NavigationSystem& navigation = engine::Navigation(world);
    const std::filesystem::path out = GameAssets::BakedFile(WorldBuilder::kNavMeshName);
    if (navigation.Origin() == engine::NavMeshOrigin::Shipped) {
        // Newer than this tool, so the build does not ask again.
        std::error_code ec;
        std::filesystem::last_write_time(out, std::filesystem::file_time_type::clock::now(), ec);
        std::cout << "navbake: " << out.string() << " is up to date\n";
        return 0;
    }
    if (!engine::NavMeshStore::Write(out, navigation.MeshKey(), *navigation.Mesh())) {
        std::cerr << "navbake: cannot write " << out.string() << "\n";
        return 1;
    }
    std::cout << "navbake: wrote " << out.string() << " (" << navigation.Mesh()->PolygonCount()
              << " polygons)\n";
    return 0;
}
