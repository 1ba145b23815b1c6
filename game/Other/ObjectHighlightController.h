#pragma once
// ObjectHighlightController: draws attention to an object (the garage door, a buyer) with a
// pulsing colour fill over it.
//
// Showing copies the scene's colour-fill material (`mat_colorFill` of ReferenceManager), tints
// the copy with `_highlightColor` and appends it to the materials of the first renderer under
// the object; its "_Color" alpha then fades to 0 and back over `_alphaAnimationSpeed` seconds
// each way, linear, for as long as it shows, and with `_autoStopHighlight` it is hidden after
// `_highlightDurationSeconds` (game time). Hiding takes that very material out of the list again
// (by identity, so materials added after it keep their places), stops the fade and drops the
// copy. A mesh draws one material per submesh, so while the fill is on the renderer draws a
// copy of its mesh with one more submesh — every triangle again — for the fill's slot; hiding
// puts the renderer's own mesh back. Showing while shown, or hiding while hidden, does nothing.
// Hiding sets the renderer's list anew, so a slot that had its own instance (GetMaterial)
// holds that instance as a shared material afterwards.

#include <memory>
#include <string_view>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/DelayedCallHandle.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
}  // namespace engine

class ObjectHighlightController : public engine::Component {
public:
    static constexpr const char* kColorProperty = "_Color";

    engine::Color _highlightColor{0.0f, 1.0f, 0.0f, 1.0f};
    bool _animateHighlightAlpha = true;
    float _alphaAnimationSpeed = 1.0f;  // seconds per half-cycle
    bool _autoStartHighlight = false;
    bool _autoStopHighlight = true;
    float _highlightDurationSeconds = 10.0f;  // game time

    void ShowHighlight();
    void HideHighlight();

    bool IsHighlightActive() const { return _isHighlightActive; }
    // The fill's slot in the renderer's materials while shown, else -1.
    int HighlightMaterialIndex() const { return _highlightMaterialIndex; }
    // The tinted copy while shown, else null.
    engine::Material* HighlightMaterial() const { return _highlightMaterialInstance.get(); }
    engine::MeshRenderer* HighlightedRenderer() const;

    std::string_view TypeName() const override { return "ObjectHighlightController"; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void RestoreMesh(engine::MeshRenderer& renderer);

    bool _isHighlightActive = false;
    int _highlightMaterialIndex = -1;
    std::shared_ptr<engine::Material> _highlightMaterialInstance;
    engine::Ref<engine::MeshRenderer> _renderer;
    // The renderer's own mesh, and the copy drawn in its place while the fill shows.
    std::shared_ptr<engine::Mesh> _ownMesh;
    std::shared_ptr<engine::Mesh> _drawnMesh;
    engine::TweenHandle _fade;
    engine::DelayedCallHandle _autoHide;
};
