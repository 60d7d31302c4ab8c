/*
 * Checks what the end-of-run controller does beyond its own panels: handing the store page to the
 * URL opener and stopping the sound on the way to the menu. It also calls the controller with no
 * panels wired, where each step has to pass over what is absent.
 */
#include "outcome/GameOverController.h"

#include "audio/AudioManager.h"
#include "platform/services/ScriptedUrlOpener.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

namespace {

class GameOverControllerTest : public ::testing::Test {
protected:
    GameOverControllerTest() {
        h.load("Campinho");
        h.frames(2);
        gameOver = h.component<GameOverController>("tag:Controller");
        opener = h.engine().module<engine::ScriptedUrlOpener>();
    }

    testing_support::GameHarness h;
    GameOverController* gameOver = nullptr;
    engine::ScriptedUrlOpener* opener = nullptr;
};

} // namespace

TEST_F(GameOverControllerTest, RateUsHandsTheBuildsStorePageToTheOpenerAsItIs) {
    gameOver->RateUs();
    EXPECT_EQ(opener->opened(),
              (std::vector<std::string>{testing_support::GameHarness::kStorePage}));
    EXPECT_TRUE(opener->refused().empty()) << "the store page is an https address";
}

TEST_F(GameOverControllerTest, GoingToTheMenuStopsTheMusic) {
    // The audio manager sits on the GameController object, not on the Controller object that holds
    // the game-over logic.
    auto* audio = h.component<AudioManager>("tag:GameController");
    audio->PlayMusic("MusicaCampinho");
    ASSERT_TRUE(audio->TestIsPlaying("MusicaCampinho"));
    gameOver->goToMenu();
    EXPECT_FALSE(audio->TestIsPlaying("MusicaCampinho"));
    // The ambience has to be silent too, although this test did not start it.
    EXPECT_FALSE(audio->TestIsPlaying("AmbienceCampinho"));
}

TEST_F(GameOverControllerTest, APanelLeftOutOfTheSceneIsSkippedNotACrash) {
    // Built outside the scene, so none of its panel fields has been assigned.
    GameOverController* bare = h.engine().createObject("Bare")->addComponent<GameOverController>();
    h.frames(1);
    bare->GameOver();
    bare->vitoria(0, 500);
    bare->AdWorked();
    bare->TryToWatchAd();
    bare->pausePress();
    bare->goToMenu();
    // Neither the ad calls nor the rest may use up a continue when there is no panel to act on.
    EXPECT_EQ(bare->numberUsesExtraPower, 0);
}
