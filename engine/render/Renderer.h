#pragma once
// Renderer: the engine's drawing service — the window's frames, off-screen captures of any
// camera, and which object wears the aim outline.
//
// It exists with or without a screen. The window hands it its GL context (UseContext); with
// none, the first capture makes a headless one (OSMesa by default) and keeps it. When no
// context can be had, captures answer with the reason instead of an image, and the renderer
// does not try again. Captures render into a target of their own size — with a transparent
// background for photos, or the sky for screenshots — and read back RGBA8, top row first; the
// target is kept and reused until a capture asks for another size or sample count.
//
// The window's frames follow the graphics quality: multisampled ones are drawn into a target
// of the renderer's own and resolved into the window (open the window without
// multisampling), the others straight into the window; the scene renderer takes the shadow
// size, draw distance and shadow interval. Unless the quality was set, it is low when the
// window's GL renders in software and high otherwise; off-screen captures (no window) stay
// high, so their pictures do not depend on the machine.
//
// The application registers it as a world service, so game code reaches it with
// world.GetService<engine::Renderer>() (for instance to outline what the player aims at).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/image/Bitmap.h"
#include "engine/render/CaptureResult.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/RenderStats.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class Camera;
class GlContext;
class SceneObject;
class World;
struct ViewTarget;

class Renderer {
public:
    using ContextFactory = std::function<std::unique_ptr<GlContext>(std::string* error)>;
    static constexpr int kMaxCaptureSize = 8192;

    // Headless contexts come from OSMesa.
    Renderer();
    // Headless contexts come from `offscreenFactory` (tests use one that fails).
    explicit Renderer(ContextFactory offscreenFactory);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws with `context` from now on (a window's; it must stay alive until replaced). Null
    // lets go of it (call before the window closes) and returns to the headless context.
    bool UseContext(GlContext* context, std::string* error);
    bool HasWindowContext() const { return windowContext_ != nullptr; }

    // One window frame at width x height pixels: the main camera (or a plain background when
    // there is none), then the interface. False when there is no usable window context.
    bool RenderFrame(const World& world, int width, int height, const UIDrawList* ui);
    // The window's back buffer as it is now (call after RenderFrame, before the swap).
    CaptureResult ReadWindowFrame(int width, int height);
    CaptureResult Capture(const World& world, const Camera& camera, const CaptureOptions& options);
    // What the screen would show now: the main camera over its sky, and the interface.
    CaptureResult CaptureFrame(const World& world, int width, int height, const UIDrawList* ui);

    // The quality to draw at; nullopt chooses it from the GL renderer (see above).
    void SetQuality(std::optional<GraphicsQuality> quality) { quality_ = quality; }
    std::optional<GraphicsQuality> ChosenQuality() const { return quality_; }
    // The quality frames are drawn at now.
    GraphicsQuality Quality() const;
    // The window context's GL_RENDERER text; empty without a window.
    const std::string& WindowRendererName() const;

    void SetOutlinedObject(Ref<SceneObject> object) { outline_.target = object; }
    Ref<SceneObject> OutlinedObject() const { return outline_.target; }
    void SetOutlineColor(const Color& color) { outline_.color = color; }
    void SetOutlineWidth(float pixels) { outline_.widthPixels = pixels; }

    // Counters of the last frame or capture.
    const RenderStats& LastStats() const { return stats_; }
    // Capture targets made so far: one per change of capture size or samples, not per capture.
    int CaptureTargetsMade() const { return captureTargetsMade_; }

    // The draw lists of the world's screen canvases, bottom one first, merged into `out`; each
    // canvas is first sized to the screen.
    static void CollectScreenInterface(const World& world, glm::vec2 screenSize, UIDrawList& out);

private:
    struct Backend;
    Backend* Acquire(std::string* error);
    // The scene from one camera, then the world-space canvases it sees.
    void DrawScene(Backend& backend, const World& world, const Camera& camera, const ViewTarget& target);
    CaptureResult CaptureWith(const World& world, const Camera* camera, const CaptureOptions& options);

    // Draws one window frame into `target` (the window's framebuffer or the multisampled one).
    void DrawWindowFrame(Backend& backend, const World& world, const ViewTarget& target,
                         const UIDrawList* ui);

    ContextFactory offscreenFactory_;
    std::optional<GraphicsQuality> quality_;
    GlContext* windowContext_ = nullptr;
    std::unique_ptr<Backend> windowBackend_;
    std::unique_ptr<Backend> offscreenBackend_;
    std::string offscreenError_;  // set once the headless context failed for good
    OutlineSettings outline_;
    RenderStats stats_;
    int captureTargetsMade_ = 0;
};

}  // namespace engine
