/*
 * Turns CPU meshes and textures into GL objects and keeps them keyed by id, so asking again for an
 * unchanged one costs a map lookup and a version compare. The Get overloads decide whether an
 * upload is due, Upload and UploadPixels send the data, and Collect and the destructor delete the
 * GL names. GL calls act on the calling thread's current context, so the context that owns these
 * objects must be current for each of these, destruction included.
 */
#include "engine/render/GpuCache.h"

#include <cmath>
#include <unordered_map>

namespace engine {
namespace {

// Position, normal, colour, uv, smoothed normal.
constexpr int kFloatsPerVertex = 15;

// A position snapped to whole grid steps, so vertices that differ only by rounding noise compare
// equal and share one smoothed normal.
struct PositionKey {
    long long x, y, z;
    bool operator==(const PositionKey&) const = default;
};

// Equal keys must hash equally, which holds because just the three compared integers are used;
// different keys that collide are told apart by operator==.
struct PositionHash {
    std::size_t operator()(const PositionKey& k) const {
        return static_cast<std::size_t>(k.x * 73856093LL ^ k.y * 19349663LL ^ k.z * 83492791LL);
    }
};

// Rounds to the nearest grid step: x = 0.25 and x = 0.25003 both give 2500. Points on either side
// of a rounding boundary get different keys however close they are.
PositionKey KeyOf(const glm::vec3& p) {
    constexpr float kGrid = 1e4f;  // 0.1 mm
    return {std::llround(p.x * kGrid), std::llround(p.y * kGrid), std::llround(p.z * kGrid)};
}

}  // namespace

// Interface textures are released only here, since their entries hold no weak pointer that Collect
// could test.
GpuCache::~GpuCache() {
    for (auto& [id, entry] : meshes_) Free(entry.gpu);
    for (auto& [id, entry] : textures_) gl_.DeleteTextures(1, &entry.texture);
    for (auto& [id, entry] : uiTextures_) gl_.DeleteTextures(1, &entry.texture);
}

// Resetting to zeros matters as much as the deletes: Upload takes a zero vertexArray to mean that
// no GL objects exist yet.
void GpuCache::Free(GpuMesh& gpu) {
    if (gpu.vertexArray != 0) gl_.DeleteVertexArrays(1, &gpu.vertexArray);
    if (gpu.vertexBuffer != 0) gl_.DeleteBuffers(1, &gpu.vertexBuffer);
    if (gpu.indexBuffer != 0) gl_.DeleteBuffers(1, &gpu.indexBuffer);
    gpu = GpuMesh{};
}

// A new entry has version 0 while a mesh starts at 1 and counts up, so first use takes the upload
// path too. The pointer refers into the map and stays good until Collect drops the entry.
const GpuMesh* GpuCache::Get(const std::shared_ptr<Mesh>& mesh) {
    if (mesh == nullptr || mesh->Vertices().empty()) return nullptr;
    MeshEntry& entry = meshes_[mesh->Id()];
    if (entry.version != mesh->Version()) {
        entry.source = mesh;
        entry.version = mesh->Version();
        Upload(*mesh, entry.gpu);
    }
    return &entry.gpu;
}

// Works in two passes over the vertices, because a smoothed normal is complete only after every
// vertex at that position has added its own.
void GpuCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    const std::vector<Vertex>& vertices = mesh.Vertices();
    std::unordered_map<PositionKey, glm::vec3, PositionHash> smooth;
    for (const Vertex& v : vertices) smooth[KeyOf(v.position)] += v.normal;

    std::vector<float> data;
    data.reserve(vertices.size() * kFloatsPerVertex);
    for (const Vertex& v : vertices) {
        glm::vec3 s = smooth[KeyOf(v.position)];
        // Opposite normals, as on the two sides of a thin sheet, cancel to nearly zero and cannot
        // be normalised, so the vertex keeps its own normal.
        s = glm::length(s) > 1e-6f ? glm::normalize(s) : v.normal;
        data.insert(data.end(), {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z,
                                 v.color.x, v.color.y, v.color.z, v.color.w, v.uv.x, v.uv.y, s.x, s.y, s.z});
    }
    std::vector<std::uint32_t> indices;
    gpu.submeshes.clear();
    for (int i = 0; i < mesh.SubmeshCount(); ++i) {
        const auto& part = mesh.Indices(i);
        // The offset is read before the append: submeshes of 6 and 3 indices give the ranges {0,
        // 6} and {6, 3}.
        gpu.submeshes.push_back({indices.size(), static_cast<GLsizei>(part.size())});
        indices.insert(indices.end(), part.begin(), part.end());
    }

