#include "engine/render/ShadowMap.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

ShadowMap::~ShadowMap() {
    if (framebuffer_ != 0) gl_.DeleteFramebuffers(1, &framebuffer_);
    if (depth_ != 0) gl_.DeleteTextures(1, &depth_);
}

bool ShadowMap::Create(int size, std::string* error) {
    if (framebuffer_ != 0) gl_.DeleteFramebuffers(1, &framebuffer_);
    if (depth_ != 0) gl_.DeleteTextures(1, &depth_);
    framebuffer_ = depth_ = 0;
    fittedSize_ = size;
    size_ = size + 2 * MarginTexels(size);
    gl_.GenTextures(1, &depth_);
    gl_.BindTexture(GL_TEXTURE_2D, depth_);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT,
                   GL_UNSIGNED_INT, nullptr);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl_.GenFramebuffers(1, &framebuffer_);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    GLenum none = GL_NONE;
    gl_.DrawBuffers(1, &none);
    gl_.ReadBuffer(GL_NONE);
    GLenum status = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        if (error != nullptr)
            *error = "the shadow map framebuffer is incomplete (status " + std::to_string(status) + ")";
        gl_.DeleteFramebuffers(1, &framebuffer_);
        gl_.DeleteTextures(1, &depth_);
        framebuffer_ = depth_ = 0;
        return false;
    }
    return true;
}

glm::mat4 ShadowMap::Fit(const glm::vec3& lightDirection, const glm::vec3& focus, float radius) const {
    glm::vec3 direction = glm::normalize(lightDirection);
    glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAt(glm::vec3(0.0f), direction, up);
    // The texels are those of a map of the fitted size over the sphere; the centre moves in
    // whole steps of the margin, and the margin keeps the sphere inside wherever it lies within
    // a step. Whole texels in light space keep the shadow edges from crawling.
    glm::vec3 center = glm::vec3(view * glm::vec4(focus, 1.0f));
    const float texel = 2.0f * radius / static_cast<float>(fittedSize_ > 0 ? fittedSize_ : 1);
    const float step = texel * static_cast<float>(std::max(MarginTexels(fittedSize_), 1));
    center = glm::floor(center / step) * step;
    const float half = radius + step;
    const float depthReach = radius * 4.0f;  // as deep as before: the same depth per metre
    glm::mat4 projection = glm::ortho(center.x - half, center.x + half, center.y - half, center.y + half,
                                      -center.z - depthReach, -center.z + depthReach);
    return projection * view;
}

}  // namespace engine
