/*
 * Owns a square depth texture with its framebuffer and computes the light matrix that goes with
 * it. create() comes first, since fit() and begin() depend on the size it stores. Casters are
 * drawn between begin() and end(), and the same matrix from fit() must serve both that pass and
 * the later lookup.
 */
#include "platform/render/gl/ShadowMap.h"

#include "platform/core/Log.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {
namespace {

// Half the width of the shadowed box, in units: a little more than the goal ahead and the
// keepers around it.
constexpr float kHalfExtent = 24.0f;
// How far back towards the sun the light's eye sits, and the depth it covers.
constexpr float kEyeDistance = 60.0f;
// Measured from the eye: with the near plane at 1, the box runs from 59 units on the light's side
// of the focus to 60 beyond it.
constexpr float kDepthRange = 120.0f;

} // namespace

ShadowMap::~ShadowMap() {
    if (framebuffer_) {
        gl::DeleteFramebuffers(1, &framebuffer_);
    }
    if (texture_) {
        gl::DeleteTextures(1, &texture_);
    }
}

bool ShadowMap::create(int size) {
    size_ = size;
    gl::GenTextures(1, &texture_);
    gl::BindTexture(GL_TEXTURE_2D, texture_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                   GL_UNSIGNED_INT, nullptr);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a sampler2DShadow lookup return the result of a depth test, 1 where the point is no
    // farther than the stored depth. The linear filter then blends neighbouring results.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl::GenFramebuffers(1, &framebuffer_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    GLenum none = GL_NONE;
    // There is no colour attachment, and desktop OpenGL may call the framebuffer incomplete while
    // a draw or read buffer names one.
    gl::DrawBuffers(1, &none);
    gl::ReadBuffer(GL_NONE);
    GLenum status = gl::CheckFramebufferStatus(GL_FRAMEBUFFER);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::warning("Shadow map: the driver refuses a depth target; drawing without shadows");
        gl::DeleteFramebuffers(1, &framebuffer_);
        framebuffer_ = 0;
        return false;
    }
    return true;
}

Mat4 ShadowMap::fit(Vec3 direction, Vec3 focus) const {
    Vec3 dir = glm::normalize(direction);
    // lookAt crosses the up vector with the view direction, which collapses when they are
    // parallel, so a nearly vertical light takes z as up.
    Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    Mat4 view = glm::lookAt(focus - dir * kEyeDistance, focus, up);
    Mat4 proj = glm::ortho(-kHalfExtent, kHalfExtent, -kHalfExtent, kHalfExtent, 1.0f, kDepthRange);
    Mat4 m = proj * view;
    // Snap the world origin to a whole texel so the map slides in texel steps.
    Vec4 origin = m * Vec4(0, 0, 0, 1);
    // Clip space is 2 wide, so half the size turns it into texels. For size 2048, origin.x =
    // 0.3003 is texel 307.51, snapped to 308, a shift of about 0.0005. Without this, shadow edges
    // would shimmer as the focus moves.
    float halfSize = static_cast<float>(size_) * 0.5f;
    Vec2 texel(origin.x * halfSize, origin.y * halfSize);
    Vec2 snapped(std::round(texel.x), std::round(texel.y));
    Vec2 shift = (snapped - texel) / halfSize;
    Mat4 nudge = glm::translate(Mat4(1.0f), Vec3(shift, 0.0f));
    return nudge * m;
}

void ShadowMap::begin() const {
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl::Viewport(0, 0, size_, size_);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
}

// The viewport stays at the map's size, so the next pass has to set its own.
void ShadowMap::end() const {
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace engine
