/*
 * Turns a list of UI quads into one vertex array and draws it in runs that share a texture.
 * Initialize has to succeed first, since it creates the program, the buffer and the attribute
 * layout. Draw and DrawInWorld then supply a matrix and a depth-test choice to DrawWith, which
 * rebuilds the vertices on the CPU, uploads them whole and issues the draw calls. The list's order
 * is the blending order, so quads are grouped only where they are already neighbours.
 */
#include "engine/render/UIRenderer.h"

#include <array>
#include <cstdint>
#include <map>

#include "engine/render/ShaderSources.h"

namespace engine {
namespace {

// 2 + 2 + 4 + 4 + 1. The attribute offsets in Initialize and the insert order in DrawWith depend
// on this layout, so all three change together.
constexpr int kFloatsPerVertex = 13;  // position, uv, colour, glow (rgb, factor), dissolve

}  // namespace

UIRenderer::UIRenderer(const GlApi& gl, GpuCache& cache) : gl_(gl), cache_(cache), program_(gl) {}

// Both names stay 0 until Initialize has built the program, so a renderer that failed there
// deletes nothing. gl_ is a reference and must still be alive here.
UIRenderer::~UIRenderer() {
    if (vertexArray_ != 0) gl_.DeleteVertexArrays(1, &vertexArray_);
    if (vertexBuffer_ != 0) gl_.DeleteBuffers(1, &vertexBuffer_);
}

bool UIRenderer::Initialize(std::string* error) {
    if (!program_.Build("ui", ShaderSources::kUiVertex, ShaderSources::kUiFragment,
                        {{0, "a_position"}, {1, "a_uv"}, {2, "a_color"}, {3, "a_glow"}, {4, "a_dissolve"}},
                        error)) {
        return false;
    }
    gl_.GenVertexArrays(1, &vertexArray_);
    gl_.GenBuffers(1, &vertexBuffer_);
    gl_.BindVertexArray(vertexArray_);
    // VertexAttribPointer records whichever buffer is bound at the time, so this bind has to come
    // before the attribute setup.
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // 13 floats of 4 bytes make 52 bytes per vertex; the attributes start at bytes 0, 8, 16, 32
    // and 48.
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(2 * sizeof(float)));
    gl_.EnableVertexAttribArray(2);
    gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(4 * sizeof(float)));
    gl_.EnableVertexAttribArray(3);
    gl_.VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(8 * sizeof(float)));
    gl_.EnableVertexAttribArray(4);
    gl_.VertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(12 * sizeof(float)));
    gl_.BindVertexArray(0);
    return true;
}

int UIRenderer::Draw(const UIDrawList& list, int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    gl_.Viewport(0, 0, width, height);
    // Maps pixels to -1..1 with y flipped. At 800 x 600, pixel (0, 0) goes to (-1, 1) and (800,
    // 600) to (1, -1). glm indexes columns first, so [3] holds the translation.
    glm::mat4 pixelToClip(1.0f);
    pixelToClip[0][0] = 2.0f / static_cast<float>(width);
    pixelToClip[1][1] = -2.0f / static_cast<float>(height);
    pixelToClip[3][0] = -1.0f;
    pixelToClip[3][1] = 1.0f;
    return DrawWith(list, pixelToClip, false);
}

// Leaves the viewport as the caller set it, unlike Draw.
int UIRenderer::DrawInWorld(const UIDrawList& list, const glm::mat4& pixelToClip) {
    return DrawWith(list, pixelToClip, true);
}