    // A later upload refills the same GL objects, so names are generated once per mesh.
    if (gpu.vertexArray == 0) {
        gl_.GenVertexArrays(1, &gpu.vertexArray);
        gl_.GenBuffers(1, &gpu.vertexBuffer);
        gl_.GenBuffers(1, &gpu.indexBuffer);
    }
    // Bound before the buffers because a vertex array records the element buffer binding and the
    // attribute pointers set while it is bound.
    gl_.BindVertexArray(gpu.vertexArray);
    gl_.BindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                   GL_STATIC_DRAW);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                   indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    auto attribute = [&](GLuint location, GLint size, int offsetFloats) {
        gl_.EnableVertexAttribArray(location);
        gl_.VertexAttribPointer(
            location, size, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offsetFloats) * sizeof(float)));
    };
    // Offsets count floats and follow the order of the insert above: the smoothed normal starts at
    // float 12, byte 48 of a 60-byte vertex.
    attribute(0, 3, 0);
    attribute(1, 3, 3);
    attribute(2, 4, 6);
    attribute(3, 2, 10);
    attribute(4, 3, 12);
    // Unbinding keeps later element buffer binds from changing this mesh's vertex array.
    gl_.BindVertexArray(0);
}

void GpuCache::UploadPixels(GLuint texture, int width, int height, const std::uint8_t* rgba, bool repeat,
                            bool linear, bool mipmaps) {
    gl_.BindTexture(GL_TEXTURE_2D, texture);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    if (mipmaps) {
        gl_.GenerateMipmap(GL_TEXTURE_2D);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                          linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    } else {
        // GL's default minifying filter reads mipmaps, so a texture with only level 0 must set
        // another one to be complete.
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    }
}

GLuint GpuCache::Get(const std::shared_ptr<Texture>& texture) {
    const std::shared_ptr<Texture>& source =
        texture != nullptr && !texture->Pixels().IsEmpty() ? texture : Texture::White();
    TextureEntry& entry = textures_[source->Id()];
    if (entry.version != source->Version()) {
        if (entry.texture == 0) gl_.GenTextures(1, &entry.texture);
        entry.source = source;
        entry.version = source->Version();
        const Bitmap& pixels = source->Pixels();
        UploadPixels(entry.texture, pixels.Width(), pixels.Height(), pixels.Pixels().data(),
                     source->GetWrap() == Texture::Wrap::Repeat,
                     source->GetFilter() == Texture::Filter::Linear,
                     source->GetFilter() == Texture::Filter::Linear);
    }
    return entry.texture;
}

GLuint GpuCache::Get(const UITexture& texture) {
    // Rejects sizes that are not positive before they are cast to unsigned, and buffers too short
    // for the upload to read: 256 x 128 needs 131072 bytes.
    if (texture.width <= 0 || texture.height <= 0 ||
        texture.rgba.size() <
            static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height) * 4) {
        // The typed null pointer selects the Texture overload, which answers with the white
        // texture.
        return Get(std::shared_ptr<Texture>());
    }
    UiTextureEntry& entry = uiTextures_[texture.id];
    // Testing for a zero texture as well covers first use when the interface texture's own version
    // is 0.
    if (entry.texture == 0 || entry.version != texture.version) {
        if (entry.texture == 0) gl_.GenTextures(1, &entry.texture);
        entry.version = texture.version;
        UploadPixels(entry.texture, texture.width, texture.height, texture.rgba.data(), false, true, false);
    }
    return entry.texture;
}

void GpuCache::Collect() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            Free(it->second.gpu);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            gl_.DeleteTextures(1, &it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
