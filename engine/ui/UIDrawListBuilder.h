#pragma once
// UIDrawListBuilder: walks a canvas's tree in drawing order (parents before children, earlier
// siblings first) and appends every visible graphic's quads: mapped to canvas pixels, alpha
// multiplied by the canvas groups above, clipped to the masks above, tagged with the nearest
// effect. Quads that end up fully transparent or fully clipped are left out.
//
// Texts rasterise missing glyphs while they are drawn; if a font atlas had to grow during the
// walk, the uvs of glyphs drawn before that are stale, so the list is built once more.

namespace engine {

class Canvas;
struct UIDrawList;

class UIDrawListBuilder {
public:
    UIDrawListBuilder() = delete;
    static void Build(const Canvas& canvas, UIDrawList& list);
};

}  // namespace engine
