/*
 * Drives scene changes and the menu's opening on the harness, turning waits into frame counts,
 * where 60 frames make one second. The fixture asks the loader for a scene, runs frames until the
 * engine has a load pending, and runs one more to enter it. Interstitials are steered through the
 * scripted ads service, whose state is read back at the end. The menu tests build on the same
 * fixture and watch the buttons, the clap and the screens opened by the return flags, which
 * outlive a scene load.
 */
#include "audio/AudioManager.h"
#include "frontend/AnimationMenu.h"
#include "frontend/BotoesController.h"
#include "frontend/GameChecks.h"
#include "frontend/SceneLoadController.h"
#include "frontend/UnlockNewAreas.h"

#include "platform/services/ScriptedService.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using testing_support::GameHarness;

class SceneFlowTest : public ::testing::Test {
protected:
    // Looked up anew on each call, because a scene load replaces the objects. The result is
    // dereferenced unchecked, so the menu scene must be loaded first.
    SceneLoadController& loader() { return *h.component<SceneLoadController>("name:Menu"); }
    // Frames until a scene load is issued (at most `limit`), and what it loads.
    std::pair<int, std::optional<std::string>> framesUntilLoad(int limit = 120) {
        // The count is the number of frames run, so a load issued in the first frame gives 1. The
        // scene is only pending on return; callers that need to be in it run another frame.
        for (int i = 1; i <= limit; ++i) {
            h.frames(1);
            if (auto pending = h.engine().pendingScene()) {
                return {i, pending};
            }
        }
        return {limit, std::nullopt};
    }

    // Sends the command to the scripted service named "ads" alone. A failed assertion ends this
    // helper, not the calling test, which goes on with the failure recorded.
    void adsCommand(const engine::Json& command) {
        for (auto* s : h.engine().modulesOf<engine::ScriptedService>()) {
            std::string error;
            if (s->scriptName() == "ads") {
                ASSERT_TRUE(s->runScriptCommand(command, error)) << error;
            }
        }
    }

    GameHarness h;
};

TEST_F(SceneFlowTest, TheTransitionShowsForOneSecondOfRealTimeEvenWhilePaused) {
    h.load("Menu");
    h.frames(1);
    h.engine().time().setTimeScale(0.0f);
    loader().loadPlayScene("Beach");
    // Checked before any frame runs: the scene is remembered by the call itself, not when the load
    // is issued.
    EXPECT_EQ(h.game().settings().getString("LevelSalvo"), "Beach");
    EXPECT_TRUE(h.at("name:Transition")->activeInHierarchy());
    auto [frames, scene] = framesUntilLoad();
    // One second at 60 frames per second, with a frame of tolerance either way for rounding in the
    // summed time.
    EXPECT_NEAR(frames, 60, 1);
    EXPECT_EQ(scene, "Beach");
}

TEST_F(SceneFlowTest, TheRememberedPlaySceneIsWhatContinueLoads) {
    h.load("Menu");
    h.frames(1);
    loader().loadPlayScene("Beach");
    framesUntilLoad();
    h.frames(1);
    ASSERT_EQ(h.engine().sceneName(), "Beach");
    // Back in the menu, continue takes the player to the play scene of the last run.
    h.load("Menu");
    h.frames(1);
    loader().loadSavedLevel();
    EXPECT_EQ(framesUntilLoad().second, "Beach");
}

TEST_F(SceneFlowTest, EveryLoadMakesOneInterstitialRequestAndEverySecondOneShows) {
    h.load("Menu");
    h.frames(1);
    // The pointer is kept through all four loads below, which relies on this object surviving
    // scene changes.
    auto* ads = h.component<AdsManager>("tag:GameController");
    ASSERT_TRUE(ads);
    // A ready interstitial shows at once and closes by itself.
    adsCommand({{"ready", kInterstitialPlacement}});
    adsCommand({{"autoFinish", "finished"}});
    std::vector<int> counters;
    for (const char* scene : {"Campinho", "Menu", "Campinho", "Menu"}) {
        // Found by type, since the loader must be fetched from whichever scene is current and the
        // play scene is visited as well as the menu.
        auto* here = h.engine().findComponent<SceneLoadController>();
        ASSERT_TRUE(here) << "no scene loader in " << h.engine().sceneName();
        here->loadScene(scene);
        // Read straight after the call, before the transition runs, so the value shows what the
        // request itself did.
        counters.push_back(ads->_timesCalled);
        framesUntilLoad();
        h.frames(1);
        ASSERT_EQ(h.engine().sceneName(), scene);
    }
    // Armed by the first request, reset by the second as it shows, and so on.
    EXPECT_EQ(counters, (std::vector<int>{2, 0, 2, 0}));
    engine::Json shown;
    for (auto* s : h.engine().modulesOf<engine::ScriptedService>()) {
        if (s->scriptName() == "ads") {
            shown = s->scriptState()["shown"];
        }
    }
    // Four loads give two shows, at the second and fourth requests, where the counter falls back
    // to 0.
    EXPECT_EQ(shown, engine::Json::array({kInterstitialPlacement, kInterstitialPlacement}));
}

