/*
 * Draws a frame as seen by the first active camera. render() sets up the view, has collect() cull
 * and sort the parts into solids_ and glass_, fills the shadow map, then draws solids, sky,
 * see-through parts and particles, in an order that the depth and blend state depends on. Opaque
 * parts are drawn as one PartBatch per object, kept across frames in batches_ and aged by frame_;
 * see-through parts are drawn singly with meshes shared through meshes_. init() comes first, and a
 * frame without working shaders or a camera is merely cleared.
 */
#include "platform/render/gl/SceneRenderer.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/Shaders.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr int kShadowMapSize = 1024;
// How far ahead of the camera the shadowed box is centred, in units.
constexpr float kShadowFocusAhead = 14.0f;
// A batch not drawn for this many frames belongs to an object that is gone.
constexpr uint64_t kBatchIdleFrames = 120;
// Half the diagonal of the unit cube: every unit shape fits a sphere this big.
constexpr float kUnitRadius = 0.8661f;
const Vec4 kNoCameraColor{0.08f, 0.09f, 0.11f, 1.0f};

// Takes the first match in the engine's object order, testing just the component that
// getComponent() returns; null when there is none.
template <class T> T* firstActive(Engine& engine) {
    for (GameObject* o : engine.objects()) {
        if (!o->activeInHierarchy()) {
            continue;
        }
        if (T* t = o->getComponent<T>(); t && t->enabled()) {
            return t;
        }
    }
    return nullptr;
}

// The six planes of a view volume, pointing inwards (x, y, z, distance).
std::array<Vec4, 6> frustumPlanes(const Mat4& m) {
    Vec4 row[4];
    for (int i = 0; i < 4; ++i) {
        row[i] = Vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
    }
    // A clip-space point is inside when -w <= x <= w, and likewise for y and z. Each side of that
    // is the last row plus or minus another row, which is the plane itself.
    std::array<Vec4, 6> p = {row[3] + row[0], row[3] - row[0], row[3] + row[1],
                             row[3] - row[1], row[3] + row[2], row[3] - row[2]};
    for (Vec4& plane : p) {
        // With a unit normal, the plane equation gives a real distance that sphereVisible() can
        // compare with a radius.
        plane /= glm::length(Vec3(plane));
    }
    return p;
}

// Rejects a sphere wholly behind one plane: at distance -3, radius 2 is out and radius 4 stays. A
// sphere outside near a corner may pass, which costs a draw but loses nothing visible.
bool sphereVisible(const std::array<Vec4, 6>& planes, const Vec3& centre, float radius) {
    for (const Vec4& p : planes) {
        if (glm::dot(Vec3(p), centre) + p.w < -radius) {
            return false;
        }
    }
    return true;
}

} // namespace

// The inverse placement leaves +z ahead of the camera, while the projection looks along -z, so z
// is negated: a point 5 ahead lands at -5. This mirroring also flips the winding on screen, so it
// must stay in step with the front-face setting in render().
Mat4 viewMatrix(const Vec3& position, const Quat& rotation) {
    Mat4 world = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

bool SceneRenderer::init(bool gles) {
    // The first failure skips the remaining builds. The shadow map and vertex array are still
    // made, and render() checks ready_ before using any shader.
    ready_ = mesh_.build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, gles) &&
             depth_.build("depth", shaders::kDepthVertex, shaders::kDepthFragment, gles) &&
             sky_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment, gles) &&
             particles_.init(gles);
    shadowMap_.create(kShadowMapSize);
    // Core OpenGL won't draw without a vertex array bound, even when no attribute is read, as for
    // the sky.
    gl::GenVertexArrays(1, &emptyVao_);
    return ready_;
}

