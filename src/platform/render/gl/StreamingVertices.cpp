/*
 * Creates one vertex array whose two float attributes are read alternately from a single buffer,
 * which gets no storage here.
 */
#include "platform/render/gl/StreamingVertices.h"

namespace engine {

void makeStreamingVertices(GLuint& vao, GLuint& buffer, int firstSize, int secondSize) {
    gl::GenVertexArrays(1, &vao);
    gl::BindVertexArray(vao);
    gl::GenBuffers(1, &buffer);
    gl::BindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto stride = static_cast<GLsizei>((firstSize + secondSize) * sizeof(float));
    gl::EnableVertexAttribArray(0);
    // Attribute pointers record the buffer bound at this moment, so it is bound first.
    gl::VertexAttribPointer(0, firstSize, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, secondSize, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(firstSize * sizeof(float)));
    gl::BindVertexArray(0);
}

} // namespace engine
