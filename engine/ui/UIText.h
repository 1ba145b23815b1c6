#pragma once
// UIText: a text element of the interface: rich text (see RichTextParser) in a font size and
// colour, aligned in its rectangle and wrapped at its width when wrapping is on.
//
// Fonts and the sprite asset for <sprite=N> come from the text itself or else from its
// canvas. Measurements use the font's real metrics, so its preferred width (the unwrapped
// text) and preferred height (wrapped at the current width) feed the layout groups; without
// any font it measures with fallback metrics, logs once and draws nothing. Glyphs are drawn
// from the font's atlas texture. Tags are parsed when the text or size changes; bad tags are
// logged then, with the element's path. Fades drive its colour alpha.

#include <memory>
#include <string>

#include "engine/tween/AlphaTarget.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RichTextParser.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIAlignment.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

class Font;
class SpriteAtlas;

class UIText : public Cloneable<UIText, UIGraphic>, public AlphaTarget, public LayoutElement {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    // The text without its tags.
    std::string DisplayText() const { return RichTextParser::PlainText(Runs()); }
    float FontSize() const { return fontSize_; }
    // Sizes outside 1..2000 pixels are clamped.
    void SetFontSize(float size);
    UIAlignment Alignment() const { return alignment_; }
    void SetAlignment(UIAlignment alignment) { alignment_ = alignment; }
    bool IsWrapping() const { return wrapping_; }
    void SetWrapping(bool wrapping) { wrapping_ = wrapping; }
    bool IsRichText() const { return richText_; }
    void SetRichText(bool richText);
    const std::shared_ptr<Font>& GetFont() const { return font_; }
    void SetFont(std::shared_ptr<Font> font) { font_ = std::move(font); }
    const std::shared_ptr<SpriteAtlas>& GetSpriteAsset() const { return sprites_; }
    void SetSpriteAsset(std::shared_ptr<SpriteAtlas> sprites) { sprites_ = std::move(sprites); }

    float GetAlpha() const override { return Color().a; }
    void SetAlpha(float alpha) override;

    float PreferredWidth() const override;
    float PreferredHeight() const override;
    int LayoutPriority() const override { return 0; }

    const std::vector<TextRun>& Runs() const;
    // The layout in the current rectangle.
    const TextLayout& Layout() const;
    // The layout for a box of `width` pixels (wrapped there if wrapping is on).
    const TextLayout& LayoutForWidth(float width) const;

    void PopulateMesh(UIMesh& mesh, const PixelRect& rect) const override;
    std::string_view TypeName() const override { return "UIText"; }

private:
    struct CachedLayout {
        bool valid = false;
        std::uint64_t generation = 0;
        float width = 0.0f;
        bool wrap = false;
        float alignX = 0.0f;
        const Font* font = nullptr;
        const SpriteAtlas* sprites = nullptr;
        TextLayout layout;
    };
    Font* ResolvedFont() const;
    SpriteAtlas* ResolvedSprites() const;
    const TextLayout& Cached(CachedLayout& cache, float width, bool wrap) const;
    float CurrentWidth() const;

    std::string text_;
    float fontSize_ = 24.0f;
    UIAlignment alignment_ = UIAlignment::TopLeft;
    bool wrapping_ = true;
    bool richText_ = true;
    std::shared_ptr<Font> font_;
    std::shared_ptr<SpriteAtlas> sprites_;

    mutable bool parsed_ = false;
    mutable std::uint64_t generation_ = 1;
    mutable std::vector<TextRun> runs_;
    mutable CachedLayout measure_;
    mutable CachedLayout box_;
    mutable bool reportedNoFont_ = false;
};

}  // namespace engine
