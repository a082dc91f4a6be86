// Compiles two shader sources and links them into one program. gl_compile_program stops at the
// first failure, releases what it made so far, and returns 0 with the driver's log in error; on
// success error is left as it was. A GL context must be current.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include "engine/render/gl_program.h"

namespace ws {

namespace {

std::string shader_log(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero byte and is 0 when there is no log; the string
    // then still has one character.
    std::string text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return text;
}

GLuint compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + shader_log(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

unsigned gl_compile_program(const char* vertex_source, const char* fragment_source, std::string& error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex_source, error);
    if (!vs) return 0;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_source, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string text(static_cast<size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, text.data());
        error = "shader link: " + text;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace ws
