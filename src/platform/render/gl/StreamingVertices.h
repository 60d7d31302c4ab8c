#pragma once
// A vertex array over one buffer that is refilled every frame, with two float attributes laid
// side by side in each vertex (position, then colour or texture coordinates).
#include "platform/render/gl/GlFunctions.h"

namespace engine {

// Makes the array and buffer: attribute 0 has `firstSize` floats, attribute 1 `secondSize`.
void makeStreamingVertices(GLuint& vao, GLuint& buffer, int firstSize, int secondSize);

} // namespace engine
