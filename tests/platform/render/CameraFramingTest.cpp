#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Degrees across a picture shows at a vertical field of view and an aspect ratio.
float across(float verticalDegrees, float aspect) {
    return glm::degrees(2.0f * std::atan(std::tan(glm::radians(verticalDegrees) * 0.5f) * aspect));
}

TEST(CameraFraming, ATallWindowWidensTheViewToKeepTheFieldAcrossWithinItsLimit) {
    engine::Camera camera;
    camera.fieldOfView = 55.0f;
    camera.minHorizontalFieldOfView = 60.0f;
    struct Case {
        const char* window;
        float aspect;
    };
    for (const Case& c : {Case{"1280x720", 1280.0f / 720.0f}, Case{"720x1280", 720.0f / 1280.0f},
                          Case{"390x844", 390.0f / 844.0f}, Case{"square", 1.0f}}) {
        SCOPED_TRACE(c.window);
        float vertical = camera.verticalFieldOfView(c.aspect);
        // Never narrower than the scene's own lens, never wider than the limit.
        EXPECT_GE(vertical, 55.0f);
        EXPECT_LE(vertical, engine::Camera::kMaxTallFieldOfView);
        if (vertical < engine::Camera::kMaxTallFieldOfView) {
            EXPECT_GE(across(vertical, c.aspect), 60.0f - 0.01f);
        }
    }
    // A wide window keeps the scene's lens exactly; an upright phone opens up.
    EXPECT_FLOAT_EQ(camera.verticalFieldOfView(1280.0f / 720.0f), 55.0f);
    EXPECT_GT(camera.verticalFieldOfView(390.0f / 844.0f), 90.0f);
}

TEST(CameraFraming, WithoutTheRuleOrWithANonsenseAspectTheLensIsTheScenes) {
    engine::Camera camera;
    camera.fieldOfView = 55.0f;
    EXPECT_FLOAT_EQ(camera.verticalFieldOfView(0.3f), 55.0f);
    camera.minHorizontalFieldOfView = 60.0f;
    for (float aspect : {0.0f, -1.0f, NAN}) {
        EXPECT_FLOAT_EQ(camera.verticalFieldOfView(aspect), 55.0f);
    }
    camera.fieldOfView = 500.0f;
    EXPECT_FLOAT_EQ(camera.verticalFieldOfView(1.0f), 170.0f);
    // A very thin window stops at the limit rather than turning the picture into a fish eye.
    camera.fieldOfView = 55.0f;
    EXPECT_FLOAT_EQ(camera.verticalFieldOfView(0.05f), engine::Camera::kMaxTallFieldOfView);
}

} // namespace
