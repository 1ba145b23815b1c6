#pragma once
// GpuCache: the GL copies of meshes and textures for one context.
//
// Meshes and textures live on the CPU and are shared; the cache uploads each on first use,
// again when its version changes, and frees the GL objects of those that no longer exist
// (Collect, once a frame). Besides the mesh's own attributes it uploads, per vertex, the
// normal averaged over every vertex at the same position, which the outline pass pushes
// vertices along so flat-shaded corners do not tear open.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/GlApi.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    struct Range {
        std::size_t offset = 0;  // in indices
        GLsizei count = 0;
    };
    std::vector<Range> submeshes;
};

class GpuCache {
public:
    explicit GpuCache(const GlApi& gl) : gl_(gl) {}
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    // The uploaded mesh (uploading it now if needed); null for an empty mesh.
    const GpuMesh* Get(const std::shared_ptr<Mesh>& mesh);
    // The GL texture of a texture; null uses the white one.
    GLuint Get(const std::shared_ptr<Texture>& texture);
    // The GL texture of an interface texture, re-uploaded when its version changes.
    GLuint Get(const UITexture& texture);
    // Frees what belongs to meshes and textures that have been deleted.
    void Collect();

private:
    struct MeshEntry {
        std::weak_ptr<Mesh> source;
        std::uint32_t version = 0;
        GpuMesh gpu;
    };
    struct TextureEntry {
        std::weak_ptr<Texture> source;
        std::uint32_t version = 0;
        GLuint texture = 0;
    };
    struct UiTextureEntry {
        std::uint32_t version = 0;
        GLuint texture = 0;
    };
    void Upload(const Mesh& mesh, GpuMesh& gpu);
    void UploadPixels(GLuint texture, int width, int height, const std::uint8_t* rgba, bool repeat,
                      bool linear, bool mipmaps);
    void Free(GpuMesh& gpu);

    const GlApi& gl_;
    std::map<std::uint64_t, MeshEntry> meshes_;
    std::map<std::uint64_t, TextureEntry> textures_;
    std::map<std::uint32_t, UiTextureEntry> uiTextures_;
};

}  // namespace engine
