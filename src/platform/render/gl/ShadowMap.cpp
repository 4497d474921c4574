#include "platform/render/gl/ShadowMap.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::gl {

glm::mat4 ShadowMap::fit(glm::vec3 eye, glm::vec3 forward, glm::vec3 toLight, float halfExtent,
                         int size) {
    glm::vec3 ahead(forward.x, 0.0f, forward.z);
    ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : glm::vec3(0.0f);
    // Most of what the chase camera shows lies ahead of it.
    const glm::vec3 centre = eye + ahead * (halfExtent * 0.6f);
    const glm::vec3 along = glm::normalize(toLight);
    const glm::vec3 up =
        std::abs(along.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    // A view that only turns with the sun, so moving the box is a pure shift in it.
    const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), -along, up);
    glm::vec3 c(view * glm::vec4(centre, 1.0f));
    const float texel = 2.0f * halfExtent / static_cast<float>(std::max(size, 1));
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // Deep enough for the tall props and the drop below an elevated track.
    const float depth = 150.0f;
    const glm::mat4 projection = glm::ortho(c.x - halfExtent, c.x + halfExtent, c.y - halfExtent,
                                            c.y + halfExtent, -c.z - depth, -c.z + depth);
    return projection * view;
}

ShadowMap::ShadowMap() {
    GLuint id = 0;
    glGenFramebuffers(1, &id);
    framebuffer_ = Framebuffer(id);
}

void ShadowMap::resize(int size) {
    if (size == size_ && depth_) return;
    size_ = size;
    depth_ = makeTexture();
    glBindTexture(GL_TEXTURE_2D, depth_.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Compared in the sampler, and filtered, so each tap is already a soft 2x2 test.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_.get(), 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowMap::begin() {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFramebuffer_);
    glGetIntegerv(GL_VIEWPORT, previousViewport_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glViewport(0, 0, size_, size_);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::end() {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
    glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2],
               previousViewport_[3]);
}

}  // namespace engine::gl
