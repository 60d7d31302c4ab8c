#pragma once
// Uploads a picture with its whole mipmap chain built on the CPU: a software driver builds
// mipmaps by drawing, which costs a shader compile at startup.
#include "platform/render/gl/GlFunctions.h"

namespace engine {

// `channels` is 1 (GL_R8) or 4 (GL_RGBA8); rows are tightly packed. Leaves the texture bound,
// with trilinear filtering and clamped edges.
GLuint uploadMipmapped(const unsigned char* pixels, int width, int height, int channels);

} // namespace engine
