#pragma once
// UIMesh: the geometry one graphic hands to the canvas, as UIQuads in the element's layout
// space. Graphics fill it in PopulateMesh; the canvas then maps it to canvas pixels, tints
// it, clips it to masks and appends it to the draw list. Also holds the clipping helpers.

#include <span>
#include <vector>

#include "engine/ui/PixelRect.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class UIMesh {
public:
    void Clear() {
        quads_.clear();
        textures_.clear();
    }
    // An axis-aligned quad; `texture` null draws plain white.
    void AddRect(const PixelRect& rect, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color,
                 const UITexture* texture = nullptr);
    // A convex polygon of 3 to 8 points, split into quads (triangles repeat their last corner).
    void AddPolygon(std::span<const glm::vec2> points, std::span<const glm::vec2> uvs, glm::vec4 color,
                    const UITexture* texture = nullptr);
    // A quad built by hand (for custom meshes that need full control).
    void AddQuad(const UIQuad& quad, const UITexture* texture = nullptr);

    const std::vector<UIQuad>& Quads() const { return quads_; }
    std::vector<UIQuad>& Quads() { return quads_; }
    const std::vector<const UITexture*>& Textures() const { return textures_; }

    // Clips a quad to `clip`, appending what is left (nothing, a trimmed quad, or polygon
    // pieces) to `out`; uvs follow the cut.
    static void ClipQuad(const UIQuad& quad, const PixelRect& clip, std::vector<UIQuad>& out);
    // Applies `canvas = offset + scale * local` to a quad's positions.
    static void MapQuad(UIQuad& quad, glm::vec2 offset, glm::vec2 scale);

private:
    void NoteTexture(const UITexture* texture);
    std::vector<UIQuad> quads_;
    std::vector<const UITexture*> textures_;
};

}  // namespace engine
