/*
 * Parses the text into runs on demand, lays those runs out at a given width and turns the result
 * into textured rectangles. Changing the text, the size or the rich text mode only clears parsed_;
 * the next Runs() call parses again and raises generation_, which is how both cached layouts learn
 * that they are stale. measure_ keeps the unwrapped layout and box_ the one for the box, so asking
 * for the preferred width does not throw away the layout being drawn. Const methods fill these
 * caches without a lock.
 */
#include "engine/ui/UIText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UIRect.h"

namespace engine {

void UIText::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    parsed_ = false;
}

void UIText::SetFontSize(float size) {
    // NaN has to be caught before the clamp: it would pass through unchanged and never equal
    // fontSize_, so every call would force a new parse.
    float clamped = std::isfinite(size) ? std::clamp(size, 1.0f, 2000.0f) : 24.0f;
    if (clamped == fontSize_) return;
    fontSize_ = clamped;
    parsed_ = false;
}

void UIText::SetRichText(bool richText) {
    if (richText == richText_) return;
    richText_ = richText;
    parsed_ = false;
}

void UIText::SetAlpha(float alpha) {
    glm::vec4 c = Color();
    c.a = std::clamp(alpha, 0.0f, 1.0f);
    SetColor(c);
}

const std::vector<TextRun>& UIText::Runs() const {
    if (!parsed_) {
        RichTextResult result = RichTextParser::Parse(text_, fontSize_, richText_);
        for (const std::string& problem : result.problems) {
            Log::Write("UIText", GetObject().Path() + ": " + problem);
        }
        runs_ = std::move(result.runs);
        parsed_ = true;
        ++generation_;
    }
    return runs_;
}

Font* UIText::ResolvedFont() const {
    if (font_) return font_.get();
    if (const Canvas* canvas = Canvas::Of(GetObject())) {
        if (canvas->DefaultFont()) return canvas->DefaultFont().get();
    }
    if (!reportedNoFont_) {
        reportedNoFont_ = true;
        Log::Write("UIText", GetObject().Path() +
                                 ": no font (none set and none on the canvas); measuring with "
                                 "fallback metrics, drawing nothing");
    }
    return nullptr;
}

SpriteAtlas* UIText::ResolvedSprites() const {
    if (sprites_) return sprites_.get();
    const Canvas* canvas = Canvas::Of(GetObject());
    return canvas != nullptr ? canvas->DefaultSpriteAsset().get() : nullptr;
}

// Runs() has to come before the comparison because it may raise generation_. Font, sprites and
// alignment are compared one by one, since their setters do not clear parsed_ and the canvas
// defaults can change without this element being told.
const TextLayout& UIText::Cached(CachedLayout& cache, float width, bool wrap) const {
    const std::vector<TextRun>& runs = Runs();
    const Font* font = ResolvedFont();
    const SpriteAtlas* sprites = ResolvedSprites();
    float alignX = AlignmentFraction(alignment_).x;
    if (!cache.valid || cache.generation != generation_ || cache.width != width || cache.wrap != wrap ||
        cache.alignX != alignX || cache.font != font || cache.sprites != sprites) {
        cache.layout.Build(runs, font, sprites, fontSize_, {width, wrap, alignX});
        cache.valid = true;
        cache.generation = generation_;
        cache.width = width;
        cache.wrap = wrap;
        cache.alignX = alignX;
        cache.font = font;
        cache.sprites = sprites;
    }
    return cache.layout;
}

float UIText::CurrentWidth() const {
    std::optional<UIFrame> frame = UIRect::FrameOf(GetObject());
    return frame ? frame->rect.Width() : 0.0f;
}

const TextLayout& UIText::LayoutForWidth(float width) const { return Cached(box_, width, wrapping_); }

const TextLayout& UIText::Layout() const { return LayoutForWidth(CurrentWidth()); }

// Rounded up so that a box of this width is never narrower than the text: 100.2 becomes 101. The
// width of 0 has no meaning here because wrapping is off.
float UIText::PreferredWidth() const { return std::ceil(Cached(measure_, 0.0f, false).Size().x); }

float UIText::PreferredHeight() const { return std::ceil(Layout().Size().y); }

void UIText::PopulateMesh(UIMesh& mesh, const PixelRect& rect) const {
    const TextLayout& layout = LayoutForWidth(rect.Width());
    Font* font = ResolvedFont();
    SpriteAtlas* sprites = ResolvedSprites();
    glm::vec4 base = DrawColor();
    // Only the vertical alignment is applied here; the horizontal one is already in the layout
    // through alignX. Text 40 pixels high in a rectangle of 100 with a fraction of 0.5 starts 30
    // pixels from rect.min.y.
    glm::vec2 origin{rect.min.x,
                     rect.min.y + (rect.Height() - layout.Size().y) * AlignmentFraction(alignment_).y};
    auto colorOf = [&](const TextStyle& style) {
        // A run with its own colour is still tinted, and its alpha is multiplied by the element's,
        // so it fades together with the rest.
        return style.hasColor ? glm::vec4(glm::vec3(style.color) * glm::vec3(Tint()), style.color.a * base.a)
                              : base;
    };
    if (font != nullptr) {
        // Rasterise first: a glyph that grows the atlas would change the uvs of those before it.
        for (const LaidGlyph& g : layout.Glyphs()) {
            if (g.sprite < 0 && !g.isSpace) font->Glyph(g.codepoint, g.style.size, g.style.bold);
        }
    }
    for (const LaidGlyph& g : layout.Glyphs()) {
        glm::vec2 pen = origin + g.pen;
        float px = static_cast<float>(Font::PixelSize(g.style.size));
        if (g.sprite >= 0) {
            std::optional<Sprite> sprite = sprites != nullptr ? sprites->At(g.sprite) : std::nullopt;
            if (!sprite) continue;
            PixelRect box{{pen.x, pen.y - TextLayout::kSpriteAscent * px},
                          {pen.x + g.advance, pen.y + (1.0f - TextLayout::kSpriteAscent) * px}};
            mesh.AddRect(box, sprite->UvMin(), sprite->UvMax(), glm::vec4(glm::vec3(Tint()), base.a),
                         sprite->texture.get());
            continue;
        }
        if (font == nullptr || g.isSpace) continue;
        const FontGlyph& glyph = font->Glyph(g.codepoint, g.style.size, g.style.bold);
        if (glyph.size.x <= 0) continue;
        glm::vec2 min = glm::round(pen + glyph.offset);
        PixelRect box{min, min + glm::vec2(glyph.size)};
        const FontAtlas& atlas = font->Atlas();
        mesh.AddRect(box, atlas.UvOf(glyph.atlasPosition), atlas.UvOf(glyph.atlasPosition + glyph.size),
                     colorOf(g.style), &atlas.Texture());
    }
    // Sprites need no font and have been added by now; underlines are left out without one.
    if (font == nullptr) return;
    for (const LaidUnderline& bar : layout.Underlines()) {
        mesh.AddRect({origin + bar.min, origin + bar.max}, glm::vec2(0.0f), glm::vec2(1.0f),
                     colorOf(bar.style));
    }
}

}  // namespace engine
