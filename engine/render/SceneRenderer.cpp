/*
 * Draws one view of a world into a framebuffer: lit meshes with sun shadows, then see-through
 * surfaces, then the aim outline. Render first has Collect flatten the world into items_, which
 * the later steps read, and TrackCasters mark its casters as moving or still. The shadow depth
 * outlives the frame: ShadowSignature hashes what the maps should hold, and ShadowPass runs again
 * when that differs from what was last drawn. Programs are built in Initialize, which must succeed
 * before Render; a new quality takes effect at the next Render, where EnsureShadowMap remakes the
 * maps if their size changed.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/ShaderSources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Each program is built with these same locations, so the one vertex array a mesh owns fits
// whichever program is in use when Submit binds it.
const std::vector<std::pair<GLuint, const char*>> kMeshAttributes = {
    {0, "a_position"}, {1, "a_normal"}, {2, "a_color"}, {3, "a_uv"}, {4, "a_smoothNormal"}};

// FNV-1a over raw bytes.
void Mix(std::uint64_t& hash, const void* data, std::size_t size) {
    // Equal bytes are what counts, not equal values: 0.0 and -0.0 hash differently. A struct with
    // padding would bring in stray bytes, so callers pass matrices and plain integers.
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
}

// How far the nearest point of a local box carried by `model` may lie from `point`, at most.
float NearestDistance(const Bounds& bounds, const glm::mat4& model, const glm::vec3& point) {
    // Measures to a sphere around the box, so turning the object changes nothing. A 2x2x2 box
    // scaled by 3 has a radius of about 1.73 * 3 = 5.2, and with its center 20 away the result is
    // 14.8. Inside the sphere the result is negative, which the callers' "greater than" tests take
    // as near.
    glm::vec3 center = glm::vec3(model * glm::vec4(bounds.Center(), 1.0f));
    glm::vec3 half = bounds.Size() * 0.5f;
    float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                            glm::length(glm::vec3(model[2]))});
    return glm::distance(center, point) - glm::length(half) * scale;
}

}  // namespace

// Compiles and allocates nothing on the GPU by its own calls; Initialize asks for that. The
// default material is what Collect puts into slots that have none, and items point straight at it.
SceneRenderer::SceneRenderer(const GlApi& gl, GpuCache& cache)
    : gl_(gl),
      cache_(cache),
      litSoft_(gl),
      litHard_(gl),
      shadow_(gl),
      depth_(gl),
      outline_(gl),
      stillMap_(gl),
      shadowMap_(gl),
      defaultMaterial_("Default", Color::FromHex(0xB8B8B8)) {}

// The lit fragment source is built twice with a different define in front, so Render picks soft or
// hard shadows by choosing a program. The && chain stops at the first failure, leaving that step's
// error. A shadow map that cannot be made fails the whole start here, while later, in
// EnsureShadowMap, it only costs the shadows.
bool SceneRenderer::Initialize(std::string* error) {
    const std::string soft = std::string("#define SOFT_SHADOWS 1\n") + ShaderSources::kLitFragment;
    const std::string hard = std::string("#define SOFT_SHADOWS 0\n") + ShaderSources::kLitFragment;
    return litSoft_.Build("lit", ShaderSources::kLitVertex, soft, kMeshAttributes, error) &&
           litHard_.Build("lit (hard shadows)", ShaderSources::kLitVertex, hard, kMeshAttributes, error) &&
           shadow_.Build("shadow", ShaderSources::kShadowVertex, ShaderSources::kShadowFragment,
                         kMeshAttributes, error) &&
           depth_.Build("depth", ShaderSources::kDepthVertex, ShaderSources::kShadowFragment, kMeshAttributes,
                        error) &&
           outline_.Build("outline", ShaderSources::kOutlineVertex, ShaderSources::kOutlineFragment,
                          kMeshAttributes, error) &&
           stillMap_.Create(quality_.shadowMapSize, error) &&
           shadowMap_.Create(quality_.shadowMapSize, error);
}

// Makes no GL calls. A size that failed is not tried again until a different one is asked for, so
// the failure flag is cleared on a change of size alone. An interval of 1 lets the map be redrawn
// in any frame where its content changed.
void SceneRenderer::SetQuality(const QualitySettings& settings) {
    if (settings.shadowMapSize != quality_.shadowMapSize) shadowMapFailed_ = false;
    quality_ = settings;
    quality_.shadowInterval = std::max(quality_.shadowInterval, 1);
}

// Tells whether both maps have the size asked for, remaking them if not. After a failure it
// answers false without trying or logging again, so a size that cannot be had gives one log line,
// not one per frame.
bool SceneRenderer::EnsureShadowMap() {
    if (shadowMap_.FittedSize() == quality_.shadowMapSize && shadowMap_.Texture() != 0 &&
        stillMap_.FittedSize() == quality_.shadowMapSize && stillMap_.Texture() != 0)
        return true;
    if (shadowMapFailed_) return false;
    std::string error;
    // Remade maps hold none of the old depth. Clearing both flags before Create makes the next
    // shadowed Render draw the still casters afresh, whatever the shadow interval says.
    shadowValid_ = false;
    stillValid_ = false;
    if (!stillMap_.Create(quality_.shadowMapSize, &error) ||
        !shadowMap_.Create(quality_.shadowMapSize, &error)) {
        Log::Write("Render", "no shadows: a " + std::to_string(quality_.shadowMapSize) +
                                 "-texel shadow map cannot be made: " + error);
        shadowMapFailed_ = true;
        return false;
    }
    return true;
}

// Hashes the light's view and the casters of one group, in the order of items_. It must run before
// Render sorts items_ by depth, or a moving camera could reorder the casters and force redraws of
// an unchanged map. With no casters it is still the hash of the view.
std::uint64_t SceneRenderer::ShadowSignature(const glm::mat4& lightViewProj, bool moving) const {
    std::uint64_t hash = 14695981039346656037ull;
    Mix(hash, &lightViewProj, sizeof(lightViewProj));
    for (const DrawItem& item : items_) {
        // A caster that settles leaves the moving hash and enters the still one, so both change
        // and the still map is drawn once more to take it in.
        if (!item.castsShadow || item.moving != moving) continue;
        Mix(hash, &item.meshKey, sizeof(item.meshKey));
        Mix(hash, &item.shadowSubmesh, sizeof(item.shadowSubmesh));
        Mix(hash, &item.model, sizeof(item.model));
    }
    return hash;
}

// glClear obeys the write masks, so depth, stencil and color writes are switched on first; a mask
// left off by earlier drawing would keep old pixels. OutlinePass relies on the stencil being 0
// after this.
void SceneRenderer::Clear(const ViewTarget& target, const Color& color) {
    gl_.BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    gl_.Viewport(0, 0, target.width, target.height);
    gl_.DepthMask(GL_TRUE);
    gl_.StencilMask(0xFF);
    gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (target.transparentBackground) {
        gl_.ClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    } else {
        gl_.ClearColor(color.r, color.g, color.b, 1.0f);
    }
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Fills items_ with one entry per submesh and material to draw. Batches go first, because batched_
// must name the renderers they already cover before the second loop meets those. An item out of
// view is kept when it casts into the shadow map; a null lightFrustum means no shadows this frame,
// so nothing casts.
void SceneRenderer::Collect(const World& world, const Camera& camera, const glm::mat4& view,
                            const Frustum& viewFrustum, const Frustum* lightFrustum,
                            const OutlineSettings& outline, RenderStats& stats) {
    items_.clear();
    const SceneObject* outlined = outline.target.Get();
    const glm::vec3 eye = camera.GetTransform().Position();
    const float drawDistance = quality_.drawDistance;
    // Counts the calls of this method, not time. It is the stamp that the batch cache and the
    // caster records are compared by.
    ++frame_;
    batched_.clear();
    if (batching_) {
        for (MeshBatch* batch : world.FindObjectsOfType<MeshBatch>()) {
            const SceneObject& root = batch->GetObject();
            // Outlining an object inside, at or above a batch's root leaves that batch out for the
            // frame. Its members then never reach batched_ through it, so the loop over objects
            // draws them one by one.
            if (outlined != nullptr &&
                (&root == outlined || root.IsChildOf(*outlined) || outlined->IsChildOf(root)))
                continue;  // the outline pass needs the parts
            const MeshBatchCache::Merged* merged = batches_.Update(*batch, frame_);
            if (merged == nullptr || merged->mesh == nullptr) continue;
            // Entered before the culling tests on purpose: when the merged mesh is culled below,
            // its members must not come back as single renderers.
            batched_.insert(merged->members.begin(), merged->members.end());
            ++stats.batchesMerged;
            DrawItem item;
            item.model = root.GetTransform().LocalToWorldMatrix();
            const Bounds& bounds = merged->mesh->GetBounds();
            item.inView = viewFrustum.Intersects(bounds, item.model);
            // Too far means gone altogether: the batch is dropped before the shadow test, so it
            // casts nothing either. A draw distance of 0 or less sets no limit.
            if (drawDistance > 0.0f && NearestDistance(bounds, item.model, eye) > drawDistance) {
                ++stats.renderersCulledByDistance;
                continue;
            }
            const bool castsIntoMap = lightFrustum != nullptr && lightFrustum->Intersects(bounds, item.model);
            if (!item.inView) ++stats.renderersCulledByFrustum;
            if (!item.inView && !castsIntoMap) continue;
            const GpuMesh* mesh = cache_.Get(merged->mesh);
            if (mesh == nullptr) continue;
            // As for a renderer's far mesh: it casts at any distance and is seen beyond its distance.
            const GpuMesh* farMesh =
                quality_.farMeshes && merged->farMesh != nullptr ? cache_.Get(merged->farMesh) : nullptr;
            const Mesh& shadowSource = farMesh != nullptr ? *merged->farMesh : *merged->mesh;
            item.shadowMesh = farMesh != nullptr ? farMesh : mesh;
            if (farMesh != nullptr && NearestDistance(bounds, item.model, eye) > merged->farDistance) {
                mesh = farMesh;
                if (item.inView) ++stats.farMeshesDrawn;
            }
            if (item.inView) ++stats.renderersDrawn;
            item.mesh = mesh;
            // Built from the mesh that casts, not the one seen, so crossing the far distance
            // leaves the shadow signature alone. The multiplication binds before the xor; the same
            // Id with another Version gives another key and so a redraw.
            item.meshKey = shadowSource.Id() * 0x9E3779B97F4A7C15ull ^ shadowSource.Version();
            item.owner = batch;
            // The camera looks down -Z in view space, so the sign is turned: a center at view z -5
            // gets depth 5, and larger means farther away.
            item.viewDepth = -(view * item.model * glm::vec4(bounds.Center(), 1.0f)).z;
            // One item is reused and copied into the list per group, with just the group's fields
            // rewritten. The same submesh index serves the near and the far mesh, so both must
            // list their groups in the same order.
            for (const MeshBatchCache::Group& group : merged->groups) {
                if (!camera.SeesLayer(group.layer)) continue;
                item.submesh = group.submesh;
                item.shadowSubmesh = group.submesh;
                item.material = group.material.get();
                item.castsShadow = castsIntoMap && group.castShadows;
                items_.push_back(item);
            }
        }
        batches_.Prune(frame_);
    }
    world.ForEachObject([&](SceneObject& object) {
        if (!object.IsActiveInHierarchy() || object.IsDestroyQueued()) return;
        for (MeshRenderer* renderer : object.GetComponents<MeshRenderer>()) {
            if (!renderer->IsEnabled() || batched_.count(renderer) != 0) continue;
            if (!camera.SeesLayer(object.Layer())) {
                ++stats.renderersCulledByLayer;
                continue;
            }
            const std::shared_ptr<Mesh>& source = renderer->GetMesh();
            if (source == nullptr) continue;
            DrawItem item;
            item.model = object.GetTransform().LocalToWorldMatrix();
            const Bounds& bounds = source->GetBounds();
            item.inView = viewFrustum.Intersects(bounds, item.model);
            if (drawDistance > 0.0f && NearestDistance(bounds, item.model, eye) > drawDistance) {
                ++stats.renderersCulledByDistance;
                continue;
            }
            bool castsIntoMap = false;
            if (lightFrustum != nullptr && renderer->castShadows) {
                castsIntoMap = lightFrustum->Intersects(bounds, item.model);
                if (!castsIntoMap) ++stats.shadowCastersCulled;
            }
            // Children count too, so outlining a parent outlines everything drawn below it.
            item.outlined = outlined != nullptr && (&object == outlined || object.IsChildOf(*outlined));
            if (!item.inView) ++stats.renderersCulledByFrustum;
            // An outlined item stays even when out of view, and OutlinePass does not look at
            // inView. The distance test above still removes it.
            if (!item.inView && !castsIntoMap && !item.outlined) continue;
            const GpuMesh* mesh = cache_.Get(source);
            if (mesh == nullptr) continue;
            // A far mesh casts the shadow wherever the camera is, and is seen beyond its distance.
            const std::shared_ptr<Mesh>& farSource = renderer->FarMesh();
            const GpuMesh* farMesh =
                quality_.farMeshes && farSource != nullptr ? cache_.Get(farSource) : nullptr;
            const Mesh& shadowSource = farMesh != nullptr ? *farSource : *source;
            item.shadowMesh = farMesh != nullptr ? farMesh : mesh;
            if (farMesh != nullptr && NearestDistance(bounds, item.model, eye) > renderer->FarDistance()) {
                mesh = farMesh;
                if (item.inView) ++stats.farMeshesDrawn;
            }
            if (item.inView) ++stats.renderersDrawn;
            item.mesh = mesh;
            item.meshKey = shadowSource.Id() * 0x9E3779B97F4A7C15ull ^ shadowSource.Version();
            item.owner = renderer;
            item.viewDepth = -(view * item.model * glm::vec4(bounds.Center(), 1.0f)).z;
            // Materials beyond the submeshes draw the last submesh again, over it.
            const int submeshes = static_cast<int>(mesh->submeshes.size());
            const int shadowSubmeshes = static_cast<int>(item.shadowMesh->submeshes.size());
            const int slots = std::max(submeshes, renderer->MaterialCount());
            // With 2 submeshes and 3 materials the slots 0, 1, 2 draw submeshes 0, 1, 1. With 2
            // submeshes and 1 material there are still 2 slots, and a slot that yields no material
            // gets the default one.
            for (int slot = 0; submeshes > 0 && slot < slots; ++slot) {
                const int submesh = std::min(slot, submeshes - 1);
                if (mesh->submeshes[static_cast<std::size_t>(submesh)].count == 0) continue;
                // The item keeps a bare pointer while this shared_ptr ends with the loop turn, so
                // the material must stay owned elsewhere until the last DrawSurfaces of the frame.
                std::shared_ptr<Material> material = renderer->GetSharedMaterial(slot);
                item.submesh = submesh;
                // A far mesh may have fewer submeshes than the near one: slot 3 with 2 shadow
                // submeshes casts submesh 1. The inner max keeps an empty mesh from giving -1.
                item.shadowSubmesh = std::min(slot, std::max(shadowSubmeshes - 1, 0));
                item.material = material != nullptr ? material.get() : &defaultMaterial_;
                item.castsShadow = castsIntoMap && item.material->blend == Material::Blend::Opaque;
                items_.push_back(item);
            }
        }
    });
}

// Splits the casters into moving and still, so a frame where one thing moves need not redraw all
// the rest. It compares each owner's matrix and mesh key with those last recorded, and must run
// before ShadowSignature and ShadowPass, which filter by the flag set here.
void SceneRenderer::TrackCasters() {
    for (DrawItem& item : items_) {
        if (!item.castsShadow) continue;
        auto [it, added] = casters_.try_emplace(item.owner);
        CasterState& state = it->second;
        // One owner gives an item per submesh: the first of them this frame compares.
        if (added) {
            // Something new (placed, or drawn part by part since one of its parts changed)
            // waits among the moving casters until it proves to stand still.
            state.model = item.model;
            state.meshKey = item.meshKey;
            state.changed = frame_;
            state.everMoved = true;
        } else if (state.seen != frame_ && (state.meshKey != item.meshKey || state.model != item.model)) {
            state.model = item.model;
            state.meshKey = item.meshKey;
            state.changed = frame_;
            state.everMoved = true;
        }
        state.seen = frame_;
        // A caster that changed in frame 100 counts as moving up to frame 100 + kSettleFrames - 1
        // and as still from the next one. The wait keeps something that stops and starts from
        // redrawing the still map at each pause.
        item.moving = state.everMoved && frame_ - state.changed < kSettleFrames;
    }
    // Renderers that went away (or left the sun's view long ago) are forgotten now and then.
    constexpr std::uint64_t kForgetFrames = 600;
    // An owner last seen in frame 500 survives the sweep at 600 (100 frames old) and goes at 1200
    // (700 frames old). The key may belong to a destroyed renderer by then, so it is used for
    // lookup and never dereferenced.
    if (frame_ % kForgetFrames == 0) {
        for (auto it = casters_.begin(); it != casters_.end();) {
            it = frame_ - it->second.seen > kForgetFrames ? casters_.erase(it) : std::next(it);
        }
    }
}

void SceneRenderer::SetCulling(const DrawItem& item, bool doubleSided) {
    if (doubleSided) {
        gl_.Disable(GL_CULL_FACE);
        return;
    }
    gl_.Enable(GL_CULL_FACE);
    gl_.CullFace(GL_BACK);
    // The view matrix mirrors Z (our +Z forward to GL's -Z), which turns outward-facing
    // triangles clockwise on screen; a mirroring model matrix turns them back.
    bool mirrored = glm::determinant(glm::mat3(item.model)) < 0.0f;
    // A scale of (-1, 1, 1) has determinant -1 and needs GL_CCW; (-1, -1, 1) mirrors twice, has
    // determinant 1 and stays GL_CW.
    gl_.FrontFace(mirrored ? GL_CCW : GL_CW);
}

// A submesh index outside the mesh draws nothing. The range's offset counts indices while GL wants
// bytes: offset 300 becomes byte 1200. The vertex array stays bound until the next Submit or the
// end of Render.
void SceneRenderer::Submit(const GpuMesh& mesh, int submesh) {
    if (submesh < 0 || static_cast<std::size_t>(submesh) >= mesh.submeshes.size()) return;
    const GpuMesh::Range& range = mesh.submeshes[static_cast<std::size_t>(submesh)];
    gl_.BindVertexArray(mesh.vertexArray);
    gl_.DrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(range.offset * sizeof(std::uint32_t)));
}

// GL accepts a depth blit with GL_NEAREST filtering only. The framebuffer bindings are left
// changed; ShadowPass binds its map again right afterwards.
void SceneRenderer::CopyShadowDepth(const ShadowMap& from, const ShadowMap& to) {
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, from.Framebuffer());
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, to.Framebuffer());
    gl_.BlitFramebuffer(0, 0, from.Size(), from.Size(), 0, 0, to.Size(), to.Size(), GL_DEPTH_BUFFER_BIT,
                        GL_NEAREST);
}

// Draws one group of casters into a map. With clear off, the depth already there stays, and
// GL_LESS keeps whichever surface is nearer to the light; that is how moving casters are laid over
// the copied still ones.
void SceneRenderer::ShadowPass(const ShadowMap& map, const glm::mat4& lightViewProj, bool moving, bool clear,
                               RenderStats& stats) {
    gl_.BindFramebuffer(GL_FRAMEBUFFER, map.Framebuffer());
    gl_.Viewport(0, 0, map.Size(), map.Size());
    gl_.DepthMask(GL_TRUE);
    if (clear) gl_.Clear(GL_DEPTH_BUFFER_BIT);
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LESS);
    gl_.Disable(GL_CULL_FACE);
    gl_.Enable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light so that a lit surface does not shadow itself. A
    // face whose depth changes by 0.002 per texel moves by 1.5 * 0.002 = 0.003, plus three of the
    // smallest depth steps.
    gl_.PolygonOffset(1.5f, 3.0f);
    shadow_.Use();
    shadow_.Set("u_lightViewProj", lightViewProj);
    for (const DrawItem& item : items_) {
        if (!item.castsShadow || item.moving != moving) continue;
        shadow_.Set("u_model", item.model);
        Submit(*item.shadowMesh, item.shadowSubmesh);
        ++stats.shadowCasters;
        if (moving) ++stats.movingShadowCasters;
        ++stats.drawCalls;
    }
    gl_.Disable(GL_POLYGON_OFFSET_FILL);
}

// Lays down the nearest opaque depth without color, so the costlier lit shader is skipped for
// hidden pixels. The visible surface then meets its own depth again, which passes because Render
// sets GL_LEQUAL. See-through items stay out, or they would hide what lies behind them.
void SceneRenderer::DepthPrepass(const glm::mat4& viewProj, RenderStats& stats) {
    depth_.Use();
    depth_.Set("u_viewProj", viewProj);
    gl_.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    gl_.DepthMask(GL_TRUE);
    for (const DrawItem& item : items_) {
        if (!item.inView || item.material->blend != Material::Blend::Opaque) continue;
        SetCulling(item, item.material->doubleSided);
        depth_.Set("u_model", item.model);
        Submit(item);
        ++stats.drawCalls;
    }
    gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void SceneRenderer::DrawSurfaces(bool transparent, RenderStats& stats) {
    for (const DrawItem& item : items_) {
        if (!item.inView) continue;
        const Material& m = *item.material;
        if ((m.blend == Material::Blend::Transparent) != transparent) continue;
        SetCulling(item, m.doubleSided);
        lit_->Set("u_model", item.model);
        // The inverse transpose keeps normals upright to their surface under uneven scale: with a
        // scale of (2, 1, 1) the normal (1, 1, 0) turns into (0.5, 1, 0), where the plain matrix
        // would give (2, 1, 0).
        lit_->Set("u_normalMatrix", glm::mat3(glm::transpose(glm::inverse(item.model))));
        lit_->Set("u_color", (m.MainColor().ToVec4() * m.GetColorOr("_DiffuseColor", Color()).ToVec4()));
        lit_->Set("u_emission", m.GetColorOr("_EmissionColor", Color(0, 0, 0, 0)).Rgb());
        lit_->Set("u_gloss", std::clamp(m.GetFloat("_Glossiness", 0.0f), 0.0f, 1.0f));
        lit_->Set("u_unlit", m.shading == Material::Shading::Unlit ? 1 : 0);
        lit_->Set("u_opaque", transparent ? 0 : 1);
        lit_->Set("u_uvTransform", glm::vec4(m.textureScale, m.textureOffset));
        // Render leaves unit 1 active with the shadow map on it. Without going back to unit 0, the
        // material's texture would replace the shadow map.
        gl_.ActiveTexture(GL_TEXTURE0);
        gl_.BindTexture(GL_TEXTURE_2D, cache_.Get(m.mainTexture));
        Submit(item);
        ++stats.drawCalls;
    }
}

void SceneRenderer::OutlinePass(const glm::mat4& viewProj, const ViewTarget& target,
                                const OutlineSettings& outline, RenderStats& stats) {
    if (std::none_of(items_.begin(), items_.end(), [](const DrawItem& i) { return i.outlined; })) return;
    outline_.Use();
    outline_.Set("u_viewProj", viewProj);
    outline_.Set("u_viewport",
                 glm::vec2(static_cast<float>(target.width), static_cast<float>(target.height)));
    gl_.Disable(GL_CULL_FACE);
    // With no depth test the outline shows through whatever stands in front of the object. The
    // stencil alone decides which pixels it gets.
    gl_.Disable(GL_DEPTH_TEST);
    gl_.DepthMask(GL_FALSE);
    gl_.Enable(GL_STENCIL_TEST);
    gl_.StencilMask(0xFF);
    // First the object's own silhouette into the stencil, then the widened hull outside it.
    gl_.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    gl_.StencilFunc(GL_ALWAYS, 1, 0xFF);
    // With depth testing off, a fragment that passes the stencil test takes the third action, so
    // every covered pixel becomes 1 over the 0 left by Clear.
    gl_.StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    outline_.Set("u_width", 0.0f);
    for (const DrawItem& item : items_) {
        if (!item.outlined) continue;
        outline_.Set("u_model", item.model);
        Submit(item);
        ++stats.drawCalls;
    }
    gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The hull is drawn where the stencil is not 1, leaving the object's own pixels uncovered.
    // GL_KEEP holds the silhouette fixed while several items draw against it.
    gl_.StencilFunc(GL_NOTEQUAL, 1, 0xFF);
    gl_.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    gl_.Enable(GL_BLEND);
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    outline_.Set("u_width", std::max(outline.widthPixels, 0.0f));
    outline_.Set("u_color", outline.color.ToVec4());
    for (const DrawItem& item : items_) {
        if (!item.outlined) continue;
        outline_.Set("u_model", item.model);
        Submit(item);
        ++stats.drawCalls;
        ++stats.outlinedDraws;
    }
    gl_.Disable(GL_STENCIL_TEST);
    gl_.Disable(GL_BLEND);
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthMask(GL_TRUE);
}

// Order matters throughout: the light's view is fixed before Collect culls against it, the shadow
// maps are finished before Clear binds the target, and opaque surfaces are drawn before the
// see-through ones blend over them.
void SceneRenderer::Render(const World& world, const Camera& camera, const ViewTarget& target,
                           const OutlineSettings& outline, RenderStats& stats) {
    float aspect = static_cast<float>(target.width) / static_cast<float>(std::max(target.height, 1));
    glm::mat4 view = camera.ViewMatrix();
    glm::mat4 viewProj = camera.ProjectionMatrix(aspect) * view;

    const Light* sun = lightOverride_ != nullptr ? lightOverride_ : Light::FindSun(world);
    const RenderEnvironment* found = RenderEnvironment::Find(world);
    const RenderEnvironment fallback;
    const RenderEnvironment& environment = found != nullptr ? *found : fallback;

    glm::mat4 lightViewProj(1.0f);
    // EnsureShadowMap comes last in the chain, so maps are not remade for a scene whose sun casts
    // no shadow.
    bool shadows = sun != nullptr && sun->castShadows && sun->shadowStrength > 0.0f && EnsureShadowMap();
    if (shadows) {
        glm::vec3 cameraPosition = camera.GetTransform().Position();
        // For a shadow distance of 50 the focus lies 25 units ahead of the camera, and Fit is
        // given 30, a little more than the 25 from the focus back to the camera.
        glm::vec3 focus = cameraPosition + camera.GetTransform().Forward() * (sun->shadowDistance * 0.5f);
        lightViewProj = shadowMap_.Fit(sun->Direction(), focus, sun->shadowDistance * 0.6f);
    }
    // The shadow map holds only what lies inside the sun's clip volume, so a caster outside it
    // darkens nothing and can be skipped like anything outside the view.
    const Frustum viewFrustum = frustumCulling_ ? Frustum::FromViewProjection(viewProj) : Frustum();
    const Frustum lightFrustum = frustumCulling_ ? Frustum::FromViewProjection(lightViewProj) : Frustum();
    Collect(world, camera, view, viewFrustum, shadows ? &lightFrustum : nullptr, outline, stats);
    TrackCasters();
    if (shadows) {
        // Redraw the map only when what it holds changed (and, with an interval, not more
        // often than that); a reused map keeps the view it was drawn with. The still casters
        // are drawn again only when they (or the view) changed; the moving ones each time.
        const std::uint64_t still = ShadowSignature(lightViewProj, false);
        const std::uint64_t moving = ShadowSignature(lightViewProj, true);
        const bool anyMoving = std::any_of(items_.begin(), items_.end(),
                                           [](const DrawItem& i) { return i.castsShadow && i.moving; });
        ++framesSinceShadow_;
        const bool stillChanged = !stillValid_ || still != stillSignature_;
        const bool changed =
            !shadowValid_ || stillChanged || moving != movingSignature_ || anyMoving != composed_;
        // With an interval of 3 and a redraw in frame 10, a change in frame 11 waits until frame
        // 13. After a longer quiet spell the count is already high enough and the change shows at
        // once.
        if (changed && (!shadowValid_ || framesSinceShadow_ >= quality_.shadowInterval)) {
            if (stillChanged) {
                ShadowPass(stillMap_, lightViewProj, false, true, stats);
                stillValid_ = true;
                stillSignature_ = still;
                stats.stillShadowsRedrawn = true;
            }
            // With nothing moving, the still map is sampled directly and the copy is saved.
            // Otherwise the copy keeps the still map free of moving casters, so it can serve again
            // next time.
            if (anyMoving) {
                CopyShadowDepth(stillMap_, shadowMap_);
                ShadowPass(shadowMap_, lightViewProj, true, false, stats);
            }
            composed_ = anyMoving;
            shadowValid_ = true;
            movingSignature_ = moving;
            shadowViewProj_ = lightViewProj;
            framesSinceShadow_ = 0;
            stats.shadowMapRedrawn = true;
        }
        lightViewProj = shadowViewProj_;
    }

    // The shadow passes may have left another framebuffer and viewport set; Clear sets the
    // target's again, so it has to follow them.
    Clear(target, camera.backgroundColor);
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LEQUAL);
    gl_.Disable(GL_BLEND);
    gl_.Disable(GL_STENCIL_TEST);
    if (quality_.depthPrepass) DepthPrepass(viewProj, stats);

    lit_ = quality_.softShadows ? &litSoft_ : &litHard_;
    lit_->Use();
    lit_->Set("u_viewProj", viewProj);
    lit_->Set("u_lightViewProj", lightViewProj);
    lit_->Set("u_cameraPos", camera.GetTransform().Position());
    lit_->Set("u_texture", 0);
    lit_->Set("u_shadowMap", 1);
    lit_->Set("u_shadows", shadows ? 1 : 0);
    lit_->Set("u_shadowStrength", sun != nullptr ? std::clamp(sun->shadowStrength, 0.0f, 1.0f) : 0.0f);
    lit_->Set("u_shadowTexel", glm::vec2(1.0f / static_cast<float>(shadowMap_.Size())));
    // The shader gets the direction towards the light, hence the minus. Without a sun it points
    // up, but the light color below is then zero and adds nothing.
    lit_->Set("u_lightDir", sun != nullptr ? -sun->Direction() : glm::vec3(0, 1, 0));
    lit_->Set("u_lightColor", sun != nullptr && sun->IsActiveAndEnabled() ? sun->color.Rgb() * sun->intensity
                                                                          : glm::vec3(0.0f));
    lit_->Set("u_ambientSky", environment.ambientSky.Rgb() * environment.ambientIntensity);
    lit_->Set("u_ambientGround", environment.ambientGround.Rgb() * environment.ambientIntensity);
    lit_->Set("u_fog", glm::vec4(environment.fogStart, environment.fogEnd,
                                 environment.fogEnabled ? 1.0f : 0.0f, 0.0f));
    lit_->Set("u_fogColor", environment.fogColor.Rgb());
    gl_.ActiveTexture(GL_TEXTURE1);
    // composed_ changes only when the maps are redrawn, so it still names the right map in frames
    // that reuse one.
    gl_.BindTexture(GL_TEXTURE_2D, composed_ ? shadowMap_.Texture() : stillMap_.Texture());

    gl_.DepthMask(GL_TRUE);
    DrawSurfaces(false, stats);

    // See-through surfaces far to near, without writing depth.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.viewDepth > b.viewDepth; });
    gl_.Enable(GL_BLEND);
    // Alpha has its own factors so that transparent captures keep the right coverage: a surface of
    // alpha 0.5 over an empty pixel leaves 0.5 * 1 + 0 = 0.5, where GL_SRC_ALPHA would leave 0.25.
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.DepthMask(GL_FALSE);
    // The items of one renderer share one viewDepth and the sort is stable, so materials stacked
    // on the last submesh are still laid on in slot order.
    DrawSurfaces(true, stats);
    gl_.DepthMask(GL_TRUE);
    gl_.Disable(GL_BLEND);

    OutlinePass(viewProj, target, outline, stats);
    // Unbinding keeps later index buffer binds from being recorded in the last mesh's vertex
    // array.
    gl_.BindVertexArray(0);
    gl_.Disable(GL_CULL_FACE);
}

}  // namespace engine
