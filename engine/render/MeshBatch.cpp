/*
 * Merges the opaque mesh renderers below a batch object into one mesh with a submesh per distinct
 * look, so many parts need few draws. Update gathers the parts and hashes everything that affects
 * the result; once that signature has held still long enough, Build groups and joins the geometry.
 * Shared then lets batches with identical geometry use one mesh while each keeps its own group
 * materials. Prune belongs after the frame's Update calls, since it drops the batches they did not
 * visit.
 */
#include "engine/render/MeshBatch.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Folds bytes into the running hash with the FNV-1a step, xor then multiply. The result depends on
// order, so the same values mixed in another sequence give another hash.
void Mix(std::uint64_t& hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
}

// Hashes the object's raw bytes, so it suits only types without padding. A pointer counts by its
// address, not by what it points to.
template <class T>
void MixValue(std::uint64_t& hash, const T& value) {
    Mix(hash, &value, sizeof(value));
}

// What the lit shader reads of a material, the tint apart.
struct Look {
    glm::vec3 emission{0.0f};
    float gloss = 0.0f;
    int shading = 0;
    int doubleSided = 0;
    // Compared by address and not owned; the group's material holds the shared pointer that keeps
    // the texture alive.
    const Texture* texture = nullptr;
    // Scale in xy, offset in zw.
    glm::vec4 uvTransform{1.0f, 1.0f, 0.0f, 0.0f};

    // Every field has to be listed here: one left out would let materials that differ in it fall
    // into the same group.
    auto Tie() const {
        return std::tie(emission.x, emission.y, emission.z, gloss, shading, doubleSided, texture,
                        uvTransform.x, uvTransform.y, uvTransform.z, uvTransform.w);
    }
    bool operator<(const Look& other) const { return Tie() < other.Tie(); }
};

Look LookOf(const Material& m) {
    Look look;
    look.emission = m.GetColorOr("_EmissionColor", Color(0, 0, 0, 0)).Rgb();
    // Clamping makes values beyond the range equal, so glossiness 1.5 and 1.0 can share a group.
    look.gloss = std::clamp(m.GetFloat("_Glossiness", 0.0f), 0.0f, 1.0f);
    look.shading = m.shading == Material::Shading::Unlit ? 1 : 0;
    look.doubleSided = m.doubleSided ? 1 : 0;
    look.texture = m.mainTexture.get();
    look.uvTransform = glm::vec4(m.textureScale, m.textureOffset);
    return look;
}

// Multiplies the two tints channel by channel, alpha included: red 0.5 and 0.8 give 0.4. Materials
// that reach the same product by different pairs can be merged.
glm::vec4 TintOf(const Material& m) {
    return m.MainColor().ToVec4() * m.GetColorOr("_DiffuseColor", Color()).ToVec4();
}

// Covers all that Build reads from a material except its name, so a change to any of it alters the
// signature and leads to a rebuild.
void MixMaterial(std::uint64_t& hash, const Material* m) {
    if (m == nullptr) {
        MixValue(hash, 0);
        return;
    }
    const Look look = LookOf(*m);
    MixValue(hash, look.emission);
    MixValue(hash, look.gloss);
    MixValue(hash, look.shading);
    MixValue(hash, look.doubleSided);
    MixValue(hash, look.texture);
    MixValue(hash, look.uvTransform);
    MixValue(hash, TintOf(*m));
    // Blend is not part of Look, but it decides whether the renderer may be merged at all.
    MixValue(hash, static_cast<int>(m->blend));
}

}  // namespace

// Blended surfaces depend on the order they are drawn in, which a merged mesh would fix once for
// all views.
bool MeshBatchCache::CanMerge(const Material& material) { return material.blend == Material::Blend::Opaque; }

