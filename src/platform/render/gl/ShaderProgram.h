#pragma once
// A linked GLSL program. Sources are written in the common subset of GLSL 3.30 core and GLSL ES
// 3.00; the version line and default precisions are put in front here.
#include "platform/core/Math.h"
#include "platform/render/gl/GlFunctions.h"

#include <string>
#include <unordered_map>

namespace engine {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False, with the compiler's log as a warning, when either stage fails.
    bool build(const char* name, const char* vertexSource, const char* fragmentSource, bool gles);
    bool valid() const { return program_ != 0; }
    void use() const { gl::UseProgram(program_); }

    // Uniforms by name; unknown names are ignored (the compiler may drop unused ones).
    void set(const char* name, int v);
    void set(const char* name, float v);
    void set(const char* name, Vec2 v);
    void set(const char* name, Vec3 v);
    void set(const char* name, Vec4 v);
    void set(const char* name, const glm::mat3& m);
    void set(const char* name, const Mat4& m);

private:
    GLint location(const char* name);
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

} // namespace engine
