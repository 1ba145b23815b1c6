/*
 * Walks the canvas tree depth first and turns each graphic's mesh into quads in canvas pixels.
 * Alpha, clip and effect travel down in a Context, while the draw list, a scratch mesh and the
 * recorded texture sizes are shared by the whole walk. Build repeats the walk once if a texture
 * changed size on the way.
 */
#include "engine/ui/UIDrawListBuilder.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UIEffect.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {

// State inherited from the ancestors. It is passed by value, so what one object changes reaches
// its descendants but not its siblings.
struct Context {
    float alpha = 1.0f;
    std::optional<PixelRect> clip;
    int effect = -1;
};

class Walk {
public:
    explicit Walk(UIDrawList& list) : list_(list) {}

    void Visit(const SceneObject& o, const UIFrame& frame, Context context, bool isRoot) {
        if (!o.IsActiveInHierarchy() || o.IsDestroyQueued()) return;
        // A nested canvas is left out with everything below it; the root is exempt because it
        // carries a canvas itself.
        if (!isRoot && o.GetComponent<Canvas>() != nullptr) return;
        for (const CanvasGroup* group : o.GetComponents<CanvasGroup>()) {
            if (!group->IsActiveAndEnabled()) continue;
            // Two nested groups at 0.5 give 0.25; if the inner one ignores its parents, the result
            // is 0.5.
            context.alpha =
                group->IgnoresParentGroups() ? group->GetAlpha() : context.alpha * group->GetAlpha();
        }
        for (const UIEffect* effect : o.GetComponents<UIEffect>()) {
            if (!effect->IsActiveAndEnabled()) continue;
            // The index is taken before the push, so it points at the new entry. A later effect on
            // the same object, or one further down, replaces it.
            context.effect = static_cast<int>(list_.effects.size());
            list_.effects.push_back(effect->Params());
        }
        const Mask* mask = nullptr;
        for (const Mask* m : o.GetComponents<Mask>()) {
            if (m->IsActiveAndEnabled()) mask = m;
        }
        // Only drawing is skipped at zero alpha. Children are still visited, since a group below
        // that ignores its parents can make them visible again.
        if (context.alpha > 0.0f) {
            for (const UIGraphic* graphic : o.GetComponents<UIGraphic>()) {
                if (!graphic->IsActiveAndEnabled() || (mask != nullptr && !mask->ShowsMaskGraphic()))
                    continue;
                Emit(*graphic, frame, context);
            }
        }
        // Set after the object's own graphics are emitted, so a mask clips its children but not
        // itself. Nested masks intersect.
        if (mask != nullptr) {
            PixelRect own = frame.CanvasRect();
            context.clip = context.clip ? context.clip->Intersect(own) : own;
        }
        for (std::size_t i = 0; i < o.ChildCount(); ++i) {
            const SceneObject& child = *o.Child(i);
            Visit(child, UIRect::ChildFrame(frame, child), context, false);
        }
    }

    // Whether a texture seen during the walk changed size (a font atlas grew).
    bool TexturesResized() const {
        // Compares the size noted when a texture was first seen with its size now.
        for (const auto& [texture, size] : sizes_) {
            if (texture->width != size.first || texture->height != size.second) return true;
        }
        return false;
    }

private:
    void Emit(const UIGraphic& graphic, const UIFrame& frame, const Context& context) {
        mesh_.Clear();
        graphic.PopulateMesh(mesh_, frame.rect);
        for (const UITexture* texture : mesh_.Textures()) NoteTexture(texture);
        for (UIQuad quad : mesh_.Quads()) {
            // Mapping comes before clipping because the clip rectangle is in canvas pixels.
            UIMesh::MapQuad(quad, frame.offset, frame.scale);
            quad.color.a *= context.alpha;
            if (quad.color.a <= 0.0f) continue;
            quad.effect = context.effect;
            if (context.clip) {
                UIMesh::ClipQuad(quad, *context.clip, list_.quads);
            } else {
                list_.quads.push_back(quad);
            }
        }
    }
    void NoteTexture(const UITexture* texture) {
        // The first recorded size must stay; overwriting it on a later sighting would hide growth.
        if (std::find(list_.textures.begin(), list_.textures.end(), texture) != list_.textures.end()) return;
        list_.textures.push_back(texture);
        sizes_.emplace_back(texture, std::make_pair(texture->width, texture->height));
    }

    UIDrawList& list_;
    UIMesh mesh_;
    std::vector<std::pair<const UITexture*, std::pair<int, int>>> sizes_;
};

}  // namespace

void UIDrawListBuilder::Build(const Canvas& canvas, UIDrawList& list) {
    // At most two passes: the second result is kept even if a texture changed size again. A
    // disabled canvas leaves the list empty.
    for (int attempt = 0; attempt < 2; ++attempt) {
        list.Clear();
        // Clear() leaves the effects alone, and old entries would otherwise pile up on every
        // build.
        list.effects.clear();
        if (!canvas.IsActiveAndEnabled()) return;
        Walk walk(list);
        walk.Visit(canvas.GetObject(), canvas.RootFrame(), Context{}, true);
        if (!walk.TexturesResized()) return;
    }
}

}  // namespace engine
