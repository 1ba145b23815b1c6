#pragma once
// UIRenderer: draws an interface canvas's draw list — textured, coloured quads in canvas
// pixels (origin top-left) — over whatever is in the bound framebuffer: screen canvases flat
// over the frame, world canvases (labels above characters) placed in the scene through their
// canvas-to-world matrix and hidden behind what stands in front of them.
//
// Quads are drawn in list order; consecutive quads with the same texture go in one draw call.
// Free-form corners replace the rectangle when a quad has them; effects dissolve the quad
// (a fixed per-pixel grain) and add a glow. Texture id 0, or an id the list does not carry,
// draws plain white (the quad's colour).

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/GlApi.h"
#include "engine/render/GpuCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class UIRenderer {
public:
    UIRenderer(const GlApi& gl, GpuCache& cache);
    ~UIRenderer();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    bool Initialize(std::string* error);
    // Draws onto a width x height framebuffer; the number of draw calls it took.
    int Draw(const UIDrawList& list, int width, int height);
    // Draws with canvas pixels taken to clip space by `pixelToClip`, depth-tested against the
    // scene already in the framebuffer.
    int DrawInWorld(const UIDrawList& list, const glm::mat4& pixelToClip);

private:
    int DrawWith(const UIDrawList& list, const glm::mat4& pixelToClip, bool depthTest);

    const GlApi& gl_;
    GpuCache& cache_;
    ShaderProgram program_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    std::vector<float> vertices_;
};

}  // namespace engine