const GpuMesh* SceneRenderer::meshFor(MeshKind kind, float capsuleHeight) {
    // Heights are keyed in tenths, the step partMatrix() rounds to: 2.5 becomes 25, and a small
    // float error can't add a second mesh.
    auto key = std::make_pair(kind, static_cast<int>(std::lround(capsuleHeight * 10.0f)));
    auto it = meshes_.find(key);
    if (it == meshes_.end()) {
        it =
            meshes_.emplace(key, std::make_unique<GpuMesh>(MeshBuilder::build(kind, capsuleHeight)))
                .first;
    }
    return it->second.get();
}

PartBatch& SceneRenderer::batchFor(const GameObject& object,
                                   const std::vector<const MeshRenderer*>& parts) {
    std::unique_ptr<PartBatch>& slot = batches_[&object];
    if (!slot) {
        slot = std::make_unique<PartBatch>();
    }
    // A changed part (or a new object where a destroyed one was) rebuilds the batch.
    uint64_t signature = PartBatch::signature(parts);
    // A fresh batch is empty, which forces its first build whatever the signature is.
    if (slot->signatureBuilt() != signature || slot->empty()) {
        slot->build(parts, signature);
    }
    // Stamped before the visibility tests in collect(), so an object that is merely out of view
    // keeps its batch.
    slot->lastUsedFrame = frame_;
    return *slot;
}

void SceneRenderer::collect(Engine& engine, const View& view, const Mat4& lightViewProj,
                            bool shadows) {
    solids_.clear();
    glass_.clear();
    auto viewPlanes = frustumPlanes(view.viewProj);
    auto lightPlanes = frustumPlanes(lightViewProj);
    for (GameObject* o : engine.objects()) {
        if (!o->activeInHierarchy()) {
            continue;
        }
        solidParts_.clear();
        bool haveWorld = false;
        Mat4 world(1.0f);
        for (const auto& c : o->components()) {
            auto* r = dynamic_cast<MeshRenderer*>(c.get());
            // Alpha decides the path: 0 or less is skipped, 1 or more joins the object's batch,
            // and a value between, such as 0.4, is drawn as glass.
            if (!r || !r->enabled() || r->color.w <= 0.0f) {
                continue;
            }
            if (!haveWorld) {
                world = o->transform().localToWorld();
                haveWorld = true;
            }
            if (r->color.w >= 1.0f) {
                solidParts_.push_back(r);
                continue;
            }
            float capsuleHeight = 1.0f;
            Mat4 model = world * partMatrix(*r, capsuleHeight);
            Vec3 centre(model[3]);
            // The longest axis stands for all three, so uneven scaling can't leave the shape
            // outside: scales of 1, 2 and 3 at height 1 give 0.8661 * 3 = 2.5983.
            float radius = kUnitRadius * capsuleHeight *
                           std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])),
                                     glm::length(Vec3(model[2]))});
            if (sphereVisible(viewPlanes, centre, radius)) {
                glass_.push_back({meshFor(r->kind(), capsuleHeight), model, r->color,
                                  glm::length(centre - view.cameraPos)});
            }
        }
        if (solidParts_.empty()) {
            continue;
        }
        const PartBatch& batch = batchFor(*o, solidParts_);
        if (batch.empty()) {
            continue;
        }
        Vec3 centre = Vec3(world * Vec4(batch.centre(), 1.0f));
        float radius =
            batch.radius() * std::max({glm::length(Vec3(world[0])), glm::length(Vec3(world[1])),
                                       glm::length(Vec3(world[2]))});
        bool seen = sphereVisible(viewPlanes, centre, radius);
        bool casts = shadows && batch.castsShadow() && sphereVisible(lightPlanes, centre, radius);
        if (seen || casts) {
            // A distance of -1 marks an object that is out of view but casts a shadow into the
            // map; drawSolids() skips it. The entry points into batches_, so no batch may be
            // dropped until the frame is drawn.
            solids_.push_back(
                {&batch, world, seen ? glm::length(centre - view.cameraPos) : -1.0f, casts});
        }
    }
    // Solid objects near first, so the depth test spares the software rasteriser the hidden
    // pixels of the pitch; see-through parts far first, so they blend in the right order.
    std::sort(solids_.begin(), solids_.end(),
              [](const Solid& a, const Solid& b) { return a.distance < b.distance; });
    std::sort(glass_.begin(), glass_.end(),
              [](const Glass& a, const Glass& b) { return a.distance > b.distance; });
}

