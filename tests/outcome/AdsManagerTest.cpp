/*
 * Runs the ad manager of the loaded Campinho scene against a scripted ad network, so the test
 * decides when a placement is ready and how an ad ends. Interstitial requests pass through the
 * counter _timesCalled, which lets one show when it stands at 2 and otherwise sets it to 2.
 * Rewarded requests show without that counter and make the manager a listener of the network until
 * a Finished result arrives. Both kinds are routines, so they are handed to startRoutine and may
 * go on over later frames.
 */
#include "outcome/AdsManager.h"

#include "BuildSettings.h"
#include "outcome/GameOverController.h"
#include "platform/services/ScriptedAdNetwork.h"
#include "run/StatusGameplayController.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

namespace {

// Campinho with the network's double; the run is lost so that a continue has a panel to close.
class AdsManagerTest : public ::testing::Test {
protected:
    AdsManagerTest() {
        h.load("Campinho");
        h.frames(2);
        ads = h.engine().module<engine::ScriptedAdNetwork>();
        manager = h.component<AdsManager>("tag:GameController");
        gameOver = h.component<GameOverController>("tag:Controller");
        // Loading may log lines of its own; dropping them here lets the tests count and compare
        // what follows.
        h.log().clear();
    }
    // Calling StartAdNow just builds the routine; startRoutine makes the manager run it. Its first
    // part runs at once, so the counter can be checked without a frame in between.
    void interstitialRequest() { manager->startRoutine(manager->StartAdNow()); }

    testing_support::GameHarness h;
    engine::ScriptedAdNetwork* ads = nullptr;
    AdsManager* manager = nullptr;
    GameOverController* gameOver = nullptr;
};

} // namespace

TEST_F(AdsManagerTest, TheNetworkIsInitialisedWithTheBuildsIdentifierInTestMode) {
    nlohmann::json state = ads->scriptState();
    EXPECT_EQ(state["initialized"], 1);
    EXPECT_EQ(state["gameId"], build_settings::kAdGameId);
    EXPECT_EQ(state["testMode"], build_settings::kAdTestMode);
}

TEST_F(AdsManagerTest, InterstitialRequestsShowOnlyEverySecondTimeAndWaitForAReadyPlacement) {
    ads->setReady(kInterstitialPlacement, true);
    // The double ends each ad by itself, so none is still up when the next request comes.
    ads->setAutoFinish(engine::AdResult::Finished);
    std::vector<int> shownAfter;
    for (int request = 1; request <= 4; ++request) {
        interstitialRequest();
        h.frames(1);
        shownAfter.push_back(static_cast<int>(ads->shown().size()));
    }
    // Requests 1 and 3 find the counter at 0, set it to 2 and show nothing; requests 2 and 4 find
    // 2, show an ad and put it back to 0.
    EXPECT_EQ(shownAfter, (std::vector<int>{0, 1, 1, 2}));
    EXPECT_EQ(h.log().count("Chamou AD"), 2);
    EXPECT_EQ(manager->_timesCalled, 0);

    // The counter is set, not counted: any value but 2 only arms the next request.
    manager->_timesCalled = 7;
    interstitialRequest();
    EXPECT_EQ(manager->_timesCalled, 2);
    EXPECT_EQ(ads->shown().size(), 2u);

    // Nothing ready: the request waits, frame after frame, with the counter still at 2.
    ads->setReady(kInterstitialPlacement, false);
    // The counter is already 2 from the request before, so readiness is all that holds this one
    // back.
    interstitialRequest();
    h.frames(30);
    EXPECT_EQ(ads->shown().size(), 2u);
    EXPECT_EQ(manager->_timesCalled, 2);
    ads->setReady(kInterstitialPlacement, true);
    h.frames(1);
    // Two ads from the loop and the one that waited. The counter drops to 0 when the ad shows, not
    // when the request is made.
    EXPECT_EQ(ads->shown(), (std::vector<std::string>(3, kInterstitialPlacement)));
    EXPECT_EQ(manager->_timesCalled, 0);
}

TEST_F(AdsManagerTest, RewardedResultsLogAndOnlyAFinishedOneEndsTheListening) {
    ads->setReady(kRewardedPlacement, true);
    struct Case {
        engine::AdResult result;
        const char* line;
        bool stillListening;
    };
    // The manager is still listening when the second and third requests begin. The exact log
    // comparison below therefore also shows that listening again does not report a result twice.
    for (Case c : {Case{engine::AdResult::Failed, "DeuRui", true},
                   Case{engine::AdResult::Skipped, "Skipouzis", true},
                   Case{engine::AdResult::Finished, "DeuBom", false}}) {
        SCOPED_TRACE(c.line);
        h.log().clear();
        manager->startRoutine(manager->StartAdRewardNow());
        EXPECT_TRUE(ads->hasListener(manager));
        EXPECT_EQ(ads->showing(), std::optional<std::string>(kRewardedPlacement));
        ASSERT_TRUE(ads->finish(c.result));
        EXPECT_EQ(h.log().texts(), (std::vector<std::string>{"Chamou AD", c.line}));
        EXPECT_EQ(ads->hasListener(manager), c.stillListening);
    }
    // The rewarded request leaves the interstitial counter alone.
    EXPECT_EQ(manager->_timesCalled, 0);
}

TEST_F(AdsManagerTest, AFinishedInterstitialWhileStillListeningContinuesNothing) {
    ads->setReady(kRewardedPlacement, true);
    ads->setReady(kInterstitialPlacement, true);
    gameOver->GameOver();
    manager->startRoutine(manager->StartAdRewardNow());
    // A skipped ad leaves the manager listening, which is the state this test needs.
    ads->finish(engine::AdResult::Skipped);
    // Puts the counter where the next interstitial shows at once, without a request to arm it.
    manager->_timesCalled = 2;
    interstitialRequest();
    h.log().clear();
    // This result belongs to the interstitial but reaches a manager that still listens for the
    // rewarded one, so it has to tell the placements apart.
    ads->finish(engine::AdResult::Finished);

    EXPECT_FALSE(h.log().contains("DeuBom"));
    EXPECT_TRUE(ads->hasListener(manager)) << "still waiting for the rewarded result";
    EXPECT_FALSE(h.component<StatusGameplayController>("tag:Controller")->canPlay);
    EXPECT_TRUE(gameOver->panelGameOver->activeSelf());
    EXPECT_EQ(gameOver->numberUsesExtraPower, 0);
}

TEST_F(AdsManagerTest, AManagerThatGoesAwayLeavesNoListenerBehind) {
    ads->setReady(kRewardedPlacement, true);
    manager->startRoutine(manager->StartAdRewardNow());
    ASSERT_EQ(ads->listenerCount(), 1u);
    // The network outlives the manager, so an entry left behind would refer to a destroyed object.
    // The frame after this lets the removal take effect; manager must not be used from here on.
    h.engine().destroy(&manager->gameObject());
    h.frames(1);
    EXPECT_EQ(ads->listenerCount(), 0u);
}
