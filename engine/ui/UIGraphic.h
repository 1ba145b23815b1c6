#pragma once
// UIGraphic: the base of everything an interface element draws (images, texts, custom
// meshes). It has a colour, a tint that buttons and toggles set for their press and disabled
// states, and whether touches stop on it.
//
// PopulateMesh is the custom-mesh hook: a graphic fills the mesh with quads in its layout
// rectangle; the canvas maps, tints, fades and clips them. Derive from UIGraphic (or Image)
// and override it to draw your own shapes. IsRaycastHit lets a graphic refuse touches on
// parts of its rectangle (an image's transparent pixels).

#include "engine/scene/Component.h"
#include "engine/ui/PixelRect.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class UIGraphic : public Component {
public:
    glm::vec4 Color() const { return color_; }
    void SetColor(glm::vec4 color) { color_ = color; }
    // Set by a selectable that uses this graphic as its target; multiplies the colour.
    glm::vec4 Tint() const { return tint_; }
    void SetTint(glm::vec4 tint) { tint_ = tint; }
    bool IsRaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    // Fills `mesh` with this graphic's quads for the layout rectangle `rect`.
    virtual void PopulateMesh(UIMesh& mesh, const PixelRect& rect) const = 0;
    // Whether a touch at `localPoint` (inside `rect`, layout space) stops on this graphic.
    virtual bool IsRaycastHit(glm::vec2 /*localPoint*/, const PixelRect& /*rect*/) const { return true; }

protected:
    glm::vec4 DrawColor() const { return color_ * tint_; }

private:
    glm::vec4 color_{1.0f};
    glm::vec4 tint_{1.0f};
    bool raycastTarget_ = true;
};

}  // namespace engine
