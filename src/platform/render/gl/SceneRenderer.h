#pragma once
// Draws the 3D scene seen by the active Camera: the sky, every active MeshRenderer lit by the
// Light with its shadow map, distance fog from RenderSettings, and particle bursts.
//
// The world is y-up, z-forward, x-right (left-handed); OpenGL's eye space looks down -z, so
// the view matrix flips z. That flip mirrors screen winding, so front faces are clockwise here.
#include "platform/core/Math.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/gl/GpuMesh.h"
#include "platform/render/gl/ParticleRenderer.h"
#include "platform/render/gl/ShaderProgram.h"
#include "platform/render/gl/ShadowMap.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class Engine;

class SceneRenderer {
public:
    // False when a shader would not build; the renderer then only clears the screen.
    bool init(bool gles);
    void render(Engine& engine, IVec2 drawable);

    // Counters of the last frame, for the benchmark.
    int drawnParts() const { return drawnParts_; }

private:
    struct Part {
        const GpuMesh* mesh;
        Mat4 model;
        Vec4 color;
        float stripes;
        bool castShadow;
        float distance; // from the camera, for sorting see-through parts
    };
    struct View {
        Mat4 viewProj;
        Vec3 cameraPos;
        Vec3 fogColor{0.0f};
        Vec2 fogRange{0.0f, 0.0f}; // start, 1 / (end - start); 0 = no fog
    };

    const GpuMesh* meshFor(MeshKind kind, float capsuleHeight);
    void collect(Engine& engine, const View& view, const Mat4& lightViewProj, bool shadows);
    void drawShadows(const Mat4& lightViewProj);
    void drawParts(const std::vector<const Part*>& parts);

    ShaderProgram mesh_;
    ShaderProgram depth_;
    ShaderProgram sky_;
    ShadowMap shadowMap_;
    ParticleRenderer particles_;
    GLuint emptyVao_ = 0;
    bool ready_ = false;
    std::map<std::pair<MeshKind, int>, std::unique_ptr<GpuMesh>> meshes_;
    std::vector<Part> parts_;
    std::vector<const Part*> casters_;
    std::vector<const Part*> opaque_;
    std::vector<const Part*> seeThrough_;
    int drawnParts_ = 0;
};

// OpenGL eye-space matrix of a camera at `position` turned by `rotation`.
Mat4 viewMatrix(const Vec3& position, const Quat& rotation);

} // namespace engine
