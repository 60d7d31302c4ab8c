#pragma once
// Draws the 3D scene seen by the active Camera: every active MeshRenderer lit by the Light with
// its shadow map, distance fog and the sky from RenderSettings, and particle bursts.
//
// The world is y-up, z-forward, x-right (left-handed); OpenGL's eye space looks down -z, so
// the view matrix flips z. That flip mirrors screen winding, so front faces are clockwise here.
//
// The solid parts of each object are drawn as one PartBatch; see-through parts (nets) are
// drawn one by one, far first, after everything solid.
#include "platform/core/Math.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/gl/GpuMesh.h"
#include "platform/render/gl/PartBatch.h"
#include "platform/render/gl/ParticleRenderer.h"
#include "platform/render/gl/ShaderProgram.h"
#include "platform/render/gl/ShadowMap.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class MeshRenderer;

class SceneRenderer {
public:
    // False when a shader would not build; the renderer then only clears the screen.
    bool init(bool gles);
    void render(Engine& engine, IVec2 drawable);

    // Draw calls of solid objects and see-through parts in the last frame, for the benchmark.
    int drawCalls() const { return drawCalls_; }
    // The last frame's camera, for labels placed in the world; false before a camera drew.
    bool lastViewProjection(Mat4& out) const {
        out = lastViewProj_;
        return haveView_;
    }

private:
    Mat4 lastViewProj_{1.0f};
    bool haveView_ = false;
    struct View {
        Mat4 viewProj;
        Vec3 cameraPos;
        Vec3 fogColor{0.0f};
        Vec2 fogRange{0.0f, 0.0f}; // start, 1 / (end - start); 0 = no fog
    };
    // One object's solid parts, placed for this frame.
    struct Solid {
        const PartBatch* batch;
        Mat4 model;
        float distance; // from the camera; negative when out of view (a shadow caster only)
        bool castShadow;
    };
    // One see-through part.
    struct Glass {
        const GpuMesh* mesh;
        Mat4 model;
        Vec4 color;
        float distance;
    };

    const GpuMesh* meshFor(MeshKind kind, float capsuleHeight);
    PartBatch& batchFor(const GameObject& object, const std::vector<const MeshRenderer*>& parts);
    void collect(Engine& engine, const View& view, const Mat4& lightViewProj, bool shadows);
    void drawShadows(const Mat4& lightViewProj);
    void drawSolids();
    void drawGlass();
    void dropUnusedBatches();

    ShaderProgram mesh_;
    ShaderProgram depth_;
    ShaderProgram sky_;
    ShadowMap shadowMap_;
    ParticleRenderer particles_;
    GLuint emptyVao_ = 0;
    bool ready_ = false;
    uint64_t frame_ = 0;
    std::map<std::pair<MeshKind, int>, std::unique_ptr<GpuMesh>> meshes_;
    std::unordered_map<const GameObject*, std::unique_ptr<PartBatch>> batches_;
    std::vector<Solid> solids_;
    std::vector<Glass> glass_;
    std::vector<const MeshRenderer*> solidParts_;
    int drawCalls_ = 0;
};

// OpenGL eye-space matrix of a camera at `position` turned by `rotation`.
Mat4 viewMatrix(const Vec3& position, const Quat& rotation);

} // namespace engine
