/*
 * Lays a tinted fill over an object's first renderer for a while and takes it off again.
 * ShowHighlight adds the material, swaps in an extended mesh where needed and starts the fade and
 * the hide timer. HideHighlight undoes each of these from the members that ShowHighlight filled,
 * and also runs on destruction, so a renderer that outlives this component does not keep the fill.
 */
#include "Other/ObjectHighlightController.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "General/ReferenceManager.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"

namespace {

constexpr const char* kLabel = "ObjectHighlightController";

// `mesh` with submeshes up to `slot`, where `slot` holds every triangle of the mesh.
std::shared_ptr<engine::Mesh> WithFillSubmesh(const engine::Mesh& mesh, int slot) {
    // The index lists are copied unchanged because the copy keeps the same vertices. With one
    // submesh and slot 3, submesh 0 stays as it was, 1 and 2 are empty, and 3 holds all the
    // triangles. The slot must not be below the submesh count, or the resize would cut submeshes
    // off.
    std::vector<std::vector<std::uint32_t>> submeshes;
    std::vector<std::uint32_t> all;
    for (int i = 0; i < mesh.SubmeshCount(); ++i) {
        const std::vector<std::uint32_t>& indices = mesh.Indices(i);
        submeshes.push_back(indices);
        all.insert(all.end(), indices.begin(), indices.end());
    }
    submeshes.resize(static_cast<std::size_t>(slot) + 1);
    submeshes[static_cast<std::size_t>(slot)] = std::move(all);
    auto copy = std::make_shared<engine::Mesh>(mesh.Name() + " (Highlight)");
    copy->Set(mesh.Vertices(), std::move(submeshes));
    return copy;
}

}  // namespace

void ObjectHighlightController::Start() {
    if (_autoStartHighlight) ShowHighlight();
}

void ObjectHighlightController::OnDestroy() { HideHighlight(); }

engine::MeshRenderer* ObjectHighlightController::HighlightedRenderer() const { return _renderer.Get(); }

void ObjectHighlightController::ShowHighlight() {
    if (_isHighlightActive) return;
    auto* renderer = GetObject().GetComponentInChildren<engine::MeshRenderer>();
    if (renderer == nullptr) return;
    const ReferenceManager* refs = ReferenceManager::Instance();
    if (refs == nullptr || !refs->mat_colorFill) {
        engine::Log::Write(kLabel,
                           std::string(GetObject().Name()) + " > no colour-fill material; no highlight");
        return;
    }
    // The tint goes on a copy, so other users of the shared colour-fill material keep their
    // colour.
    _highlightMaterialInstance = refs->mat_colorFill->Instantiate();
    _highlightMaterialInstance->SetColor(kColorProperty, _highlightColor);
    _highlightMaterialIndex = renderer->MaterialCount();
    renderer->SetSharedMaterial(_highlightMaterialInstance, _highlightMaterialIndex);
    _renderer = renderer;
    // With two materials the fill gets index 2: a mesh of two submeshes needs a copy with a third,
    // while a mesh of three already has a submesh there and is left as it is.
    if (const std::shared_ptr<engine::Mesh>& mesh = renderer->GetMesh();
        mesh && mesh->SubmeshCount() <= _highlightMaterialIndex) {
        _ownMesh = mesh;
        _drawnMesh = WithFillSubmesh(*mesh, _highlightMaterialIndex);
        renderer->SetMesh(_drawnMesh);
    }
    engine::TweenManager& tweens = engine::Tweens(GetWorldRef());
    if (_animateHighlightAlpha) {
        // The tween's callbacks share ownership of the material, so it stays alive for them
        // whatever happens to the member.
        std::shared_ptr<engine::Material> fill = _highlightMaterialInstance;
        _fade =
            tweens
                .To([fill] { return fill->GetColorOr(kColorProperty, engine::Color()).a; },
                    [fill](float alpha) {
                        fill->SetColor(kColorProperty,
                                       fill->GetColorOr(kColorProperty, engine::Color()).WithAlpha(alpha));
                    },
                    0.0f, _alphaAnimationSpeed)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetOwner(&GetObject());
    }
    // Set only once the fill is in place, so a call that returned early above can simply be tried
    // again.
    _isHighlightActive = true;
    if (_autoStopHighlight) {
        engine::Ref<ObjectHighlightController> self(this);
        _autoHide = tweens.DelayedCall(
            _highlightDurationSeconds,
            [self] {
                if (ObjectHighlightController* highlight = self.Get()) highlight->HideHighlight();
            },
            engine::TimeMode::Game, &GetObject(), "HideHighlight");
    }
}

void ObjectHighlightController::HideHighlight() {
    if (!_isHighlightActive) return;
    // A timer left running would cut a later highlight short: shown at 0 s for 10 s, hidden at 4 s
    // and shown again at 6 s, it would go at 10 s instead of 16 s.
    _autoHide.Cancel();
    _fade.Kill();
    if (engine::MeshRenderer* renderer = _renderer.Get()) {
        std::vector<std::shared_ptr<engine::Material>> materials;
        for (int i = 0; i < renderer->MaterialCount(); ++i) {
            std::shared_ptr<engine::Material> material = renderer->GetSharedMaterial(i);
            if (material != _highlightMaterialInstance) materials.push_back(std::move(material));
        }
        renderer->SetSharedMaterials(std::move(materials));
        RestoreMesh(*renderer);
    }
    _highlightMaterialInstance.reset();
    _highlightMaterialIndex = -1;
    _renderer.Reset();
    _isHighlightActive = false;
}

void ObjectHighlightController::RestoreMesh(engine::MeshRenderer& renderer) {
    // A mesh that other code has put on the renderer in the meantime is kept; the old one returns
    // only in place of our copy.
    if (_drawnMesh && renderer.GetMesh() == _drawnMesh) renderer.SetMesh(_ownMesh);
    _drawnMesh.reset();
    _ownMesh.reset();
}
