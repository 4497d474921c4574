// The sun's shadow map: a depth picture of what lies in a box around the chase camera's view,
// seen from the sun, which the lit shader compares against to find what is in shade.
#pragma once

#include <glm/glm.hpp>

#include "platform/render/gl/GlHandles.h"

namespace engine::gl {

class ShadowMap {
public:
    // Where the box lies and how finely it is sampled. The box is `halfExtent` metres either
    // side of a centre ahead of the eye, snapped to whole texels so edges do not crawl as the
    // camera moves.
    static glm::mat4 fit(glm::vec3 eye, glm::vec3 forward, glm::vec3 toLight, float halfExtent,
                         int size);

    ShadowMap();
    // Makes the depth picture `size` texels square (again only when the size changes).
    void resize(int size);
    // Binds the depth picture for drawing into; end() puts back the framebuffer and viewport.
    void begin();
    void end();

    int size() const { return size_; }
    GLuint texture() const { return depth_.get(); }

private:
    Texture depth_;
    Framebuffer framebuffer_;
    int size_ = 0;
    GLint previousFramebuffer_ = 0;
    GLint previousViewport_[4] = {0, 0, 0, 0};
};

}  // namespace engine::gl
