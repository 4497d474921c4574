// Owning wrappers for GL object names, so every buffer, texture and program is freed once.
#pragma once

#if __has_include(<GL/glcorearb.h>)
#include <GL/glcorearb.h>
#else
#include <GLES3/gl3.h>  // WebGL 2 in a browser
#endif

#include <string>
#include <utility>

namespace engine::gl {

template <void (*Delete)(GLuint)>
class Handle {
public:
    Handle() = default;
    explicit Handle(GLuint id) : id_(id) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle(Handle&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            reset();
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    ~Handle() { reset(); }

    GLuint get() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void reset() {
        if (id_ != 0) Delete(id_);
        id_ = 0;
    }

private:
    GLuint id_ = 0;
};

inline void deleteBuffer(GLuint id) {
    glDeleteBuffers(1, &id);
}
inline void deleteVertexArray(GLuint id) {
    glDeleteVertexArrays(1, &id);
}
inline void deleteTexture(GLuint id) {
    glDeleteTextures(1, &id);
}
inline void deleteFramebuffer(GLuint id) {
    glDeleteFramebuffers(1, &id);
}
inline void deleteRenderbuffer(GLuint id) {
    glDeleteRenderbuffers(1, &id);
}
inline void deleteProgram(GLuint id) {
    glDeleteProgram(id);
}

using Buffer = Handle<deleteBuffer>;
using VertexArray = Handle<deleteVertexArray>;
using Texture = Handle<deleteTexture>;
using Framebuffer = Handle<deleteFramebuffer>;
using Renderbuffer = Handle<deleteRenderbuffer>;
using Program = Handle<deleteProgram>;

Buffer makeBuffer();
VertexArray makeVertexArray();
Texture makeTexture();

// Compiles and links a vertex and fragment shader pair written for "#version 330 core"; the
// header is added here so the same bodies could take an ES one. Throws with the GL log on error.
Program makeProgram(const std::string& vertexBody, const std::string& fragmentBody);

// Uploads RGBA rows (bottom first) into a new repeating, mipmapped texture.
Texture makeRgbaTexture(int width, int height, const void* rgba, bool repeat, bool mipmaps);

}  // namespace engine::gl
