#pragma once
// Draws the particles of every ParticleBurst that is still playing, and the streak of every
// Trail as a camera-facing ribbon. Particles are small camera-facing
// squares that tumble as they fly and fall, slowed by the air, fading out at the end. Each
// particle's flight is a function of its index and the burst's age alone, so nothing is
// stepped and the game's random source is never touched.
#include "platform/core/Math.h"
#include "platform/render/gl/ShaderProgram.h"

#include <utility>
#include <vector>

namespace engine {

class Engine;
class ParticleBurst;
class Trail;

class ParticleRenderer {
public:
    ParticleRenderer() = default;
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    bool init(bool gles);
    // Blending must be on and depth writes off.
    void render(Engine& engine, const Mat4& viewProj, Vec3 cameraRight, Vec3 cameraUp,
                Vec3 cameraPos, Vec3 fogColor, Vec2 fogRange);

private:
    void addBurst(const ParticleBurst& burst, Vec3 right, Vec3 up);
    void addTrail(const Trail& trail, Vec3 cameraPos);

    ShaderProgram program_;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    std::vector<float> vertices_;
    std::vector<std::pair<Vec3, float>> line_;
};

} // namespace engine
