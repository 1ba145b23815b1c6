#pragma once
// UIRenderer: draws the interface canvas's draw list — textured, coloured quads in screen
// pixels (origin top-left) — over whatever is in the bound framebuffer.
//
// Quads are drawn in list order; consecutive quads with the same texture go in one draw call.
// Texture id 0, or an id the list does not carry, draws plain white (the quad's colour).

#include <string>
#include <vector>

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

private:
    const GlApi& gl_;
    GpuCache& cache_;
    ShaderProgram program_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    std::vector<float> vertices_;
};

}  // namespace engine
