/*
 * Stores a built mesh as a 32-byte header followed by Detour's tile data, and loads it only if
 * format, key, size and hash agree. The key comes from KeyFor, which hashes what the build depends
 * on, so changed input makes a file stale. Decode works on bytes in memory and Read on a file, but
 * both pass through CheckHeader and then FromPayload. Separately, one mesh is held in memory for
 * the whole process, behind a mutex, for Remember, Recall and Forget.
 */
#include "engine/navigation/NavMeshStore.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr char kMagic[4] = {'N', 'A', 'V', 'M'};
// Goes into the header and into the key, so raising it makes existing files stale.
constexpr std::uint32_t kFormatVersion = 1;

// Copied to and from disk as raw bytes, so the numbers are in the machine's own byte order and the
// layout is the file format.
struct Header {
    char magic[4];
    std::uint32_t version;
    std::uint64_t key;
    std::uint64_t payloadSize;
    std::uint64_t payloadHash;
};
// 4 + 4 + 3 * 8 bytes leave no padding; a field that changes this would change the format.
static_assert(sizeof(Header) == 32);

// FNV-1a, 64 bits.
class Hash {
public:
    // The state carries over between calls, so hashing two pieces in turn equals hashing them
    // joined, and their order counts.
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value_ ^= p[i];
            value_ *= 0x100000001b3ull;
        }
    }
    // Hashes the object's memory, so T must have no padding: stray bytes there could give equal
    // values different hashes.
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof(v));
    }
    std::uint64_t Get() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

std::uint64_t HashOf(std::span<const std::uint8_t> bytes) {
    Hash hash;
    hash.Bytes(bytes.data(), bytes.size());
    return hash.Get();
}

// CheckHeader uses it for its Loaded verdict as well, with no mesh set.
NavMeshFileRead Failed(NavMeshFileStatus status, std::string detail) {
    NavMeshFileRead read;
    read.status = status;
    read.detail = std::move(detail);
    return read;
}

// The header's verdict; Loaded means "read on".
NavMeshFileRead CheckHeader(const Header& header, std::uint64_t fileSize, NavMeshKey key) {
    // The magic is tested first because the other fields mean nothing in a foreign file, and the
    // version before the key because another version may define the rest differently.
    if (std::memcmp(header.magic, kMagic, sizeof(kMagic)) != 0) {
        return Failed(NavMeshFileStatus::Damaged, "not a navigation mesh file");
    }
    if (header.version != kFormatVersion) {
        return Failed(NavMeshFileStatus::Stale, "format version " + std::to_string(header.version) +
                                                    ", this program reads " + std::to_string(kFormatVersion));
    }
    if (header.key != key) return Failed(NavMeshFileStatus::Stale, "made from other geometry or settings");
    // Callers make sure that fileSize is at least the header's size, or this unsigned subtraction
    // would wrap. A file of 1000 bytes must promise 968.
    if (header.payloadSize != fileSize - sizeof(Header)) {
        return Failed(NavMeshFileStatus::Damaged, "the file is " + std::to_string(fileSize) +
                                                      " bytes, its header promises " +
                                                      std::to_string(header.payloadSize + sizeof(Header)));
    }
    return Failed(NavMeshFileStatus::Loaded, "");
}

NavMeshFileRead FromPayload(std::span<const std::uint8_t> payload, std::uint64_t expectedHash) {
    // Checked before Detour sees the data, since it follows offsets and counts stored in it.
    if (HashOf(payload) != expectedHash)
        return Failed(NavMeshFileStatus::Damaged, "the mesh data is damaged");
    // Detour keeps pointers into the data, so it gets a buffer of its own allocator.
    auto* data = static_cast<unsigned char*>(dtAlloc(payload.size(), DT_ALLOC_PERM));
    if (data == nullptr) return Failed(NavMeshFileStatus::Damaged, "no memory for the mesh data");
    std::memcpy(data, payload.data(), payload.size());
    std::unique_ptr<NavMesh> mesh = NavMesh::FromTileData(data, static_cast<int>(payload.size()));
    if (mesh == nullptr) return Failed(NavMeshFileStatus::Damaged, "Detour refused the mesh data");
    NavMeshFileRead read;
    read.status = NavMeshFileStatus::Loaded;
    read.mesh = std::move(mesh);
    return read;
}

// The mutex guards key and mesh together, so a reader can't see the key of one mesh with another.
struct Remembered {
    std::mutex mutex;
    NavMeshKey key = 0;
    std::unique_ptr<NavMesh> mesh;
};

Remembered& Memory() {
    // Created on the first call, which C++ makes thread-safe, so it doesn't depend on the order in
    // which globals are initialised.
    static Remembered remembered;
    return remembered;
}

}  // namespace

