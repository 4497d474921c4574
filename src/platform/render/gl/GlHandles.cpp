/*
 * Creates GL objects and hands each back in an owning handle; a GL context must be current for
 * every call. A program is built by compiling both shaders behind a common header and linking
 * them, and a failure at either stage releases what was made so far and throws with the GL log.
 */
#include "platform/render/gl/GlHandles.h"

#include <stdexcept>
#include <vector>

namespace engine::gl {
namespace {

// The bodies use only what GLSL ES 3.00 also has, so WebGL 2 needs only another first line
// and the precisions ES leaves without a default.
#ifdef __EMSCRIPTEN__
constexpr const char* kHeader =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2DShadow;\n";
#else
constexpr const char* kHeader =
    "#version 330 core\n"
    "precision highp float;\n";
#endif

// GLSL wants #version ahead of any other code, so the header goes first and a body must not bring
// its own. The caller owns the returned shader and has to delete it.
GLuint compile(GLenum type, const std::string& body) {
    const GLuint shader = glCreateShader(type);
    const std::string source = std::string(kHeader) + body;
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed char, so log.data() is still a valid empty string when GL reports no
        // log.
        std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader does not compile: ") + log.data());
    }
    return shader;
}

}  // namespace

Buffer makeBuffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return Buffer(id);
}

VertexArray makeVertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return VertexArray(id);
}

Texture makeTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return Texture(id);
}

Program makeProgram(const std::string& vertexBody, const std::string& fragmentBody) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexBody);
    GLuint fs = 0;
    try {
        fs = compile(GL_FRAGMENT_SHADER, fragmentBody);
    } catch (...) {
        // A bare shader name has no owning handle, so it would leak if the second compile threw.
        glDeleteShader(vs);
        throw;
    }
    Program program(glCreateProgram());
    glAttachShader(program.get(), vs);
    glAttachShader(program.get(), fs);
    glLinkProgram(program.get());
    // GL keeps attached shaders until the program lets go of them, so deleting here is allowed and
    // spares the failure path below any shader cleanup.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::vector<char> log(1024, '\0');
        glGetProgramInfoLog(program.get(), static_cast<GLsizei>(log.size()), nullptr, log.data());
        // Unwinding destroys the local handle, which deletes the failed program.
        throw std::runtime_error(std::string("shaders do not link: ") + log.data());
    }
    return program;
}

Texture makeRgbaTexture(int width, int height, const void* rgba, bool repeat, bool mipmaps) {
    Texture texture = makeTexture();
    glBindTexture(GL_TEXTURE_2D, texture.get());
    // Pixel store is context state, not part of the texture: the alignment of 1 stays in force for
    // later uploads, and the new texture stays bound.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // The default minifying filter reads mipmaps; without any the texture would be incomplete
        // and not sample properly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return texture;
}

}  // namespace engine::gl
