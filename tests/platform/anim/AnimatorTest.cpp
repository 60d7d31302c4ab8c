/*
 * Loads a small scene into an engine, steps it frame by frame and compares the transforms that
 * Animators write with expected angles and scales. The fixture registers components and loaders,
 * loads the scene and runs one frame; each scene test then looks objects up by name, sets
 * parameters and lets time pass in whole frames. The last test needs no engine: it feeds JSON
 * straight to the animation set parser and checks its error paths and its sampling.
 */
#include "platform/anim/Animator.h"
#include "platform/anim/AnimTypes.h"
#include "platform/anim/AnimationSet.h"
#include "platform/core/Engine.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vec3;

// The game's own animation sets, played on the objects of a small test scene at 60 frames a
// second.
class AnimatorTest : public ::testing::Test {
protected:
    // Registration has to come before the load, which builds Animators and reads their sets. A
    // failed assertion here keeps the test body from running on a half-loaded scene.
    void SetUp() override {
        engine::registerAnimComponents();
        engine::registerAnimLoaders(eng.resources());
        std::string error;
        ASSERT_TRUE(eng.loadSceneNow("Tests/Animated", &error)) << error;
        eng.runFrame();
    }
    // The scene's names are unique.
    engine::GameObject& at(const std::string& name) {
        for (engine::GameObject* o : eng.objects()) {
            if (o->name() == name) {
                return *o;
            }
        }
        // Records a failure but still returns a valid reference, so the caller goes on with the
        // first object; the scene must hold at least one.
        ADD_FAILURE() << "no object " << name;
        return *eng.objects().front();
    }
    // The named object must carry an Animator, as the pointer is used unchecked.
    engine::Animator& animator(const std::string& name) {
        return *at(name).getComponent<engine::Animator>();
    }
    void seconds(float s) {
        // Rounds to the nearest whole frame: 0.18 s is 10.8 frames and runs 11, where cutting off
        // would run 10.
        for (int i = 0; i < static_cast<int>(std::lround(s * 60.0f)); ++i) {
            eng.runFrame();
        }
    }

    // The frame step of 1/60 s has to agree with the 60 in seconds().
    engine::Engine eng{engine::EngineConfig{KC_TEST_ASSETS, 1, 1.0f / 60.0f, {KC_TEST_DATA}}};
};

TEST_F(AnimatorTest, TheKeepersIdleSwaysAboutItsFirstPoseAndADisabledAnimatorHoldsIt) {
    engine::GameObject& keeper = at("Keeper");
    const engine::Quat rest = glm::quat(glm::radians(Vec3(0.0f, 180.0f, 0.0f)));
    float most = 0.0f;
    // Twelve samples 12 frames apart cover 2.4 s of the sway.
    for (int i = 0; i < 12; ++i) {
        seconds(0.2f);
        engine::Quat q = keeper.transform().localRotation();
        // The rotation left after undoing the rest pose; its angle measures the sway whatever its
        // axis or direction.
        most = std::max(most, glm::degrees(glm::angle(glm::inverse(rest) * q)));
    }
    // A sway of a few degrees either way about its own facing: it moves, and never turns round.
    EXPECT_GT(most, 1.5f);
    EXPECT_LT(most, 3.0f);
    EXPECT_NEAR(keeper.transform().localPosition().y, 0.0f, 0.03f);
    animator("Keeper").setEnabled(false);
    engine::Quat held = keeper.transform().localRotation();
    seconds(0.5f);
    // Compared exactly, since 30 frames with the Animator disabled must not write the rotation at
    // all.
    EXPECT_EQ(keeper.transform().localRotation(), held);
}

