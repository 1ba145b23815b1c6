/*
 * Draws a world and its interface into the window or into an off-screen image, with one set of GL
 * objects per context. RenderFrame works on the window's backend alone, while captures go through
 * Acquire, which prefers that backend and otherwise creates an off-screen one when first needed.
 * Both paths reset the counters, set the quality, draw the scene or a plain background, lay the
 * interface over it and end by letting the cache collect.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContext.h"
#include "engine/render/GpuCache.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UIRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace engine {

// The GL objects of one context. They are released with that context current, before an
// owned context itself goes.
struct Renderer::Backend {
    std::unique_ptr<GlContext> owned;
    GlContext* context = nullptr;
    std::unique_ptr<GpuCache> cache;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<UIRenderer> ui;
    std::unique_ptr<RenderTarget> frameTarget;    // the window's multisampled frame
    std::unique_ptr<RenderTarget> captureTarget;  // kept from one capture to the next
    std::string rendererName;                     // GL_RENDERER

    ~Backend() {
        // GL deletes objects in the current context, so this one is made current before anything
        // is released. The cache goes last of the GL objects because both renderers were built on
        // it.
        if (context != nullptr) context->MakeCurrent();
        captureTarget.reset();
        frameTarget.reset();
        ui.reset();
        scene.reset();
        cache.reset();
    }

    // The context must already be current, as GL is asked for its name at once. The cache is made
    // first because both renderers are constructed with it.
    bool Initialize(std::string* error) {
        const GlApi& gl = context->Api();
        const GLubyte* name = gl.GetString(GL_RENDERER);
        if (name != nullptr) rendererName = reinterpret_cast<const char*>(name);
        cache = std::make_unique<GpuCache>(gl);
        scene = std::make_unique<SceneRenderer>(gl, *cache);
        ui = std::make_unique<UIRenderer>(gl, *cache);
        return scene->Initialize(error) && ui->Initialize(error);
    }
};

Renderer::Renderer()
    : Renderer(
          [](std::string* error) -> std::unique_ptr<GlContext> { return OffscreenContext::Create(error); }) {}

Renderer::Renderer(ContextFactory offscreenFactory) : offscreenFactory_(std::move(offscreenFactory)) {}

Renderer::~Renderer() {
    // Each backend makes its own context current while it goes, so the window's context must still
    // exist at this point.
    windowBackend_.reset();
    offscreenBackend_.reset();
}

bool Renderer::UseContext(GlContext* context, std::string* error) {
    // The old backend needs its context alive to release its objects, so call this with null
    // before destroying a window's context. It goes before the new context is tried, so a failed
    // switch leaves no window backend at all.
    windowBackend_.reset();
    windowContext_ = nullptr;
    if (context == nullptr) return true;
    auto backend = std::make_unique<Backend>();
    backend->context = context;
    std::string reason;
    if (!context->MakeCurrent() || !context->Api().IsLoaded()) {
        reason = "the window's GL context cannot be made current";
    } else if (!backend->Initialize(&reason)) {
        reason = "the renderer cannot start on the window's GL context: " + reason;
    }
    if (!reason.empty()) {
        Log::Write("Render", reason);
        if (error != nullptr) *error = reason;
        return false;
    }
    windowContext_ = context;
    windowBackend_ = std::move(backend);
    return true;
}

// Returns a backend with its context current, or null with the reason in *error, which must not be
// a null pointer. When a window backend exists but cannot be made current, the call fails rather
// than turning to the off-screen one. A failed off-screen start is remembered in offscreenError_,
// so later calls repeat its text without running the factory again.
Renderer::Backend* Renderer::Acquire(std::string* error) {
    if (windowBackend_ != nullptr) {
        if (windowBackend_->context->MakeCurrent()) return windowBackend_.get();
        *error = "the window's GL context cannot be made current";
        return nullptr;
    }
    if (offscreenBackend_ != nullptr) {
        if (offscreenBackend_->context->MakeCurrent()) return offscreenBackend_.get();
        *error = "the off-screen GL context cannot be made current";
        return nullptr;
    }
    if (!offscreenError_.empty()) {
        *error = offscreenError_;
        return nullptr;
    }
    std::string reason;
    // The factory has to hand the context back current and with its GL functions loaded, because
    // Initialize uses it without calling MakeCurrent.
    std::unique_ptr<GlContext> context = offscreenFactory_ ? offscreenFactory_(&reason) : nullptr;
    auto backend = std::make_unique<Backend>();
    if (context == nullptr) {
        if (reason.empty()) reason = "no off-screen GL context is available";
    } else {
        backend->owned = std::move(context);
        backend->context = backend->owned.get();
        if (!backend->Initialize(&reason)) reason = "the renderer cannot start off-screen: " + reason;
    }
    if (!reason.empty()) {
        offscreenError_ = "no GL context: " + reason;
        Log::Write("Render", offscreenError_);
        *error = offscreenError_;
        return nullptr;
    }
    offscreenBackend_ = std::move(backend);
    return offscreenBackend_.get();
}

// An explicitly set quality wins. Otherwise a window on a software renderer gets Low and the rest
// High, which includes captures made without a window.
GraphicsQuality Renderer::Quality() const {
    if (quality_.has_value()) return *quality_;
    if (windowBackend_ != nullptr && IsSoftwareRenderer(windowBackend_->rendererName))
        return GraphicsQuality::Low;
    return GraphicsQuality::High;
}

const std::string& Renderer::WindowRendererName() const {
    static const std::string kNone;
    return windowBackend_ != nullptr ? windowBackend_->rendererName : kNone;
}

void Renderer::DrawWindowFrame(Backend& backend, const World& world, const ViewTarget& target,
                               const UIDrawList* ui) {
    if (const Camera* camera = Camera::FindMain(world)) {
        DrawScene(backend, world, *camera, target);
    } else {
        backend.scene->Clear(target, Color::FromHex(0x20242A));
    }
    if (ui != nullptr) {
        // Bound again so that the interface lands in this target whatever the scene pass left
        // bound.
        backend.context->Api().BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        stats_.drawCalls += backend.ui->Draw(*ui, target.width, target.height);
    }
}

bool Renderer::RenderFrame(const World& world, int width, int height, const UIDrawList* ui) {
    if (windowBackend_ == nullptr || width <= 0 || height <= 0 || !windowBackend_->context->MakeCurrent())
        return false;
    Backend& backend = *windowBackend_;
    const GlApi& gl = backend.context->Api();
    stats_ = RenderStats{};
    const QualitySettings settings = QualitySettings::For(Quality());
    backend.scene->SetQuality(settings);
    const GLuint window = backend.context->DefaultFramebuffer();
    if (settings.samples > 0) {
        RenderTarget* frame = backend.frameTarget.get();
        // A new target is made when there is none yet or after a change of size or samples. If
        // that fails it is dropped, this frame is drawn straight into the window, and the next
        // frame tries again.
        if (frame == nullptr || frame->Width() != width || frame->Height() != height ||
            frame->RequestedSamples() != settings.samples) {
            backend.frameTarget = std::make_unique<RenderTarget>(gl);
            std::string error;
            if (!backend.frameTarget->Create(width, height, settings.samples, &error)) {
                Log::Write("Render", "window frames without multisampling: " + error);
                backend.frameTarget.reset();
            }
        }
    } else {
        backend.frameTarget.reset();
    }
    if (backend.frameTarget != nullptr) {
        DrawWindowFrame(backend, world, ViewTarget{backend.frameTarget->Framebuffer(), width, height, false},
                        ui);
        backend.frameTarget->ResolveInto(window);
    } else {
        DrawWindowFrame(backend, world, ViewTarget{window, width, height, false}, ui);
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, window);
    backend.cache->Collect();
    return true;
}

void Renderer::DrawScene(Backend& backend, const World& world, const Camera& camera,
                         const ViewTarget& target) {
    backend.scene->Render(world, camera, target, outline_, stats_);
    float aspect = static_cast<float>(target.width) / static_cast<float>(std::max(target.height, 1));
    glm::mat4 viewProj = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
    UIDrawList list;
    for (Canvas* canvas : world.FindObjectsOfType<Canvas>()) {
        // Canvases in other modes are skipped here, as screen interfaces arrive through the
        // separate draw list. A world canvas must also be on a layer this camera sees.
        if (canvas->Mode() != CanvasMode::World || !canvas->IsActiveAndEnabled() ||
            !camera.SeesLayer(canvas->GetObject().Layer())) {
            continue;
        }
        canvas->BuildDrawList(list);
        stats_.drawCalls += backend.ui->DrawInWorld(list, viewProj * canvas->CanvasToWorldMatrix());
    }
}

// Merges the screen canvases into one list in drawing order. They come topmost first, so they are
// walked in reverse and the topmost canvas's quads end up last, over the others.
void Renderer::CollectScreenInterface(const World& world, glm::vec2 screenSize, UIDrawList& out) {
    out.Clear();
    out.effects.clear();
    std::vector<Canvas*> canvases = Canvas::ScreenCanvasesTopFirst(world);
    UIDrawList one;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        (*it)->SetSize(screenSize);
        (*it)->BuildDrawList(one);
        // Effect indices count within their own canvas, so they are shifted by the number already
        // merged: with 3 effects in the output, a quad's effect 1 becomes 4. Negative indices stay
        // as they are. The base must be taken before this canvas's effects are appended.
        auto effectBase = static_cast<std::int32_t>(out.effects.size());
        for (UIQuad quad : one.quads) {
            if (quad.effect >= 0) quad.effect += effectBase;
            out.quads.push_back(quad);
        }
        out.textures.insert(out.textures.end(), one.textures.begin(), one.textures.end());
        out.effects.insert(out.effects.end(), one.effects.begin(), one.effects.end());
    }
}

CaptureResult Renderer::ReadWindowFrame(int width, int height) {
    CaptureResult result;
    if (windowBackend_ == nullptr || !windowBackend_->context->MakeCurrent()) {
        result.error = "there is no window to read";
        return result;
    }
    if (width <= 0 || height <= 0) {
        result.error =
            "window frame size " + std::to_string(width) + "x" + std::to_string(height) + " is empty";
        return result;
    }
    const GlApi& gl = windowBackend_->context->Api();
    Bitmap image(width, height);
    gl.BindFramebuffer(GL_FRAMEBUFFER, windowBackend_->context->DefaultFramebuffer());
    // The back buffer holds the frame just until the buffers are swapped, so this has to be called
    // after RenderFrame and before the swap.
    gl.ReadBuffer(GL_BACK);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
    if (GLenum glError = gl.GetError(); glError != GL_NO_ERROR) {
        result.error = "reading the window's frame failed (GL error " + std::to_string(glError) + ")";
        return result;
    }
    image.FlipVertically();
    result.image = std::move(image);
    return result;
}

CaptureResult Renderer::Capture(const World& world, const Camera& camera, const CaptureOptions& options) {
    return CaptureWith(world, &camera, options);
}

// Takes the opaque background and the sample count of the current quality, as a window frame does.
// Without a main camera a null one is passed on, and the picture gets the plain clear colour under
// the interface.
CaptureResult Renderer::CaptureFrame(const World& world, int width, int height, const UIDrawList* ui) {
    CaptureOptions options;
    options.width = width;
    options.height = height;
    options.transparentBackground = false;
    options.ui = ui;
    options.samples = QualitySettings::For(Quality()).samples;
    return CaptureWith(world, Camera::FindMain(world), options);
}

CaptureResult Renderer::CaptureWith(const World& world, const Camera* camera, const CaptureOptions& options) {
    CaptureResult result;
    // Checked before Acquire, so a request with a bad size does not start a GL context.
    if (options.width <= 0 || options.height <= 0 || options.width > kMaxCaptureSize ||
        options.height > kMaxCaptureSize) {
        result.error = "capture size " + std::to_string(options.width) + "x" +
                       std::to_string(options.height) + " is outside 1.." + std::to_string(kMaxCaptureSize);
        return result;
    }
    Backend* backend = Acquire(&result.error);
    if (backend == nullptr) return result;
    const GlApi& gl = backend->context->Api();
    // One target serves every capture of a size and sample count: made again only when those
    // change, so a run of screenshots does not allocate (and fragment) two big buffers each.
    RenderTarget* reused = backend->captureTarget.get();
    if (reused == nullptr || reused->Width() != options.width || reused->Height() != options.height ||
        reused->RequestedSamples() != options.samples) {
        // The old target is freed before the new one is allocated, so the two do not take up
        // memory together. After a failure none is kept, and the next capture tries again.
        backend->captureTarget.reset();
        auto made = std::make_unique<RenderTarget>(gl);
        if (!made->Create(options.width, options.height, options.samples, &result.error)) {
            result.error = "capture: " + result.error;
            return result;
        }
        backend->captureTarget = std::move(made);
        ++captureTargetsMade_;
    }
    RenderTarget& target = *backend->captureTarget;
    stats_ = RenderStats{};
    // A capture may look elsewhere than the window: its shadow map is never one frame late.
    QualitySettings settings = QualitySettings::For(Quality());
    // Just this local copy is changed; RenderFrame sets its own quality before it draws again.
    settings.shadowInterval = 1;
    backend->scene->SetQuality(settings);
    ViewTarget view{target.Framebuffer(), options.width, options.height, options.transparentBackground};
    if (camera != nullptr) {
        backend->scene->SetLightOverride(options.light);
        DrawScene(*backend, world, *camera, view);
        // The override is cleared at once because the light belongs to this capture's options and
        // must not reach later frames.
        backend->scene->SetLightOverride(nullptr);
    } else {
        backend->scene->Clear(view, Color::FromHex(0x20242A));
    }
    if (options.ui != nullptr) {
        gl.BindFramebuffer(GL_FRAMEBUFFER, target.Framebuffer());
        stats_.drawCalls += backend->ui->Draw(*options.ui, options.width, options.height);
    }
    result.image = target.Read();
    // The capture may have run on the window's own context, so the default framebuffer is bound
    // again for whatever draws there next.
    gl.BindFramebuffer(GL_FRAMEBUFFER, backend->context->DefaultFramebuffer());
    backend->cache->Collect();
    // A GL error found here is logged and the picture is still returned, with result.error left
    // empty, unlike in ReadWindowFrame.
    if (GLenum glError = gl.GetError(); glError != GL_NO_ERROR) {
        Log::Write("Render", "GL error " + std::to_string(glError) + " during a capture");
    }
    return result;
}

}  // namespace engine
