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
// Capsule shapes are cached per height-to-diameter ratio in steps of this much.
constexpr float kCapsuleRatioStep = 0.1f;
// Half the diagonal of the unit cube: every unit shape fits a sphere this big.
constexpr float kUnitRadius = 0.8661f;
const Vec4 kNoCameraColor{0.08f, 0.09f, 0.11f, 1.0f};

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
    std::array<Vec4, 6> p = {row[3] + row[0], row[3] - row[0], row[3] + row[1],
                             row[3] - row[1], row[3] + row[2], row[3] - row[2]};
    for (Vec4& plane : p) {
        plane /= glm::length(Vec3(plane));
    }
    return p;
}

bool sphereVisible(const std::array<Vec4, 6>& planes, const Vec3& centre, float radius) {
    for (const Vec4& p : planes) {
        if (glm::dot(Vec3(p), centre) + p.w < -radius) {
            return false;
        }
    }
    return true;
}

} // namespace

Mat4 viewMatrix(const Vec3& position, const Quat& rotation) {
    Mat4 world = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

bool SceneRenderer::init(bool gles) {
    ready_ = mesh_.build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, gles) &&
             depth_.build("depth", shaders::kDepthVertex, shaders::kDepthFragment, gles) &&
             sky_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment, gles) &&
             particles_.init(gles);
    shadowMap_.create(kShadowMapSize);
    gl::GenVertexArrays(1, &emptyVao_);
    return ready_;
}

const GpuMesh* SceneRenderer::meshFor(MeshKind kind, float capsuleHeight) {
    int step = kind == MeshKind::Capsule
                   ? static_cast<int>(std::lround(capsuleHeight / kCapsuleRatioStep))
                   : 0;
    auto key = std::make_pair(kind, step);
    auto it = meshes_.find(key);
    if (it == meshes_.end()) {
        Mesh m = MeshBuilder::build(kind, static_cast<float>(step) * kCapsuleRatioStep);
        it = meshes_.emplace(key, std::make_unique<GpuMesh>(m)).first;
    }
    return it->second.get();
}

void SceneRenderer::collect(Engine& engine, const View& view, const Mat4& lightViewProj,
                            bool shadows) {
    parts_.clear();
    casters_.clear();
    opaque_.clear();
    seeThrough_.clear();
    auto viewPlanes = frustumPlanes(view.viewProj);
    auto lightPlanes = frustumPlanes(lightViewProj);
    for (GameObject* o : engine.objects()) {
        if (!o->activeInHierarchy()) {
            continue;
        }
        bool haveWorld = false;
        Mat4 world(1.0f);
        for (const auto& c : o->components()) {
            auto* r = dynamic_cast<MeshRenderer*>(c.get());
            if (!r || !r->enabled() || r->color.w <= 0.0f) {
                continue;
            }
            if (!haveWorld) {
                world = o->transform().localToWorld();
                haveWorld = true;
            }
            MeshKind kind = r->kind();
            Mat4 model = world * r->localMatrix();
            float capsuleHeight = 1.0f;
            if (kind == MeshKind::Capsule) {
                // The hemispheres keep their roundness: the shape is built as tall as the part
                // is in diameters, then scaled back to its height.
                capsuleHeight = std::max(1.0f, r->size.y / std::max(r->size.x, 1e-4f));
                float built = std::lround(capsuleHeight / kCapsuleRatioStep) * kCapsuleRatioStep;
                model = glm::scale(model, Vec3(1.0f, 1.0f / built, 1.0f));
            }
            Vec3 centre(model[3]);
            float radius =
                kUnitRadius * std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])),
                                        glm::length(Vec3(model[2]))});
            if (kind == MeshKind::Capsule) {
                radius *= capsuleHeight;
            }
            bool seen = sphereVisible(viewPlanes, centre, radius);
            bool casts = shadows && r->castShadow && r->color.w >= 0.5f &&
                         sphereVisible(lightPlanes, centre, radius);
            if (!seen && !casts) {
                continue;
            }
            parts_.push_back({meshFor(kind, capsuleHeight), model, r->color,
                              static_cast<float>(std::max(0, r->stripes)), casts,
                              seen ? glm::length(centre - view.cameraPos) : -1.0f});
        }
    }
    for (const Part& p : parts_) {
        if (p.castShadow) {
            casters_.push_back(&p);
        }
        if (p.distance < 0.0f) {
            continue;
        }
        (p.color.w < 1.0f ? seeThrough_ : opaque_).push_back(&p);
    }
    // Solid parts near first, so the depth test spares the software rasteriser the hidden
    // pixels of the pitch; see-through parts far first, so they blend in the right order.
    std::sort(opaque_.begin(), opaque_.end(),
              [](const Part* a, const Part* b) { return a->distance < b->distance; });
    std::sort(seeThrough_.begin(), seeThrough_.end(),
              [](const Part* a, const Part* b) { return a->distance > b->distance; });
}

