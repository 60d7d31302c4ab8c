#include "platform/render/CameraShake.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"

#include <gtest/gtest.h>

namespace {

TEST(CameraShake, JoltsThePictureEachTimeItsObjectComesIntoPlayAndDiesAway) {
    engine::registerRenderComponents();
    engine::Engine eng{engine::EngineConfig{KC_TEST_ASSETS, 1, 1.0f / 60.0f}};
    auto* camera = eng.createObject("Camera")->addComponent<engine::Camera>();
    engine::GameObject* panel = eng.createObject("GameOverPanel");
    auto* shake = panel->addComponent<engine::CameraShake>();
    shake->amplitude = 0.1f;
    shake->seconds = 0.25f;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            eng.runFrame();
        }
    };
    frames(2);
    EXPECT_EQ(shake->shakes(), 1);
    EXPECT_GT(glm::length(camera->shakeOffset()), 0.0f);
    EXPECT_LE(glm::length(camera->shakeOffset()), 0.1f * 1.5f);
    // Staying in play shakes nothing more, and the shake is over after its quarter second.
    frames(30);
    EXPECT_EQ(shake->shakes(), 1);
    EXPECT_EQ(camera->shakeOffset(), engine::Vec2(0.0f));
    EXPECT_EQ(camera->transform().position(), engine::Vec3(0.0f));
    // Hidden and shown again (a second game over after a continue): a new shake.
    panel->setActive(false);
    frames(3);
    panel->setActive(true);
    frames(1);
    EXPECT_EQ(shake->shakes(), 2);
    EXPECT_GT(glm::length(camera->shakeOffset()), 0.0f);
}

} // namespace
