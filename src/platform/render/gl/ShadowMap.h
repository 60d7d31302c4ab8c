#pragma once
// The sun's depth map: a square depth texture the lit pass compares against. It covers a box
// around the part of the pitch in front of the camera and moves with it in whole texels, so
// shadow edges do not crawl as the camera follows the ball.
#include "platform/core/Math.h"
#include "platform/render/gl/GlFunctions.h"

namespace engine {

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // False (and no shadows) when the driver refuses the depth target.
    bool create(int size);
    bool valid() const { return framebuffer_ != 0; }
    int size() const { return size_; }

    // Light-space matrix for a sun travelling along `direction`, centred on `focus`.
    Mat4 fit(Vec3 direction, Vec3 focus) const;
    // Binds the depth target for drawing; end() restores the window's framebuffer.
    void begin() const;
    void end() const;
    GLuint texture() const { return texture_; }

private:
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    int size_ = 0;
};

} // namespace engine