void SceneRenderer::drawShadows(const Mat4& lightViewProj) {
    shadowMap_.begin();
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more on steep slopes, so that lit surfaces
    // don't shadow themselves. It is switched off afterwards, or the scene's own depths would
    // shift too.
    gl::PolygonOffset(2.0f, 4.0f);
    depth_.use();
    depth_.set("uLightViewProj", lightViewProj);
    for (const Solid& s : solids_) {
        if (s.castShadow) {
            depth_.set("uModel", s.model);
            s.batch->drawCasters();
        }
    }
    gl::Disable(GL_POLYGON_OFFSET_FILL);
    shadowMap_.end();
}

// Expects mesh_ in use with the frame's uniforms set; just the two matrices change per object.
void SceneRenderer::drawSolids() {
    for (const Solid& s : solids_) {
        if (s.distance < 0.0f) {
            continue;
        }
        mesh_.set("uModel", s.model);
        // The inverse transpose keeps normals at right angles to their surfaces under uneven
        // scaling.
        mesh_.set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(s.model))));
        s.batch->draw();
        ++drawCalls_;
    }
}

void SceneRenderer::drawGlass() {
    // A single part's mesh has no colour or stripes of its own: they are constant attributes.
    gl::VertexAttrib2f(3, 0.0f, 0.0f);
    for (const Glass& g : glass_) {
        mesh_.set("uModel", g.model);
        mesh_.set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(g.model))));
        // GpuMesh enables attributes 0 and 1 alone, so attribute 2, where a batch stores its
        // colour, is read from this current value.
        gl::VertexAttrib4f(2, g.color.x, g.color.y, g.color.z, g.color.w);
        g.mesh->draw();
        ++drawCalls_;
    }
}

void SceneRenderer::dropUnusedBatches() {
    for (auto it = batches_.begin(); it != batches_.end();) {
        // Adding on the left avoids an unsigned wrap in the first 120 frames. A batch last used in
        // frame 10 goes in frame 131, since 10 + 120 < 131.
        if (it->second->lastUsedFrame + kBatchIdleFrames < frame_) {
            it = batches_.erase(it);
        } else {
            ++it;
        }
    }
}

