/*
 * Builds a GLSL program from a vertex and a fragment source and sets its uniforms by name. build()
 * compiles both stages, links them and stores the program only when all of that worked, so a
 * failed first build leaves valid() false. The set() overloads find their uniform through
 * location(), which asks the driver once per name and remembers the answer. glUniform calls act on
 * the program in use, so use() must come before set().
 */
#include "platform/render/gl/ShaderProgram.h"

#include "platform/core/Log.h"

#include <glm/gtc/type_ptr.hpp>

#include <vector>

namespace engine {
namespace {

constexpr const char* kDesktopHeader = "#version 330 core\n";
constexpr const char* kEsHeader = "#version 300 es\n";
constexpr const char* kPrecisions = "precision highp float;\n"
                                    "precision highp int;\n"
                                    "precision highp sampler2D;\n"
                                    "precision highp sampler2DShadow;\n";

GLuint compile(const char* name, GLenum stage, const char* source, bool gles) {
    GLuint s = gl::CreateShader(stage);
    // The version line has to come first in the joined text: GLSL allows only white space and
    // comments before it.
    const char* parts[] = {gles ? kEsHeader : kDesktopHeader, kPrecisions, source};
    gl::ShaderSource(s, 3, parts, nullptr);
    gl::CompileShader(s);
    GLint ok = 0;
    gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        gl::GetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        gl::GetShaderInfoLog(s, length, nullptr, text.data());
        Log::warning(std::string("Shader ") + name +
                     (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                     " does not compile: " + text.data());
        gl::DeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) {
        gl::DeleteProgram(program_);
    }
}

bool ShaderProgram::build(const char* name, const char* vertexSource, const char* fragmentSource,
                          bool gles) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource, gles);
    GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource, gles);
    // Both stages are compiled before this test, so one run logs the errors of both; a stage that
    // did compile must still be deleted.
    if (!vs || !fs) {
        if (vs) {
            gl::DeleteShader(vs);
        }
        if (fs) {
            gl::DeleteShader(fs);
        }
        return false;
    }
    GLuint p = gl::CreateProgram();
    gl::AttachShader(p, vs);
    gl::AttachShader(p, fs);
    gl::LinkProgram(p);
    // An attached shader is only marked here and lives until its program goes, so both paths below
    // free the stages along with the program.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[2048] = {0};
        gl::GetProgramInfoLog(p, sizeof text, nullptr, text);
        Log::warning(std::string("Shader ") + name + " does not link: " + text);
        gl::DeleteProgram(p);
        return false;
    }
    program_ = p;
    return true;
}

GLint ShaderProgram::location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) {
        return it->second;
    }
    // A name the program lacks gives -1, which is cached too; glUniform silently skips that
    // location.
    GLint loc = gl::GetUniformLocation(program_, name);
    locations_.emplace(name, loc);
    return loc;
}

void ShaderProgram::set(const char* name, int v) {
    gl::Uniform1i(location(name), v);
}
void ShaderProgram::set(const char* name, float v) {
    gl::Uniform1f(location(name), v);
}
void ShaderProgram::set(const char* name, Vec2 v) {
    gl::Uniform2f(location(name), v.x, v.y);
}
void ShaderProgram::set(const char* name, Vec3 v) {
    gl::Uniform3f(location(name), v.x, v.y, v.z);
}
void ShaderProgram::set(const char* name, Vec4 v) {
    gl::Uniform4f(location(name), v.x, v.y, v.z, v.w);
}
void ShaderProgram::set(const char* name, const glm::mat3& m) {
    gl::UniformMatrix3fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::set(const char* name, const Mat4& m) {
    gl::UniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}

} // namespace engine
