/*
 * Runs render, UI and animation components inside a real engine on the test assets. The fixture
 * registers the component types first, because templates and scenes are built from them by the
 * engine. Some tests load data and watch the log, while others build a single object in code and
 * step frames to see how it reacts.
 */
#include "platform/anim/AnimTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/KeyPointer.h"
#include "platform/ui/UiTypes.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

namespace {

class RenderData : public ::testing::Test {
protected:
    RenderData() : eng(EngineConfig{KC_TEST_ASSETS, 1, 1.0f / 60.0f, {KC_TEST_DATA}}) {
        registerUiComponents();
        registerRenderComponents();
        // A ball's look spins as it rolls.
        registerAnimComponents();
    }
    Engine eng;
};

// Counts pointer presses delivered to its object.
class PressCounter : public Component {
public:
    int downs = 0, ups = 0;
    void pointerDown() override { ++downs; }
    void pointerUp() override { ++ups; }
};

} // namespace

// Every visual template and the render check scene load, validate and build without a warning,
// and each is made of mesh parts of known shapes.
TEST_F(RenderData, VisualTemplatesAndTheCheckSceneLoadCleanly) {
    // Capturing starts before the first load, so warnings from templates, the scene and its first
    // frame all end up in the same log.
    LogCapture log;
    namespace fs = std::filesystem;
    int templates = 0;
    fs::path visuals = fs::path(KC_TEST_ASSETS) / "Resources" / "Visuals";
    for (const auto& entry : fs::recursive_directory_iterator(visuals)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        // Turns a file path into a resource name: a file Balls/Red.json under the folder would
        // become "Visuals/Balls/Red", with forward slashes on every platform.
        std::string name =
            "Visuals/" + fs::relative(entry.path(), visuals).replace_extension().generic_string();
        SCOPED_TRACE(name);
        std::string error;
        const Template* t = eng.resources().loadTemplate(name, &error);
        ASSERT_NE(t, nullptr) << error;
        GameObject* o = eng.instantiate(t);
        ASSERT_NE(o, nullptr);
        bool hasLook = !o->getComponentsInChildren<MeshRenderer>().empty() ||
                       o->getComponentInChildren<ParticleBurst>() != nullptr;
        EXPECT_TRUE(hasLook);
        ++templates;
    }
    // Without a lower bound, an empty folder would pass with nothing checked.
    EXPECT_GE(templates, 7);
    std::string error;
    ASSERT_TRUE(eng.loadSceneNow("RenderCheck", &error)) << error;
    eng.runFrame();
    for (const auto& line : log.lines()) {
        EXPECT_NE(line.level, LogLevel::Warning) << line.text;
    }
}

TEST_F(RenderData, UnknownMeshNamesWarnAndDrawAsBoxes) {
    LogCapture log;
    auto* part = eng.createObject("Statue")->addComponent<MeshRenderer>();
    part->mesh = "teapot";
    // Called directly after the name is set, so the name is resolved without running a frame.
    part->created();
    EXPECT_EQ(part->kind(), MeshKind::Box);
    EXPECT_TRUE(
        log.contains("MeshRenderer on \"Statue\": unknown mesh \"teapot\", drawn as a box"));
}

TEST_F(RenderData, AKeyPointerPressesAndReleasesItsObject) {
    GameObject* area = eng.createObject("TouchArea");
    auto* counter = area->addComponent<PressCounter>();
    area->addComponent<KeyPointer>()->key = "Space";
    eng.runFrame();
    eng.input().queueKeyDown("Space");
    eng.runFrame();
    EXPECT_EQ(counter->downs, 1);
    EXPECT_EQ(counter->ups, 0);
    // Space is still held here, and a held key must not press again.
    eng.runFrame();
    EXPECT_EQ(counter->downs, 1);
    // Another key going down in the frame that releases Space must not count as a press.
    eng.input().queueKeyDown("A");
    eng.input().queueKeyUp("Space");
    eng.runFrame();
    EXPECT_EQ(counter->downs, 1);
    EXPECT_EQ(counter->ups, 1);
}

TEST_F(RenderData, AParticleBurstGoesOffOnceWhenItStarts) {
    auto* burst = eng.createObject("Confetti")->addComponent<ParticleBurst>();
    burst->lifetime = 0.5f;
    EXPECT_FALSE(burst->playing());
    eng.runFrame();
    EXPECT_TRUE(burst->playing());
    // Forty frames at 1/60 second come to about 0.67 seconds, past the lifetime of 0.5.
    for (int i = 0; i < 40; ++i) {
        eng.runFrame();
    }
    EXPECT_FALSE(burst->playing());
    EXPECT_GT(burst->age(), 0.5f);
}
