#pragma once
// SceneRenderer: draws a world from one camera into the bound framebuffer — the sun's shadow
// map, opaque surfaces, see-through ones back to front, then the outline of the chosen object.
//
// Forward shading, one directional light with a soft two-colour ambient term and distance
// fog (RenderEnvironment). A mesh renderer is drawn when it is enabled, its object is active,
// the camera's culling mask has its object's layer, and its mesh's bounds reach into the
// camera's frustum; it casts into the shadow map when its bounds reach into the sun's (the
// map holds nothing from outside that volume). The outline is a stencil-masked hull pushed
// out along the smoothed normals by a fixed number of pixels, drawn over everything so the
// aimed-at object stands out even when partly hidden; the outlined object goes through that
// pass even when culled, as its hull may still reach into the picture.
//
// The quality settings (GraphicsQuality) size the shadow map, set how far renderers are
// drawn, whether far meshes stand in (MeshRenderer) and how often the shadow map is redrawn. The map is drawn
// again only when what it holds changed: the sun's fitted view, or any caster's mesh, slot or placement;
// otherwise the last one is reused as it is. With an interval above 1, a map that changed is redrawn at most
// every that many frames (the lit pass then reads the previous map with the view it was drawn with, so
// shadows stay in place; only moving shadows and the map's reach lag a few frames).
//
// Casters that stand still (the town, parked cars) go into a map of their own, drawn again
// only when one of them changes, one starts or stops moving, or the sun's view steps on
// (ShadowMap); a caster that moved within the last kSettleFrames frames is moving, and the
// moving ones are drawn each time over a copy of that map. With nothing moving, the lit pass
// reads the still map itself.
//
// With the depth pre-pass the opaque surfaces first fill the depth buffer alone, so the lit
// pass shades each pixel once instead of once per surface drawn over it (a software
// rasteriser's main cost); both passes place vertices invariantly, so the picture is the same.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlApi.h"
#include "engine/render/GpuCache.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBatch.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShadowMap.h"
#include "engine/scene/Ref.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class World;
class SceneObject;

struct ViewTarget {
    GLuint framebuffer = 0;
    int width = 0;
    int height = 0;
    bool transparentBackground = false;
};

class SceneRenderer {
public:
    // Frames a caster must stand still before it joins the map of what stands still.
    static constexpr std::uint64_t kSettleFrames = 120;

    SceneRenderer(const GlApi& gl, GpuCache& cache);

    // Compiles the shaders and makes the shadow map; false with *error when GL refuses.
    bool Initialize(std::string* error);
    void Render(const World& world, const Camera& camera, const ViewTarget& target,
                const OutlineSettings& outline, RenderStats& stats);
    // Only clears (no camera to draw from).
    void Clear(const ViewTarget& target, const Color& color);

    // Skipping renderers outside the view and the sun's frustum; on by default (turn it off
    // to compare pictures or measure the gain).
    void SetFrustumCulling(bool enabled) { frustumCulling_ = enabled; }
    // Drawing MeshBatch objects merged; on by default (turn it off to compare pictures).
    void SetBatching(bool enabled) { batching_ = enabled; }
    // The light Render uses instead of the scene's sun; null for the sun.
    void SetLightOverride(const Light* light) { lightOverride_ = light; }
    bool FrustumCulling() const { return frustumCulling_; }

    // Shadow-map size, draw distance and shadow redraw interval (multisampling is the
    // target's business). A new shadow-map size takes effect at the next Render.
    void SetQuality(const QualitySettings& settings);
    const QualitySettings& Quality() const { return quality_; }

private:
    struct DrawItem {
        const GpuMesh* mesh = nullptr;
        int submesh = 0;
        const GpuMesh* shadowMesh = nullptr;  // what the shadow pass draws (a far mesh, or mesh)
        int shadowSubmesh = 0;
        const Material* material = nullptr;
        std::uint64_t meshKey = 0;    // the shadow mesh's id and version
        const void* owner = nullptr;  // the renderer or batch drawn, to follow it from frame to frame
        glm::mat4 model{1.0f};
        float viewDepth = 0.0f;
        bool inView = true;
        bool castsShadow = false;
        bool moving = false;  // a caster that moved lately (drawn over the map of what stands still)
        bool outlined = false;
    };
    // A caster as last seen: where and what it was, and when it last changed (frame_ counts).
    struct CasterState {
        glm::mat4 model{1.0f};
        std::uint64_t meshKey = 0;
        std::uint64_t changed = 0;
        std::uint64_t seen = 0;
        bool everMoved = false;
    };
    void Collect(const World& world, const Camera& camera, const glm::mat4& view, const Frustum& viewFrustum,
                 const Frustum* lightFrustum, const OutlineSettings& outline, RenderStats& stats);
    // Marks the casters that moved lately and forgets those long unseen.
    void TrackCasters();
    // Draws the casters that stand still (moving false) or the moving ones into `map`,
    // clearing it first when asked.
    void ShadowPass(const ShadowMap& map, const glm::mat4& lightViewProj, bool moving, bool clear,
                    RenderStats& stats);
    void CopyShadowDepth(const ShadowMap& from, const ShadowMap& to);
    void DepthPrepass(const glm::mat4& viewProj, RenderStats& stats);
    void DrawSurfaces(bool transparent, RenderStats& stats);
    void OutlinePass(const glm::mat4& viewProj, const ViewTarget& target, const OutlineSettings& outline,
                     RenderStats& stats);
    // A fingerprint of what the shadow pass would draw of the still (or moving) casters.
    std::uint64_t ShadowSignature(const glm::mat4& lightViewProj, bool moving) const;
    bool EnsureShadowMap();
    void SetCulling(const DrawItem& item, bool doubleSided);
    void Submit(const GpuMesh& mesh, int submesh);
    void Submit(const DrawItem& item) { Submit(*item.mesh, item.submesh); }

    const GlApi& gl_;
    GpuCache& cache_;
    ShaderProgram litSoft_;  // soft shadow edges
    ShaderProgram litHard_;
    ShaderProgram* lit_ = &litSoft_;  // the one the quality asks for
    ShaderProgram shadow_;
    ShaderProgram depth_;
    ShaderProgram outline_;
    ShadowMap stillMap_;   // the casters that stand still
    ShadowMap shadowMap_;  // a copy of the still map with the moving casters over it
    Material defaultMaterial_;
    std::vector<DrawItem> items_;
    bool frustumCulling_ = true;
    bool batching_ = true;
    const Light* lightOverride_ = nullptr;
    MeshBatchCache batches_;
    std::unordered_set<const MeshRenderer*> batched_;  // drawn through a merged mesh this frame
    std::uint64_t frame_ = 0;
    QualitySettings quality_;
    bool shadowMapFailed_ = false;
    std::unordered_map<const void*, CasterState> casters_;
    // The shadow map as last drawn: its fingerprints, its view, and frames since.
    bool shadowValid_ = false;
    bool stillValid_ = false;
    bool composed_ = false;  // the lit pass reads shadowMap_ (there were moving casters), else stillMap_
    std::uint64_t stillSignature_ = 0;
    std::uint64_t movingSignature_ = 0;
    glm::mat4 shadowViewProj_{1.0f};
    int framesSinceShadow_ = 0;
};

}  // namespace engine