// Returns null while the batch is off or still settling. The result points into the cached state,
// so a later Update or Prune can change or remove it. Frame numbers must not decrease, because the
// settling test subtracts them as unsigned values.
const MeshBatchCache::Merged* MeshBatchCache::Update(const MeshBatch& batch, std::uint64_t frame) {
    const SceneObject& root = batch.GetObject();
    State& state = states_[&batch];
    // Marked before the early return, so a batch that is switched off keeps its built mesh through
    // Prune and can use it again at once.
    state.seenFrame = frame;
    if (!batch.IsEnabled() || !root.IsActiveInHierarchy()) return nullptr;

    std::vector<Part> parts;
    std::uint64_t signature = 14695981039346656037ull;
    for (const MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>()) {
        const SceneObject& object = renderer->GetObject();
        if (!renderer->IsEnabled() || object.IsDestroyQueued() || renderer->GetMesh() == nullptr) continue;
        bool nested = false;  // an inner batch draws it
        // Stops short of the root, whose own MeshBatch would otherwise mark every part as nested.
        for (const SceneObject* o = &object; o != nullptr && o != &root && !nested; o = o->Parent()) {
            nested = o->GetComponent<MeshBatch>() != nullptr;
        }
        if (nested) continue;
        // The chain of local matrices up to the batch object: exact, wherever the batch stands.
        glm::mat4 local(1.0f);
        for (const SceneObject* o = &object; o != nullptr && o != &root; o = o->Parent()) {
            // Each parent is multiplied on the left: for a wheel under an axle the result is axle
            // * wheel. The root's own matrix is left out, so moving the whole batch does not
            // change the signature.
            local = o->GetTransform().LocalMatrix() * local;
        }
        Part part{renderer, local};
        const Mesh& mesh = *renderer->GetMesh();
        // Part order, identity and placement all count, so a part that moves within the batch
        // restarts the wait.
        MixValue(signature, renderer);
        MixValue(signature, mesh.Id());
        MixValue(signature, mesh.Version());
        MixValue(signature, part.local);
        if (const std::shared_ptr<Mesh>& far = renderer->FarMesh()) {
            MixValue(signature, far->Id());
            MixValue(signature, far->Version());
            MixValue(signature, renderer->FarDistance());
        }
        MixValue(signature, object.Layer());
        MixValue(signature, renderer->castShadows);
        // Overlay slots beyond the submeshes count too: adding or removing one rebuilds.
        for (int slot = 0; slot < std::max(mesh.SubmeshCount(), renderer->MaterialCount()); ++slot)
            MixMaterial(signature, renderer->GetSharedMaterial(slot).get());
        parts.push_back(part);
    }
    // A change restarts the settling clock: if the last one came on frame 100, the build happens
    // no earlier than frame 100 + kSettleFrames.
    if (signature != state.signature) {
        state.signature = signature;
        state.changedFrame = frame;
    }
    // Tested before the wait, so contents that return to the built state get their mesh back
    // without a delay or a rebuild.
    if (state.built && state.builtSignature == signature) return &state.merged;
    if (frame - state.changedFrame < static_cast<std::uint64_t>(kSettleFrames)) return nullptr;
    // Build appends to the groups and members it is given, so it must start from an empty result.
    state.merged = Merged{};
    Build(root, parts, state.merged);
    state.built = true;
    state.builtSignature = signature;
    return &state.merged;
}

