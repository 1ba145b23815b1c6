// Keeping built navigation meshes: the key, the mesh file (sound, stale, damaged) and the
// order BuildFromScene tries things in before it builds (the process's last mesh, the
// shipped files, the cache), on the standard course.

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "NavTestWorld.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshStore.h"
#include "engine/scene/SceneObject.h"
#include "support/HeadlessGame.h"

namespace engine {
namespace {

// Binary mode keeps the bytes as they are on every platform. A file that cannot be opened gives an
// empty vector, not an error.
std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    // Truncating matters when a longer file already has this name, as its tail would otherwise
    // survive. The stream closes on return, so the file can be read straight afterwards.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The same queries on two meshes give the same corners.
void ExpectSamePaths(const NavMesh& a, const NavMesh& b) {
    const glm::vec3 extents(2.0f, 4.0f, 2.0f);
    // The queries cross the wall, run from corner to corner, and start close beside one end of it.
    // The last aims 20 m past the floor's edge, well outside the extents, so both meshes must also
    // agree on a query that cannot be completed.
    const std::vector<std::pair<glm::vec3, glm::vec3>> queries = {{{0, 0, -6}, {0, 0, 6}},
                                                                  {{-8, 0, -8}, {8, 0, 8}},
                                                                  {{5, 0, 0.5f}, {-5, 0, -0.5f}},
                                                                  {{0, 0, -6}, {30, 0, 0}}};
    for (const auto& [from, to] : queries) {
        NavPath pa = a.FindPath(from, to, extents);
        NavPath pb = b.FindPath(from, to, extents);
        EXPECT_EQ(pa.status, pb.status);
        // Guards the indexing below. In a helper, ASSERT leaves only the helper, so the calling
        // test goes on with the failure recorded.
        ASSERT_EQ(pa.corners.size(), pb.corners.size());
        // Exact equality is meant: a mesh that went through a file must give the same floats, not
        // close ones.
        for (std::size_t i = 0; i < pa.corners.size(); ++i) EXPECT_EQ(pa.corners[i], pb.corners[i]);
    }
}

// Gives each test a temporary folder and an empty process-wide memory. NavMeshStore remembers the
// last mesh beyond the life of a world, so without Forget a mesh from an earlier test could be
// reused where a build or a file read is expected. Forgetting again in TearDown keeps this
// fixture's meshes from tests that follow.
class NavMeshStoreTest : public NavTestWorld {
protected:
    void SetUp() override { NavMeshStore::Forget(); }
    void TearDown() override { NavMeshStore::Forget(); }

    // The course as navigation sources of the scene.
    void PlaceCourse() {
        // Has to describe the same triangles as Course(), because the tests compare the key of a
        // scene build with CourseKey(). Change one and the other must follow.
        world.CreateObject("Floor")->AddComponent<NavMeshSource>(NavMeshSource::Plane({0, 0, 0}, {20, 20}));
        world.CreateObject("Wall")->AddComponent<NavMeshSource>(
            NavMeshSource::Box({0, 1, 0}, {8, 2, 2}, NavArea::Obstacle));
    }
    // Uses default build settings, which match a scene build only as long as the test leaves nav's
    // settings alone.
    NavMeshKey CourseKey() const { return NavMeshStore::KeyFor(Course(), NavMeshBuildSettings{}); }
    // Goes straight to the builder rather than through nav, which gives a reference mesh to
    // compare the others with.
    std::unique_ptr<NavMesh> BuiltCourse() const { return NavMeshBuilder().Build(Course()); }