TEST_F(AnimatorTest, TheBallPulsesWithThePowerLevelAndSquashesAtTheKick) {
    engine::Animator& skin = animator("Skin");
    engine::Transform& t = at("Skin").transform();
    // The first state is the kick's: it ends at rest.
    seconds(0.5f);
    EXPECT_EQ(t.localScale(), Vec3(1.0f));
    struct Case {
        int level;
        const char* state;
        float peak; // the scale at the top of the pulse
        float at;   // seconds into the state
    };
    // Neighbouring peaks lie 0.04 apart, twice the tolerance used below, so the pulse of the wrong
    // level would fail.
    for (Case c : {Case{1, "Charge1", 1.05f, 0.3f}, Case{2, "Charge2", 1.09f, 0.18f},
                   Case{3, "Charge3", 1.13f, 0.1f}}) {
        skin.setInteger("PowerLevel", c.level);
        seconds(c.at);
        ASSERT_NE(skin.currentState(), nullptr);
        EXPECT_EQ(skin.currentState()->name, c.state);
        EXPECT_NEAR(t.localScale().y, c.peak, 0.02f) << c.state;
    }
    // Released: squashed flat and wide at first, back to its own scale after a third of a second.
    skin.setInteger("PowerLevel", 0);
    seconds(0.05f);
    EXPECT_EQ(skin.currentState()->name, "Kick");
    EXPECT_LT(t.localScale().y, 0.85f);
    EXPECT_GT(t.localScale().x, 1.1f);
    // With the 3 frames above this makes 27 frames, 0.45 s, which is past the end of the kick.
    seconds(0.4f);
    EXPECT_EQ(t.localScale(), Vec3(1.0f));
    EXPECT_EQ(t.localPosition(), Vec3(0.0f));
}

TEST_F(AnimatorTest, AWalkerSwingsItsLegsAgainstEachOtherAndAnUnknownSetOnlyKeepsParameters) {
    animator("Walker").setInteger("tipo", 1);
    bool crossed = false;
    // One second in steps of 3 frames.
    for (int i = 0; i < 20; ++i) {
        seconds(0.05f);
        float left = glm::degrees(glm::eulerAngles(at("LegL").transform().localRotation())).x;
        float right = glm::degrees(glm::eulerAngles(at("LegR").transform().localRotation())).x;
        EXPECT_NEAR(left, -right, 0.5f);
        // Legs that never moved would also pass the mirror check, so one sample must exceed 20
        // degrees.
        crossed = crossed || std::fabs(left) > 20.0f;
    }
    EXPECT_TRUE(crossed);
    // Not walking: every limb back in its first pose.
    animator("Walker").setInteger("tipo", 0);
    seconds(0.05f);
    EXPECT_EQ(at("LegL").transform().localRotation(), engine::identityRotation());
    engine::Animator& menu = animator("Menu");
    menu.setBool("Fade", true);
    seconds(0.1f);
    // Without a state to play, the parameter set above must still read back.
    EXPECT_EQ(menu.currentState(), nullptr);
    EXPECT_TRUE(menu.getBool("Fade"));
}

TEST(AnimationSetParse, DamagedDataNamesWhereItIsWrong) {
    struct Case {
        const char* json;
        const char* where;
    };
    // The expected place is a dotted path with indices from 0. In the fourth case the second key's
    // time goes back from 1 to 0, so the path ends in keys.1.
    const Case cases[] = {
        {R"({"states": 3})", "states"},
        {R"({"states": [{"tracks": [{"channel": "colour", "keys": [[0, 1, 1, 1]]}]}]})",
         "states.0.tracks.0"},
        {R"({"states": [{"tracks": [{"channel": "scale", "keys": [[0, 1, 1]]}]}]})",
         "states.0.tracks.0.keys.0"},
        {R"({"states": [{"tracks": [{"channel": "scale", "keys": [[1, 1, 1, 1], [0, 1, 1, 1]]}]}]})",
         "states.0.tracks.0.keys.1"},
        {R"({"states": [{"when": {"PowerLevel": "two"}, "tracks": []}]})",
         "states.0.when.PowerLevel"},
        {R"({"states": [{"length": -1, "tracks": []}]})", "states.0.length"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(engine::AnimationSet::parse(nlohmann::json::parse(c.json), error), nullptr)
            << c.json;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.json << " -> " << error;
    }
    std::string error;
    auto set = engine::AnimationSet::parse(
        nlohmann::json::parse(R"({"states": [{"name": "Bob", "loop": true, "length": 2,
            "tracks": [{"channel": "position", "keys": [[0, 0, 0, 0], [1, 0, 2, 0]]}]}]})"),
        error);
    ASSERT_NE(set, nullptr) << error;
    const engine::AnimationState& s = set->states.front();
    // Halfway between the keys at 0 and 1, y is halfway from 0 to 2.
    EXPECT_EQ(s.tracks.front().sample(0.5f), Vec3(0.0f, 1.0f, 0.0f));
    // Past the last key the track holds that key's value.
    EXPECT_EQ(s.tracks.front().sample(5.0f), Vec3(0.0f, 2.0f, 0.0f));
    // A looping state wraps its time by its length: 2.5 - 2 = 0.5.
    EXPECT_FLOAT_EQ(s.clipTime(2.5f), 0.5f);
}

} // namespace