class MenuIntroTest : public SceneFlowTest {
protected:
    // The tests index this order: 0 is play, 1 the store, 2 the achievements. The pointers belong
    // to the current scene, so fetch them again after a load.
    std::vector<engine::Button*> menuButtons() {
        return {h.component<engine::Button>("path:/Canvas/MenuButtons/PlayButton"),
                h.component<engine::Button>("path:/Canvas/MenuButtons/StoreButton"),
                h.component<engine::Button>("path:/Canvas/MenuButtons/AchievementsButton")};
    }
    // Also false when the sound has no source yet, so it can be polled from the first frame on.
    bool clapPlays() {
        for (const Sound& s : h.component<AudioManager>("tag:GameController")->sounds) {
            if (s.name == "Clap") {
                return s.source && s.source->isPlaying();
            }
        }
        return false;
    }
};

TEST_F(MenuIntroTest, ButtonsWaitFourRealSecondsTheClapComesAtTwoAndAllThreeThenWork) {
    h.load("Menu");
    // Real time only: a paused game plays the intro at the same pace.
    h.engine().time().setTimeScale(0.0f);
    h.frames(1);
    auto buttons = menuButtons();
    // Minus one means not seen yet. An event that never comes leaves it there, and the range
    // checks after the loop then fail.
    int clapFrame = -1, clickableFrame = -1;
    for (int frame = 1; frame <= 300; ++frame) {
        // One frame ran before the loop, so at this point exactly `frame` frames have run since
        // the load.
        if (clapFrame < 0 && clapPlays()) {
            clapFrame = frame;
        }
        if (clickableFrame < 0 && buttons[0]->interactable) {
            clickableFrame = frame;
            EXPECT_TRUE(buttons[1]->interactable);
        }
        // Until the first button works, none may work, the third included.
        if (clickableFrame < 0) {
            for (auto* b : buttons) {
                ASSERT_FALSE(b->interactable) << "frame " << frame;
            }
        }
        h.frames(1);
    }
    // Two seconds are 120 frames and four are 240; the loop's 300 leave a second to spare for a
    // late event.
    EXPECT_NEAR(clapFrame, 120, 2);
    EXPECT_NEAR(clickableFrame, 240, 2);
    // The third, the achievements, leads to the account's screen like the others to theirs.
    EXPECT_TRUE(buttons[2]->interactable);
    EXPECT_FALSE(h.at("name:Splash")->activeInHierarchy());
}

TEST_F(MenuIntroTest, BothReturnFlagsOpenTheAreaSelectionFirstThenTheStore) {
    h.load("Menu");
    h.frames(1);
    auto* checks = h.component<GameChecks>("tag:GameController");
    // Both are set on an object that stays across the next load, so the new menu finds them.
    checks->irParaLevelSelect = true;
    checks->irParaLoja = true;
    h.load("Menu");
    std::vector<std::string> opened;
    auto buttons = menuButtons();
    // The listeners must be in place before the next frame, in which the menu clicks its own
    // buttons; the recorded order is the order of opening.
    buttons[0]->addListener([&] { opened.push_back("areas"); });
    buttons[1]->addListener([&] { opened.push_back("store"); });
    h.frames(1);
    EXPECT_EQ(opened, (std::vector<std::string>{"areas", "store"}));
    // Each flag is used up once, or the following menu visit would open the screens again.
    EXPECT_FALSE(checks->irParaLevelSelect);
    EXPECT_FALSE(checks->irParaLoja);
}

TEST_F(MenuIntroTest, AReturnFlagOpensItsScreenEvenWhileTheFirstIntroHoldsTheButtons) {
    // A run started straight into a play scene comes back to a menu that has not played its
    // intro yet: the intro starts, and the store still opens.
    h.load("Campinho");
    h.frames(1);
    h.component<GameChecks>("tag:GameController")->irParaLoja = true;
    h.load("Menu");
    h.frames(1);
    // The store opens although its button is still held, so the flag's path must not depend on the
    // button being interactable.
    EXPECT_FALSE(menuButtons()[1]->interactable);
    EXPECT_TRUE(h.at("path:/StoreScreen")->activeInHierarchy());
    EXPECT_TRUE(h.at("name:Splash")->activeInHierarchy());
}

TEST_F(SceneFlowTest, MismatchedMenuDataIsReportedAndNothingElseChanges) {
    engine::GameObject* o = h.engine().createObject("Menu");
    auto* areas = o->addComponent<UnlockNewAreas>();
    auto* button = h.engine().createObject("Area")->addComponent<engine::Button>();
    // Two buttons stand against one name, and the second button is null, so both the differing
    // lengths and the empty entry have to be survived.
    areas->_levelSelectBTNs = {button, nullptr};
    areas->_levelSelectNames = {"AreaOnly"};
    o->addComponent<BotoesController>()->botoes1 = {&button->gameObject()};
    h.frames(1);
    int warnings = 0;
    for (const auto& l : h.log().lines()) {
        warnings += l.level == engine::LogLevel::Warning;
    }
    // Counts the warnings of the whole log, so any further warning in this setup would fail the
    // test too.
    EXPECT_EQ(warnings, 2);
    EXPECT_TRUE(button->gameObject().activeSelf());
    // No value at all may be stored under the name, not even a false one.
    EXPECT_FALSE(h.game().saveFile().load("AreaOnly").has_value());
}

} // namespace