// Collects triangles per group for the near and far meshes in one pass, checks that every member
// can be merged as a whole, then joins the groups. A group's number is also its submesh in both
// meshes, so the four lists must grow together.
void MeshBatchCache::Build(const SceneObject& root, const std::vector<Part>& parts, Merged& merged) {
    struct Key {
        Look look;
        std::array<float, 4> tint;
        // Shadow casting and layer apply to a whole group, so parts that differ in them cannot
        // share one even with equal looks.
        bool castShadows;
        int layer;
        bool operator<(const Key& other) const {
            return std::tie(look, tint, castShadows, layer) <
                   std::tie(other.look, other.tint, other.castShadows, other.layer);
        }
    };
    // The merged geometry depends only on the parts' meshes, places and grouping, not on the
    // groups' colours, so batches that agree on those (cars of one type) share it.
    std::uint64_t geometry = 14695981039346656037ull;
    // Groups in the order they first appear, so surfaces drawn over each other keep their order.
    std::map<Key, int> groupOf;
    // Per group: its triangles and its own vertices, laid end to end at the end so that each
    // group's draw reaches only its own stretch of the vertex buffer.
    std::vector<std::vector<std::uint32_t>> indices;
    std::vector<std::vector<Vertex>> vertices;
    // The far look: each part's far mesh where it has one (with the slot), else its own mesh.
    std::uint64_t farGeometry = geometry;
    std::vector<std::vector<std::uint32_t>> farIndices;
    std::vector<std::vector<Vertex>> farVertices;
    bool anyFar = false;
    float farDistance = 0.0f;
    // Appends a slot's triangles carried into the batch's space; each slot's vertices are copied for it.
    auto append = [](const Mesh& mesh, int slot, const glm::mat4& local, std::vector<Vertex>& into,
                     std::vector<std::uint32_t>& out) {
        const std::vector<Vertex>& source = mesh.Vertices();
        const std::vector<std::uint32_t>& slotIndices = mesh.Indices(slot);
        // The inverse transpose keeps normals perpendicular to their surface under uneven scaling.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(local)));
        // A negative determinant means the matrix mirrors, which reverses the winding; swapping
        // two corners, (0, 1, 2) to (0, 2, 1), makes the triangle face outward again.
        const bool mirrored = glm::determinant(glm::mat3(local)) < 0.0f;
        const auto base = static_cast<std::uint32_t>(into.size());
        std::map<std::uint32_t, std::uint32_t> remap;
        for (std::size_t i = 0; i + 2 < slotIndices.size(); i += 3) {
            std::uint32_t tri[3] = {slotIndices[i], slotIndices[i + 1], slotIndices[i + 2]};
            if (mirrored) std::swap(tri[1], tri[2]);
            for (std::uint32_t index : tri) {
                // The new number is computed before the insertion, so it is the next free place.
                // With base 10, source indices 7, 3, 7 become 10, 11, 10, and vertex 7 is copied
                // once.
                auto [found, fresh] = remap.emplace(index, base + static_cast<std::uint32_t>(remap.size()));
                if (fresh) {
                    Vertex v = source[index];
                    v.position = glm::vec3(local * glm::vec4(v.position, 1.0f));
                    v.normal = normalMatrix * v.normal;
                    into.push_back(v);
                }
                out.push_back(found->second);
            }
        }
    };
    for (const Part& part : parts) {
        const Mesh& mesh = *part.renderer->GetMesh();
        const Mesh* far = part.renderer->FarMesh().get();
        bool mergedAny = false;
        for (int slot = 0; slot < mesh.SubmeshCount(); ++slot) {
            std::shared_ptr<Material> material = part.renderer->GetSharedMaterial(slot);
            if (material == nullptr || !CanMerge(*material)) continue;  // drawn on its own
            const std::vector<std::uint32_t>& slotIndices = mesh.Indices(slot);
            if (slotIndices.empty()) continue;
            mergedAny = true;
            const glm::vec4 tint = TintOf(*material);
            Key key{LookOf(*material),
                    {tint.r, tint.g, tint.b, tint.a},
                    part.renderer->castShadows,
                    part.renderer->GetObject().Layer()};
            // An existing key keeps its number and the proposed one is ignored; a new key takes
            // the next number, equal to the count of groups so far.
            auto [it, added] = groupOf.emplace(key, static_cast<int>(indices.size()));
            MixValue(geometry, mesh.Id());
            MixValue(geometry, mesh.Version());
            MixValue(geometry, part.local);
            MixValue(geometry, slot);
            // Mixes the group's number and not its look, so a red and a blue batch with the same
            // parts reach the same geometry key.
            MixValue(geometry, it->second);
            if (added) {
                indices.emplace_back();
                farIndices.emplace_back();
                vertices.emplace_back();
                farVertices.emplace_back();
                // The combined tint goes into the main colour and "_DiffuseColor" stays unset, as
                // setting it too would apply that tint twice.
                auto look = std::make_shared<Material>(material->Name() + " (Batched)",
                                                       Color(tint.r, tint.g, tint.b, tint.a));
                look->SetColor("_EmissionColor", material->GetColorOr("_EmissionColor", Color(0, 0, 0, 0)));
                look->SetFloat("_Glossiness", material->GetFloat("_Glossiness", 0.0f));
                look->shading = material->shading;
                look->doubleSided = material->doubleSided;
                look->mainTexture = material->mainTexture;
                look->textureScale = material->textureScale;
                look->textureOffset = material->textureOffset;
                merged.groups.push_back(Group{it->second, look, key.castShadows, key.layer});
            }
            const auto group = static_cast<std::size_t>(it->second);
            append(mesh, slot, part.local, vertices[group], indices[group]);
            // A far mesh with fewer submeshes lacks the later slots; those fall back to the near
            // mesh so that nothing vanishes at a distance.
            const bool farSlot = far != nullptr && slot < far->SubmeshCount();
            const Mesh& farSource = farSlot ? *far : mesh;
            append(farSource, slot, part.local, farVertices[group], farIndices[group]);
            MixValue(farGeometry, farSource.Id());
            MixValue(farGeometry, farSource.Version());
            MixValue(farGeometry, part.local);
            MixValue(farGeometry, slot);
            MixValue(farGeometry, it->second);
            if (farSlot) {
                // The nearest distance wins: parts with 40 and 25 give 25. The first one is taken
                // as it is, because the initial 0 would win every comparison.
                farDistance = anyFar ? std::min(farDistance, part.renderer->FarDistance())
                                     : part.renderer->FarDistance();
                anyFar = true;
            }
        }
        if (mergedAny) merged.members.push_back(part.renderer);
    }
    // A renderer with any slot left out (see-through) or an overlay slot beyond its submeshes
    // is drawn on its own as a whole.
    std::vector<const MeshRenderer*> whole;
    for (const MeshRenderer* renderer : merged.members) {
        const Mesh& mesh = *renderer->GetMesh();
        bool all = renderer->MaterialCount() <= mesh.SubmeshCount();
        for (int slot = 0; slot < mesh.SubmeshCount() && all; ++slot) {
            std::shared_ptr<Material> material = renderer->GetSharedMaterial(slot);
            // An empty slot draws nothing, so its material cannot keep the renderer out.
            if (mesh.Indices(slot).empty()) continue;
            all = material != nullptr && CanMerge(*material);
        }
        if (all) whole.push_back(renderer);
    }
    if (whole.size() != merged.members.size()) {
        // Rebuild from the wholly mergeable renderers only.
        merged = Merged{};
        std::vector<Part> kept;
        for (const Part& part : parts) {
            if (std::find(whole.begin(), whole.end(), part.renderer) != whole.end()) kept.push_back(part);
        }
        // Recurses only once: every renderer kept is wholly mergeable, so the sizes agree on the
        // second pass. If none is kept, the result is a mesh without vertices.
        Build(root, kept, merged);
        return;
    }
    // The groups' vertices one after the other, their indices moved along.
    auto joined = [](std::vector<std::vector<Vertex>>& groups,
                     std::vector<std::vector<std::uint32_t>>& groupIndices) {
        std::vector<Vertex> all;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            // Groups of 100 and 40 vertices show the shift: the second group's indices 0 to 39
            // become 100 to 139.
            const auto base = static_cast<std::uint32_t>(all.size());
            for (std::uint32_t& index : groupIndices[g]) index += base;
            all.insert(all.end(), groups[g].begin(), groups[g].end());
        }
        return all;
    };
    std::vector<Vertex> all = joined(vertices, indices);
    merged.mesh = Shared(geometry, root.Name() + " (Batched)", std::move(all), std::move(indices));
    if (anyFar) {
        MixValue(farGeometry, 1);  // never the near geometry's key
        std::vector<Vertex> allFar = joined(farVertices, farIndices);
        merged.farMesh =
            Shared(farGeometry, root.Name() + " (Batched far)", std::move(allFar), std::move(farIndices));
        merged.farDistance = farDistance;
    }
}