void SceneRenderer::drawShadows(const Mat4& lightViewProj) {
    shadowMap_.begin();
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    gl::PolygonOffset(2.0f, 4.0f);
    depth_.use();
    depth_.set("uLightViewProj", lightViewProj);
    for (const Part* p : casters_) {
        depth_.set("uModel", p->model);
        p->mesh->draw();
    }
    gl::Disable(GL_POLYGON_OFFSET_FILL);
    shadowMap_.end();
}

void SceneRenderer::drawParts(const std::vector<const Part*>& parts) {
    for (const Part* p : parts) {
        mesh_.set("uModel", p->model);
        mesh_.set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(p->model))));
        mesh_.set("uColor", p->color);
        mesh_.set("uStripes", p->stripes);
        p->mesh->draw();
    }
}

void SceneRenderer::render(Engine& engine, IVec2 drawable) {
    drawnParts_ = 0;
    gl::Viewport(0, 0, drawable.x, drawable.y);
    Camera* camera = firstActive<Camera>(engine);
    if (!ready_ || !camera || drawable.x <= 0 || drawable.y <= 0) {
        gl::ClearColor(kNoCameraColor.x, kNoCameraColor.y, kNoCameraColor.z, 1.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    Light* light = firstActive<Light>(engine);
    RenderSettings* settings = firstActive<RenderSettings>(engine);

    Transform& eye = camera->transform();
    float aspect = static_cast<float>(drawable.x) / static_cast<float>(drawable.y);
    float nearClip = std::max(0.01f, camera->nearClip);
    float farClip = std::max(nearClip + 0.1f, camera->farClip);
    Mat4 proj = glm::perspective(glm::radians(std::clamp(camera->fieldOfView, 1.0f, 170.0f)),
                                 aspect, nearClip, farClip);
    View view;
    view.cameraPos = eye.position();
    view.viewProj = proj * viewMatrix(view.cameraPos, eye.rotation());
    Vec4 background = camera->clearColor;
    if (settings) {
        view.fogColor = Vec3(settings->fogColor);
        float span = settings->fogEnd - settings->fogStart;
        view.fogRange = Vec2(settings->fogStart, span > 0.0f ? 1.0f / span : 0.0f);
        background = settings->fogColor;
    }

    bool shadows = light && light->shadows && shadowMap_.valid();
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
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl::Enable(GL_DEPTH_TEST);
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
    mesh_.set("uShadowTexel", 0.75f / static_cast<float>(shadowMap_.size()));
    mesh_.set("uShadowMap", 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, shadowMap_.texture());
    drawParts(opaque_);

    // The sky goes behind everything, after the solid parts, so only pixels they left empty
    // are shaded.
    if (settings) {
        gl::DepthMask(GL_FALSE);
        sky_.use();
        sky_.set("uInverseViewProj", glm::inverse(view.viewProj));
        sky_.set("uCameraPos", view.cameraPos);
        sky_.set("uSkyColor", Vec3(settings->skyColor));
        sky_.set("uHorizonColor", Vec3(settings->fogColor));
        gl::BindVertexArray(emptyVao_);
        gl::DrawArrays(GL_TRIANGLES, 0, 3);
        mesh_.use();
    }

    // See-through parts (the nets) after the solid ones, far first, without writing depth.
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_CULL_FACE);
    drawParts(seeThrough_);
    particles_.render(engine, view.viewProj, eye.right(), eye.up(), view.cameraPos, view.fogColor,
                      view.fogRange);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    drawnParts_ = static_cast<int>(opaque_.size() + seeThrough_.size());
    gl::checkErrors("drawing the scene");
}

} // namespace engine