void SceneRenderer::render(Engine& engine, IVec2 drawable) {
    drawCalls_ = 0;
    ++frame_;
    gl::Viewport(0, 0, drawable.x, drawable.y);
    Camera* camera = firstActive<Camera>(engine);
    // The stored view is left alone here and keeps describing the last frame drawn through a
    // camera.
    if (!ready_ || !camera || drawable.x <= 0 || drawable.y <= 0) {
        gl::ClearColor(kNoCameraColor.x, kNoCameraColor.y, kNoCameraColor.z, 1.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    Light* light = firstActive<Light>(engine);
    RenderSettings* settings = firstActive<RenderSettings>(engine);

    Transform& eye = camera->transform();
    float aspect = static_cast<float>(drawable.x) / static_cast<float>(drawable.y);
    // The projection needs a near plane above zero and a far plane beyond it: 0 and 0 become 0.01
    // and 0.11.
    float nearClip = std::max(0.01f, camera->nearClip);
    float farClip = std::max(nearClip + 0.1f, camera->farClip);
    Mat4 proj = glm::perspective(glm::radians(camera->verticalFieldOfView(aspect)), aspect,
                                 nearClip, farClip);
    View view;
    Vec2 shake = camera->shakeOffset();
    // The shake moves the eye within its own plane before anything uses it, so culling, fog and
    // shadows follow the same position.
    view.cameraPos = eye.position() + eye.right() * shake.x + eye.up() * shake.y;
    view.viewProj = proj * viewMatrix(view.cameraPos, eye.rotation());
    lastViewProj_ = view.viewProj;
    haveView_ = true;
    Vec4 background = camera->clearColor;
    if (settings) {
        view.fogColor = Vec3(settings->fogColor);
        float span = settings->fogEnd - settings->fogStart;
        // Holds the start and the inverse of the span: 20 to 70 gives (20, 0.02). An empty or
        // reversed span gives 0 instead of dividing by zero.
        view.fogRange = Vec2(settings->fogStart, span > 0.0f ? 1.0f / span : 0.0f);
        background = settings->fogColor;
    }

    bool shadows = light && light->shadows && shadowMap_.valid();
    // Without a light the sun's colour is black, but the direction is still normalised and fitted
    // below, so it must not be zero.
    Vec3 sunDir = light ? light->transform().forward() : Vec3(0.3f, -1.0f, 0.4f);
    Vec3 focus = view.cameraPos + eye.forward() * kShadowFocusAhead;
    focus.y = 0.0f;
    Mat4 lightViewProj = shadowMap_.fit(sunDir, focus);
    collect(engine, view, lightViewProj, shadows);
    if (shadows) {
        drawShadows(lightViewProj);
    }

    gl::Viewport(0, 0, drawable.x, drawable.y);
    gl::ClearColor(background.x, background.y, background.z, 1.0f);
    // Clearing obeys the depth mask, so with writes off the old depths would survive.
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl::Enable(GL_DEPTH_TEST);
    // A fragment exactly at the cleared depth still passes, which GL_LESS would reject.
    gl::DepthFunc(GL_LEQUAL);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    gl::FrontFace(GL_CW);
    mesh_.use();
    mesh_.set("uViewProj", view.viewProj);
    mesh_.set("uLightViewProj", lightViewProj);
    mesh_.set("uCameraPos", view.cameraPos);
    mesh_.set("uFogColor", view.fogColor);
    mesh_.set("uFogRange", view.fogRange);
    Vec3 sunColor = light ? Vec3(light->color) * light->intensity : Vec3(0.0f);
    mesh_.set("uToLight", -glm::normalize(sunDir));
    mesh_.set("uLightColor", sunColor);
    mesh_.set("uAmbient", light ? Vec3(light->ambientColor) : Vec3(0.9f));
    mesh_.set("uShadows", shadows ? 1 : 0);
    mesh_.set("uShadowMap", 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, shadowMap_.texture());
    drawSolids();

    // The sky goes behind everything, after the solid parts, so only pixels they left empty
    // are shaded.
    if (settings) {
        gl::DepthMask(GL_FALSE);
        // The screen-filling triangle winds counter-clockwise: not a front face here.
        gl::Disable(GL_CULL_FACE);
        sky_.use();
        sky_.set("uInverseViewProj", glm::inverse(view.viewProj));
        sky_.set("uCameraPos", view.cameraPos);
        sky_.set("uSkyColor", Vec3(settings->skyColor));
        sky_.set("uHorizonColor", Vec3(settings->fogColor));
        gl::BindVertexArray(emptyVao_);
        gl::DrawArrays(GL_TRIANGLES, 0, 3);
        gl::Enable(GL_CULL_FACE);
        // The sky left its own program in use, while drawGlass() sets uniforms and draws with the
        // mesh program.
        mesh_.use();
    }

    // See-through parts (the nets) after the solid ones, far first, without writing depth.
    gl::Enable(GL_BLEND);
    // Alpha gets its own factors so that it builds up: 0.5 drawn over 1 stays 1, where the colour
    // factors would give 0.75.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
    // Both sides of a see-through part are drawn, and particle quads show whichever way they wind.
    gl::Disable(GL_CULL_FACE);
    drawGlass();
    particles_.render(engine, view.viewProj, eye.right(), eye.up(), view.cameraPos, view.fogColor,
                      view.fogRange);
    // The clear of a frame without a camera doesn't set the mask itself, so writes are turned on
    // again here.
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    dropUnusedBatches();
    gl::checkErrors("drawing the scene");
}

} // namespace engine