// Looks the geometry up by hash and builds a mesh only when no living one has it. On a match the
// passed vertices and indices are discarded, and the mesh keeps the name from the batch that made
// it first.
std::shared_ptr<Mesh> MeshBatchCache::Shared(std::uint64_t geometry, const std::string& name,
                                             std::vector<Vertex> vertices,
                                             std::vector<std::vector<std::uint32_t>> indices) {
    auto [shared, fresh] = shared_.try_emplace(geometry);
    std::shared_ptr<Mesh> mesh = shared->second.lock();
    if (mesh == nullptr) {
        mesh = std::make_shared<Mesh>(name);
        mesh->Set(std::move(vertices), std::move(indices));
        // Stored as a weak pointer, so the cache itself does not keep the mesh alive; the merged
        // results that use it do.
        shared->second = mesh;
    }
    return mesh;
}

// Expects the frame number just given to Update: at frame 12, a state last seen at 11 goes. States
// are erased first because they hold the meshes, so a mesh whose last user has gone can leave
// shared_ in the same call.
void MeshBatchCache::Prune(std::uint64_t frame) {
    for (auto it = states_.begin(); it != states_.end();) {
        it = it->second.seenFrame < frame ? states_.erase(it) : std::next(it);
    }
    for (auto it = shared_.begin(); it != shared_.end();) {
        it = it->second.expired() ? shared_.erase(it) : std::next(it);
    }
}

}  // namespace engine