int UIRenderer::DrawWith(const UIDrawList& list, const glm::mat4& pixelToClip, bool depthTest) {
    if (list.quads.empty()) return 0;
    // If two textures in the list share an id, the later one wins.
    std::map<std::uint32_t, const UITexture*> textures;
    for (const UITexture* texture : list.textures) {
        if (texture != nullptr) textures[texture->id] = texture;
    }
    auto textureOf = [&](std::uint32_t id) -> GLuint {
        auto it = textures.find(id);
        return id != 0 && it != textures.end() ? cache_.Get(*it->second)
                                               : cache_.Get(std::shared_ptr<Texture>());
    };

    // clear() keeps the capacity, so the member vector reuses its memory from one call to the
    // next.
    vertices_.clear();
    vertices_.reserve(list.quads.size() * 6 * kFloatsPerVertex);
    for (const UIQuad& q : list.quads) {
        // Both arrays run min, (max x, min y), max, (min x, max y); the index list below relies on
        // that order around the edge.
        std::array<glm::vec2, 4> corners = {q.min, {q.max.x, q.min.y}, q.max, {q.min.x, q.max.y}};
        std::array<glm::vec2, 4> uvs = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
        if (q.hasCorners) {
            corners = q.corners;
            uvs = q.cornerUv;
        }
        glm::vec4 glow(0.0f);
        float dissolve = 0.0f;
        // A negative or out-of-range index means no effect: glow and dissolve stay zero.
        if (q.effect >= 0 && static_cast<std::size_t>(q.effect) < list.effects.size()) {
            const UIEffectParams& e = list.effects[static_cast<std::size_t>(q.effect)];
            // The glow colour's alpha scales the factor: factor 2 with alpha 0.5 is sent as 1.
            glow = glm::vec4(glm::vec3(e.glowColor), e.glowFactor * e.glowColor.w);
            dissolve = e.dissolve;
        }
        // Two triangles; a triangle given with its last corner repeated makes the second empty.
        for (int i : {0, 1, 2, 0, 2, 3}) {
            const glm::vec2& p = corners[static_cast<std::size_t>(i)];
            const glm::vec2& uv = uvs[static_cast<std::size_t>(i)];
            vertices_.insert(vertices_.end(), {p.x, p.y, uv.x, uv.y, q.color.x, q.color.y, q.color.z,
                                               q.color.w, glow.x, glow.y, glow.z, glow.w, dissolve});
        }
    }

    if (depthTest) {
        gl_.Enable(GL_DEPTH_TEST);
        gl_.DepthFunc(GL_LEQUAL);
    } else {
        gl_.Disable(GL_DEPTH_TEST);
    }
    gl_.Disable(GL_CULL_FACE);
    gl_.Disable(GL_STENCIL_TEST);
    // Depth writes are off so that a blended quad does not hide the quads drawn after it.
    gl_.DepthMask(GL_FALSE);
    gl_.Enable(GL_BLEND);
    // Alpha uses GL_ONE for the source so that coverage adds up in the target: 0.5 over 0.5 gives
    // 0.75, where GL_SRC_ALPHA would give 0.5.
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    program_.Set("u_transform", pixelToClip);
    program_.Set("u_texture", 0);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindVertexArray(vertexArray_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                   vertices_.data(), GL_STREAM_DRAW);

    int calls = 0;
    std::size_t first = 0;
    // Textures 5, 5, 0, 5 take three calls, starting at vertices 0, 12 and 18; the last 5 is not
    // merged with the first two because that would change the order.
    while (first < list.quads.size()) {
        std::size_t last = first + 1;
        while (last < list.quads.size() && list.quads[last].texture == list.quads[first].texture) ++last;
        gl_.BindTexture(GL_TEXTURE_2D, textureOf(list.quads[first].texture));
        gl_.DrawArrays(GL_TRIANGLES, static_cast<GLint>(first * 6), static_cast<GLsizei>((last - first) * 6));
        first = last;
        ++calls;
    }
    gl_.BindVertexArray(0);
    // Blending and depth writes are put back; the depth test, culling and stencil test stay as set
    // above. With the depth mask left off, a later depth clear would have no effect.
    gl_.Disable(GL_BLEND);
    gl_.DepthMask(GL_TRUE);
    return calls;
}

}  // namespace engine