NavMeshKey NavMeshStore::KeyFor(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    Hash hash;
    hash.Value(kFormatVersion);
    // Detour's tile format version: a library update that changes it makes old files stale.
    hash.Value(DT_NAVMESH_VERSION);
    // A new build setting has to be added to this list, or changing it would leave the key as it
    // was and an outdated mesh would be loaded.
    const float fields[] = {settings.agentRadius,
                            settings.agentHeight,
                            settings.agentMaxClimb,
                            settings.agentMaxSlope,
                            settings.cellSize,
                            settings.cellHeight,
                            settings.minRegionArea,
                            settings.mergeRegionArea,
                            settings.maxEdgeLength,
                            settings.maxEdgeError,
                            settings.detailSampleDistance,
                            settings.detailMaxError};
    hash.Bytes(fields, sizeof(fields));
    // The counts go in ahead of the data so that bytes can't move from one list to the next and
    // still give the same hash.
    hash.Value(geometry.Vertices().size());
    hash.Bytes(geometry.Vertices().data(), geometry.Vertices().size() * sizeof(glm::vec3));
    hash.Value(geometry.Indices().size());
    hash.Bytes(geometry.Indices().data(), geometry.Indices().size() * sizeof(int));
    hash.Bytes(geometry.Areas().data(), geometry.Areas().size() * sizeof(NavArea));
    // Grouping matters even when the triangles are equal, because each obstacle shape is filled
    // from its own lowest to highest voxel. Fields are hashed singly as Shape has padding after
    // its one-byte area.
    for (const NavMeshGeometry::Shape& shape : geometry.Shapes()) {
        hash.Value(shape.firstTriangle);
        hash.Value(shape.triangleCount);
        hash.Value(shape.area);
    }
    return hash.Get();
}

std::vector<std::uint8_t> NavMeshStore::Encode(NavMeshKey key, const NavMesh& mesh) {
    std::span<const unsigned char> payload = mesh.TileData();
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof(kMagic));
    header.version = kFormatVersion;
    header.key = key;
    header.payloadSize = payload.size();
    header.payloadHash = HashOf(payload);
    std::vector<std::uint8_t> bytes(sizeof(Header) + payload.size());
    std::memcpy(bytes.data(), &header, sizeof(Header));
    // An empty payload may have a null pointer, which memcpy doesn't allow even for zero bytes.
    if (!payload.empty()) std::memcpy(bytes.data() + sizeof(Header), payload.data(), payload.size());
    return bytes;
}

NavMeshFileRead NavMeshStore::Decode(std::span<const std::uint8_t> bytes, NavMeshKey key) {
    if (bytes.size() < sizeof(Header)) return Failed(NavMeshFileStatus::Damaged, "the file is too short");
    Header header{};
    // Copied instead of cast, because the bytes may not be aligned for a Header.
    std::memcpy(&header, bytes.data(), sizeof(Header));
    NavMeshFileRead verdict = CheckHeader(header, bytes.size(), key);
    if (verdict.status != NavMeshFileStatus::Loaded) return verdict;
    return FromPayload(bytes.subspan(sizeof(Header)), header.payloadHash);
}

NavMeshFileRead NavMeshStore::Read(const std::filesystem::path& path, NavMeshKey key) {
    std::error_code ec;
    // With an error code the call reports failure instead of throwing; any such failure counts as
    // Missing.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return Failed(NavMeshFileStatus::Missing, "no file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return Failed(NavMeshFileStatus::Missing, "cannot open it");
    if (size < sizeof(Header)) return Failed(NavMeshFileStatus::Damaged, "the file is too short");
    Header header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof(Header))) {
        return Failed(NavMeshFileStatus::Damaged, "cannot read its header");
    }
    // Judged before the payload is read, so a stale file costs only its header.
    NavMeshFileRead verdict = CheckHeader(header, size, key);
    if (verdict.status != NavMeshFileStatus::Loaded) return verdict;
    // CheckHeader has matched this size with the real file size, so a damaged header can't cause
    // an oversized allocation.
    std::vector<std::uint8_t> payload(static_cast<std::size_t>(header.payloadSize));
    if (!in.read(reinterpret_cast<char*>(payload.data()), static_cast<std::streamsize>(payload.size()))) {
        return Failed(NavMeshFileStatus::Damaged, "cannot read the mesh data");
    }
    return FromPayload(payload, header.payloadHash);
}

bool NavMeshStore::Write(const std::filesystem::path& path, NavMeshKey key, const NavMesh& mesh) {
    const std::vector<std::uint8_t> bytes = Encode(key, mesh);
    std::error_code ec;
    // The error isn't looked at here: if the directory is missing, opening the file below fails
    // and is reported.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // The mesh is written beside its target and then renamed, so readers find the old file or the
    // complete new one. Staying in the same directory keeps the rename within one file system, and
    // the process id keeps two processes from sharing a temporary file.
    std::filesystem::path temporary = path;
    temporary += ".~tmp-" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Buffered data may only fail to reach the disk on closing, so the stream is closed before
        // it is tested. A failed open shows up here too.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            Log::Write("Navigation", "cannot write the navigation mesh " + path.string());
            return false;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        Log::Write("Navigation", "cannot write the navigation mesh " + path.string() + ": " + ec.message());
        return false;
    }
    return true;
}

void NavMeshStore::Remember(NavMeshKey key, const NavMesh& mesh) {
    // Made before the lock is taken, to hold the lock only for the swap.
    std::unique_ptr<NavMesh> share = mesh.Share();
    Remembered& memory = Memory();
    std::lock_guard lock(memory.mutex);
    memory.key = key;
    memory.mesh = std::move(share);
}

std::unique_ptr<NavMesh> NavMeshStore::Recall(NavMeshKey key) {
    Remembered& memory = Memory();
    std::lock_guard lock(memory.mutex);
    // There is a single slot, so a mesh remembered under another key has replaced the earlier one.
    if (memory.mesh == nullptr || memory.key != key) return nullptr;
    return memory.mesh->Share();
}

void NavMeshStore::Forget() {
    Remembered& memory = Memory();
    std::lock_guard lock(memory.mutex);
    // The key stays behind, but Recall tests the mesh first and returns null.
    memory.mesh.reset();
}

}  // namespace engine
