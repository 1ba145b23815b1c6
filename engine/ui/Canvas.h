#pragma once
// Canvas: the root of an interface tree. It gives the tree its size in pixels, turns the
// retained elements into a draw list for the renderer, and routes touches to them.
//
// A screen canvas covers the screen: its size is the screen size in pixels (the app sets it;
// 1280x720 until then). Without a reference resolution its layout units are screen pixels.
// With one, the tree is laid out in reference units and scaled to the screen: the scale
// factor is the smaller of width / reference width and height / reference height, so a
// landscape screen of 16:9 or wider is matched by its height and a narrower one by its width,
// and the reference rectangle always fits. The layout rectangle (LayoutSize) is the screen in
// units; element rectangles (UIRect::Rect), the draw list and touches stay in screen pixels.
// A world canvas is a small
// surface in the scene (a label above a character): its pixels map into the world through
// the canvas object's Transform, `worldUnitsPerPixel` and its centre at the Transform's
// position; the renderer projects it (CanvasToWorldMatrix), and touches on it arrive already
// converted to canvas pixels.
//
// The same layout, hit testing and draw list run headless and in the window. UpdateLayout
// rebuilds the layout groups and the widgets' visuals; it runs before every draw list, touch
// and console query, so they always see the current layout, and a screen canvas also runs it
// in LateUpdate. A world canvas does not: nothing reads it except through those, and a scene
// full of labels would pay for a walk over every tree each frame. An object with its own
// Canvas below this one is a separate tree and is skipped here.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIFrame.h"
#include "engine/ui/UIPointerRouter.h"

namespace engine {

class Font;
class SpriteAtlas;
class World;

enum class CanvasMode { ScreenOverlay, World };

class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;

    CanvasMode Mode() const { return mode_; }
    void SetMode(CanvasMode mode) { mode_ = mode; }
    // The canvas in pixels (the screen, for a screen canvas).
    glm::vec2 Size() const { return size_; }
    // Non-finite or negative sizes are refused (logged, kept).
    void SetSize(glm::vec2 pixels);
    // The size the layout is written for; (0, 0) (the default) lays out in pixels. Ignored by
    // world canvases. Non-finite or negative sizes are refused (logged, kept).
    glm::vec2 ReferenceResolution() const { return reference_; }
    void SetReferenceResolution(glm::vec2 units);
    // Pixels per layout unit (1 without a reference resolution, or for an empty canvas).
    float ScaleFactor() const;
    // The canvas in layout units: Size() / ScaleFactor().
    glm::vec2 LayoutSize() const { return size_ / ScaleFactor(); }
    glm::vec2 PixelsToUnits(glm::vec2 pixels) const { return pixels / ScaleFactor(); }
    glm::vec2 UnitsToPixels(glm::vec2 units) const { return units * ScaleFactor(); }
    // Screen canvases with a higher order draw on top and get touches first.
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }
    float WorldUnitsPerPixel() const { return worldUnitsPerPixel_; }
    void SetWorldUnitsPerPixel(float units) { worldUnitsPerPixel_ = units; }

    // The canvas-wide touch switch (the tutorial turns touches off and on). Turning it off
    // cancels the touches in progress.
    bool IsTouchEnabled() const { return touchEnabled_; }
    void SetTouchEnabled(bool enabled);
    // How far a touch moves before it becomes a drag, in pixels.
    float DragThreshold() const { return router_.DragThreshold(); }
    void SetDragThreshold(float pixels) { router_.SetDragThreshold(pixels); }

    // What texts and rich-text sprites use when they name none of their own.
    const std::shared_ptr<Font>& DefaultFont() const { return defaultFont_; }
    void SetDefaultFont(std::shared_ptr<Font> font) { defaultFont_ = std::move(font); }
    const std::shared_ptr<SpriteAtlas>& DefaultSpriteAsset() const { return defaultSprites_; }
    void SetDefaultSpriteAsset(std::shared_ptr<SpriteAtlas> sprites) { defaultSprites_ = std::move(sprites); }

    UIFrame RootFrame() const;
    void UpdateLayout();
    // How many times UpdateLayout has run.
    std::uint64_t LayoutPasses() const { return layoutPasses_; }
    // Replaces the contents of `list` with this canvas's quads in drawing order.
    void BuildDrawList(UIDrawList& list);

    // Touches, in canvas pixels. Down answers whether an element took the touch (so the game
    // can leave it to the scene otherwise); Move and Up whether the pointer was the canvas's.
    bool PointerDown(int pointerId, glm::vec2 position);
    bool PointerMove(int pointerId, glm::vec2 position);
    bool PointerUp(int pointerId, glm::vec2 position);
    void CancelPointers() { router_.CancelAll(); }
    // The element a touch at `position` lands on (after masks, groups and the touch switch
    // are applied, except that the switch is ignored), or null.
    SceneObject* HitTest(glm::vec2 position) const;

    glm::mat4 CanvasToWorldMatrix() const;
    glm::vec3 CanvasToWorld(glm::vec2 pixel) const;

    // The canvas whose tree `object` belongs to, or null.
    static Canvas* Of(const SceneObject& object);
    // Enabled screen canvases of the world, topmost first.
    static std::vector<Canvas*> ScreenCanvasesTopFirst(const World& world);

    std::string_view TypeName() const override { return "Canvas"; }

protected:
    void OnDisable() override { router_.CancelAll(); }
    void LateUpdate() override;

private:
    CanvasMode mode_ = CanvasMode::ScreenOverlay;
    glm::vec2 size_{1280.0f, 720.0f};
    glm::vec2 reference_{0.0f};
    int sortOrder_ = 0;
    float worldUnitsPerPixel_ = 0.01f;
    bool touchEnabled_ = true;
    std::shared_ptr<Font> defaultFont_;
    std::shared_ptr<SpriteAtlas> defaultSprites_;
    UIPointerRouter router_;
    std::uint64_t layoutPasses_ = 0;
};

}  // namespace engine