    testsupport::TempDir folder;
};

TEST_F(NavMeshStoreTest, TheKeyFollowsTheGeometryAndTheSettings) {
    const NavMeshKey base = CourseKey();
    // Two separately made but equal geometries must give one key; otherwise a stored mesh would
    // never be found again.
    EXPECT_EQ(base, CourseKey());

    // One variant moves the wall by 0.1 m; the other keeps every corner and changes just the area
    // type. Both lead to a different mesh, so both need a different key.
    NavMeshGeometry moved;
    moved.AddPlane({0, 0, 0}, {20, 20});
    moved.AddBox({0, 1, 0.1f}, {8, 2, 2}, NavArea::Obstacle);
    NavMeshGeometry walkableWall;
    walkableWall.AddPlane({0, 0, 0}, {20, 20});
    walkableWall.AddBox({0, 1, 0}, {8, 2, 2}, NavArea::Walkable);
    EXPECT_NE(NavMeshStore::KeyFor(moved, {}), base);
    EXPECT_NE(NavMeshStore::KeyFor(walkableWall, {}), base);

    // Settings shape the mesh as much as the geometry does. Each variant changes a single field,
    // so a field left out of the key shows up by itself.
    NavMeshBuildSettings finer;
    finer.cellSize = 0.1f;
    NavMeshBuildSettings wider;
    wider.agentRadius = 0.5f;
    EXPECT_NE(NavMeshStore::KeyFor(Course(), finer), base);
    EXPECT_NE(NavMeshStore::KeyFor(Course(), wider), base);
}

TEST_F(NavMeshStoreTest, AWrittenMeshReadsBackWithTheSamePaths) {
    std::unique_ptr<NavMesh> built = BuiltCourse();
    ASSERT_NE(built, nullptr);
    ASSERT_TRUE(NavMeshStore::Write(folder / "course.navmesh", CourseKey(), *built));

    NavMeshFileRead read = NavMeshStore::Read(folder / "course.navmesh", CourseKey());
    // ASSERT, because the lines below use read.mesh, which is null for any status but Loaded.
    ASSERT_EQ(read.status, NavMeshFileStatus::Loaded) << read.detail;
    EXPECT_EQ(read.mesh->PolygonCount(), built->PolygonCount());
    ExpectSamePaths(*read.mesh, *built);
    // A share answers the same, with a query of its own.
    ExpectSamePaths(*read.mesh->Share(), *built);
}

TEST_F(NavMeshStoreTest, AMissingStaleOrDamagedFileIsToldApart) {
    std::unique_ptr<NavMesh> built = BuiltCourse();
    ASSERT_NE(built, nullptr);
    const std::vector<std::uint8_t> sound = NavMeshStore::Encode(CourseKey(), *built);
    // The edits below change byte 4, cut off 10 bytes and keep the first 20, so they need a file
    // that is comfortably longer.
    ASSERT_GT(sound.size(), 64u);
    std::vector<std::uint8_t> flipped = sound;
    // Flips a single bit halfway through. The file keeps its length and its opening bytes, so only
    // a check over the content can notice.
    flipped[sound.size() / 2] ^= 0x40;
    std::vector<std::uint8_t> truncated(sound.begin(), sound.end() - 10);
    std::vector<std::uint8_t> foreign = sound;
    std::memcpy(foreign.data(), "GLTF", 4);
    std::vector<std::uint8_t> newerFormat = sound;
    // This byte directly follows the four overwritten in the foreign file. Changing it alone must
    // give Stale, so a file of another format is told apart from a broken one.
    newerFormat[4] = 99;

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        NavMeshKey key;
        NavMeshFileStatus status;
    };
    // Stale means a file that may be sound but was made for something else, as with the unchanged
    // bytes asked for under key + 1. Damaged covers whatever cannot be read as a mesh file, an
    // empty one included.
    const std::vector<Case> cases = {
        {"sound", sound, CourseKey(), NavMeshFileStatus::Loaded},
        {"another key", sound, CourseKey() + 1, NavMeshFileStatus::Stale},
        {"another format", newerFormat, CourseKey(), NavMeshFileStatus::Stale},
        {"a flipped bit", flipped, CourseKey(), NavMeshFileStatus::Damaged},
        {"cut short", truncated, CourseKey(), NavMeshFileStatus::Damaged},
        {"header only", {sound.begin(), sound.begin() + 20}, CourseKey(), NavMeshFileStatus::Damaged},
        {"another kind of file", foreign, CourseKey(), NavMeshFileStatus::Damaged},
        {"empty", {}, CourseKey(), NavMeshFileStatus::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case goes through a file and through memory, so Read and Decode are held to the
        // same answers.
        WriteAll(folder / "mesh", c.bytes);
        NavMeshFileRead fromFile = NavMeshStore::Read(folder / "mesh", c.key);
        NavMeshFileRead fromBytes = NavMeshStore::Decode(c.bytes, c.key);
        EXPECT_EQ(fromFile.status, c.status) << fromFile.detail;
        EXPECT_EQ(fromBytes.status, c.status) << fromBytes.detail;
        EXPECT_EQ(fromFile.mesh != nullptr, c.status == NavMeshFileStatus::Loaded);
        if (c.status != NavMeshFileStatus::Loaded) {
            EXPECT_FALSE(fromFile.detail.empty());
        }
    }
    // A file that does not exist has its own status, apart from the empty file above, which counts
    // as Damaged.
    EXPECT_EQ(NavMeshStore::Read(folder / "none", CourseKey()).status, NavMeshFileStatus::Missing);
}

TEST_F(NavMeshStoreTest, ASceneBuildKeepsItsMeshInTheCacheAndTheNextLoadReadsIt) {
    PlaceCourse();
    // The first member lists the shipped files, none here; the second is the cache path. With
    // nothing remembered either, the first build has to be a real one.
    nav.SetMeshFiles({{}, folder / "cache"});
    ASSERT_TRUE(nav.BuildFromScene());
    EXPECT_EQ(nav.Origin(), NavMeshOrigin::Built);
    EXPECT_EQ(nav.MeshKey(), CourseKey());
    ASSERT_TRUE(std::filesystem::exists(folder / "cache"));

    // A new process (nothing remembered) reads the cache instead of building.
    NavMeshStore::Forget();
    // A second world with the same sources, while the first stays alive so that the two meshes can
    // be compared at the end.
    World other;
    NavigationSystem& otherNav = Navigation(other);
    other.CreateObject("Floor")->AddComponent<NavMeshSource>(NavMeshSource::Plane({0, 0, 0}, {20, 20}));
    other.CreateObject("Wall")->AddComponent<NavMeshSource>(
        NavMeshSource::Box({0, 1, 0}, {8, 2, 2}, NavArea::Obstacle));
    otherNav.SetMeshFiles({{}, folder / "cache"});
    // Drops the lines of the first build, so that the check below sees only what the second load
    // logged.
    log.lines.clear();
    ASSERT_TRUE(otherNav.BuildFromScene());
    EXPECT_EQ(otherNav.Origin(), NavMeshOrigin::Cached);
    EXPECT_FALSE(log.Contains("navigation mesh built")) << log.All();
    ExpectSamePaths(*otherNav.Mesh(), *nav.Mesh());
}

TEST_F(NavMeshStoreTest, ASceneLoadedAgainReusesTheMeshOfThisProcess) {
    PlaceCourse();
    // No mesh files are set, so a mesh can come only from this process's memory or from a build.
    ASSERT_TRUE(nav.BuildFromScene());
    EXPECT_EQ(nav.Origin(), NavMeshOrigin::Built);
    const std::size_t builds = log.Count("navigation mesh built");
    ASSERT_TRUE(nav.BuildFromScene());
    EXPECT_EQ(nav.Origin(), NavMeshOrigin::Reused);
    EXPECT_EQ(log.Count("navigation mesh built"), builds);
    ExpectSamePaths(*nav.Mesh(), *BuiltCourse());

    // Other geometry is never given the remembered mesh.
    world.CreateObject("Block")->AddComponent<NavMeshSource>(
        NavMeshSource::Box({6, 1, 6}, {2, 2, 2}, NavArea::Obstacle));
    // The extra block changes the key, so the remembered mesh no longer matches and a build must
    // follow.
    ASSERT_TRUE(nav.BuildFromScene());
    EXPECT_EQ(nav.Origin(), NavMeshOrigin::Built);
    EXPECT_NE(nav.MeshKey(), CourseKey());
}

TEST_F(NavMeshStoreTest, AStaleOrDamagedFileIsLoggedRebuiltAndReplaced) {
    std::unique_ptr<NavMesh> built = BuiltCourse();
    ASSERT_NE(built, nullptr);
    std::vector<std::uint8_t> damaged = NavMeshStore::Encode(CourseKey(), *built);
    // Inverts one byte near the end, leaving the start of the file and its key intact.
    damaged[damaged.size() - 5] ^= 0xff;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* logged;
    };
    // The stale entry is a sound file under a key with some bits flipped; the garbage is 300 equal
    // bytes that never were a mesh.
    const std::vector<Case> cases = {
        {"stale", NavMeshStore::Encode(CourseKey() ^ 0x5a5a, *built), "stale"},
        {"damaged", damaged, "damaged"},
        {"garbage", std::vector<std::uint8_t>(300, 0xab), "damaged"},
    };
    PlaceCourse();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed in every round: the mesh built for the previous case has the same key and would
        // be reused before either file was opened.
        NavMeshStore::Forget();
        // Both places get the same bad bytes, so the build has to pass over the shipped file and
        // then the cache, logging each.
        WriteAll(folder / "shipped", c.bytes);
        WriteAll(folder / "cache", c.bytes);
        nav.SetMeshFiles({{folder / "shipped"}, folder / "cache"});
        log.lines.clear();
        ASSERT_TRUE(nav.BuildFromScene());
        EXPECT_EQ(nav.Origin(), NavMeshOrigin::Built);
        EXPECT_TRUE(log.ContainsAll({"passing over", "shipped", c.logged})) << log.All();
        EXPECT_TRUE(log.ContainsAll({"passing over", "cache", c.logged})) << log.All();
        ExpectSamePaths(*nav.Mesh(), *built);
        // The cache now holds the sound mesh; the shipped file is never written.
        EXPECT_EQ(NavMeshStore::Read(folder / "cache", CourseKey()).status, NavMeshFileStatus::Loaded);
        // Byte for byte what was put there, which shows that the replacement went to the cache
        // alone.
        EXPECT_EQ(ReadAll(folder / "shipped"), c.bytes);
    }
}

TEST_F(NavMeshStoreTest, AShippedMeshIsTakenBeforeTheCache) {
    std::unique_ptr<NavMesh> built = BuiltCourse();
    ASSERT_NE(built, nullptr);
    ASSERT_TRUE(NavMeshStore::Write(folder / "shipped", CourseKey(), *built));
    PlaceCourse();
    // The first shipped path does not exist, so the search has to go on to the second instead of
    // giving up or turning to the cache.
    nav.SetMeshFiles({{folder / "missing", folder / "shipped"}, folder / "cache"});
    log.lines.clear();
    ASSERT_TRUE(nav.BuildFromScene());
    EXPECT_EQ(nav.Origin(), NavMeshOrigin::Shipped);
    EXPECT_FALSE(log.Contains("navigation mesh built")) << log.All();
    EXPECT_FALSE(log.Contains("passing over")) << log.All();  // a missing file is not news
    // A mesh taken from a shipped file is not copied into the cache; the cache is filled after a
    // build.
    EXPECT_FALSE(std::filesystem::exists(folder / "cache"));
}

TEST_F(NavMeshStoreTest, AnUnwritableCacheStillLeavesAMesh) {
    PlaceCourse();
    // A directory cannot be opened for writing as a file, which makes the write fail without
    // touching permissions.
    std::filesystem::create_directory(folder / "cache");  // a folder where the file would go
    nav.SetMeshFiles({{}, folder / "cache"});
    // Still true: failing to keep the mesh is logged, but the scene gets the one just built.
    ASSERT_TRUE(nav.BuildFromScene());
    EXPECT_EQ(nav.Origin(), NavMeshOrigin::Built);
    EXPECT_TRUE(log.Contains("cannot write the navigation mesh")) << log.All();
}

}  // namespace
}  // namespace engine
