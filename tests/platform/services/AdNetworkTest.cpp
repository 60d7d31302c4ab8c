/*
 * Exercises two advertisement networks through the same listener interface. The scripted one is
 * driven by direct calls or JSON commands, while the desktop one puts up an overlay with a
 * countdown and a Close button. In both, a recorder turns the callbacks into strings, so the tests
 * can compare the exact order of reports. Desktop placements have to be initialised and given time
 * to become ready before a show can succeed, and frames must run for its clock to advance.
 */
#include "platform/core/Engine.h"
#include "platform/services/DesktopAdNetwork.h"
#include "platform/services/ScriptedAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using engine::AdResult;

// Writes down every report as "kind placement result".
class Recorder : public engine::AdListener {
public:
    std::vector<std::string> reports;
    // When set, the recorder takes itself off this network from inside its finished report, which
    // changes the listener list while a report is going out.
    engine::AdNetwork* removeSelfFrom = nullptr;

    void adReady(const std::string& p) override { reports.push_back("ready " + p); }
    void adStarted(const std::string& p) override { reports.push_back("started " + p); }
    void adError(const std::string& m) override { reports.push_back("error " + m); }
    void adFinished(const std::string& p, AdResult r) override {
        reports.push_back("finished " + p + " " + engine::adResultName(r));
        if (removeSelfFrom) {
            removeSelfFrom->removeListener(this);
        }
    }
};

struct ScriptedFixture : ::testing::Test {
    // Declared ahead of the network pointer because members are initialised in order, and the
    // pointer's initialiser calls into the engine.
    engine::Engine eng{engine::EngineConfig{}};
    engine::ScriptedAdNetwork* ads = eng.addModule<engine::ScriptedAdNetwork>();
    Recorder first, second;
};

// The text must be valid JSON, since parse throws otherwise. A command that parses but is refused
// comes back as false with a reason in the error string.
bool command(engine::ScriptedAdNetwork& ads, const char* json, std::string* errorOut = nullptr) {
    std::string error;
    bool ok = ads.runScriptCommand(nlohmann::json::parse(json), error);
    if (errorOut) {
        *errorOut = error;
    }
    return ok;
}

} // namespace

TEST_F(ScriptedFixture, ReportsGoOutAtTheEndOfTheFrameNeverInsideTheCallThatCausedThem) {
    ads->addListener(&first);
    // Adding the same listener twice leaves one entry, so each report below is recorded once.
    ads->addListener(&first);
    EXPECT_EQ(ads->listenerCount(), 1u);

    // Not ready: the show fails, reported at the frame's end.
    ads->show("Rewarded");
    EXPECT_TRUE(first.reports.empty());
    eng.runFrame();
    EXPECT_EQ(first.reports, (std::vector<std::string>{"finished Rewarded failed"}));

    ASSERT_TRUE(command(*ads, R"({"ready": ["Rewarded", "Inter"]})"));
    EXPECT_TRUE(ads->isReady("Rewarded"));
    ads->show("Rewarded");
    // One advertisement at a time.
    EXPECT_FALSE(ads->isReady("Inter"));
    eng.runFrame();
    // The finish report is already recorded in the next check although no further frame has run.
    ASSERT_TRUE(command(*ads, R"({"finish": "skipped"})"));
    EXPECT_EQ(first.reports,
              (std::vector<std::string>{"finished Rewarded failed", "ready Rewarded", "ready Inter",
                                        "started Rewarded", "finished Rewarded skipped"}));
    // The other placement kept its readiness while it was blocked: it is ready again as soon as
    // the first closes, with no second ready report.
    EXPECT_TRUE(ads->isReady("Inter"));
    nlohmann::json state = ads->scriptState();
    // A show that fails is missing from the shown list but still has an entry among the results.
    EXPECT_EQ(state["shown"], nlohmann::json({"Rewarded"}));
    // The arrays are spelled out because the library would read a plain braced list of string-led
    // pairs as an object.
    EXPECT_EQ(state["results"],
              nlohmann::json::array({nlohmann::json::array({"Rewarded", "failed"}),
                                     nlohmann::json::array({"Rewarded", "skipped"})}));
}

TEST_F(ScriptedFixture, AListenerThatLeavesDuringAReportMissesNothingElseAndOthersStillHear) {
    first.removeSelfFrom = ads;
    ads->addListener(&first);
    ads->addListener(&second);
    ads->setReady("Rewarded", true);
    ads->show("Rewarded");
    // The first recorder removes itself during this report. The second comes after it in the list
    // and must still be reached, both now and for the ready report that follows.
    ads->finish(AdResult::Finished);
    ads->setReady("Inter", true);
    EXPECT_EQ(first.reports.back(), "finished Rewarded finished");
    EXPECT_EQ(second.reports.back(), "ready Inter");
    EXPECT_FALSE(ads->hasListener(&first));
    ads->removeListener(&first); // not there: nothing happens
    EXPECT_EQ(ads->listenerCount(), 1u);
}

TEST_F(ScriptedFixture, AutoFinishClosesEachAdvertisementAtTheEndOfItsFrame) {
    ads->addListener(&first);
    ASSERT_TRUE(command(*ads, R"({"autoFinish": "finished"})"));
    ads->setReady("Inter", true);
    ads->show("Inter");
    // One frame is enough for both the started and the finished report, as automatic finishing was
    // switched on before the show.
    eng.runFrame();
    EXPECT_EQ(first.reports, (std::vector<std::string>{"ready Inter", "started Inter",
                                                       "finished Inter finished"}));
    EXPECT_FALSE(ads->isShowing());
}

TEST_F(ScriptedFixture, MalformedCommandsAreRefusedWithAReason) {
    // All of these parse as JSON. They cover finishing with nothing showing, an unknown result,
    // values of the wrong type, an unknown command, two keys in one command and a command that is
    // not an object.
    for (const char* bad : {R"({"finish": "finished"})", R"({"finish": "watched"})",
                            R"({"ready": 3})", R"({"ready": ["a", 1]})", R"({"launch": 1})",
                            R"({"ready": "a", "unready": "b"})", R"([1])"}) {
        std::string error;
        EXPECT_FALSE(command(*ads, bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

namespace {

struct DesktopFixture : ::testing::Test {
    DesktopFixture() {
        engine::DesktopAdOptions options;
        options.placements = {"Inter", "Rewarded"};
        options.rewarded = {"Rewarded"};
        // The waits in the tests are chosen around these two times: 1.2 seconds is enough to
        // become ready, and 5.2 seconds outlasts the countdown.
        options.readySeconds = 1.0f;
        options.adSeconds = 5.0f;
        ads = eng.addModule<engine::DesktopAdNetwork>(options);
        ads->addListener(&rec);
        shared = eng.createObject("Shared");
        // The tag is what matters here: the overlay is hung under this object, and a show fails
        // once the object is gone.
        shared->setTag(engine::kSharedObjectTag);
    }
    void run(float seconds) {
        // Steps in tenths of a second. Adding a half before the cast rounds to the nearest count,
        // so 1.2 seconds gives 12 frames even if the product falls slightly short of 12.
        for (int i = 0; i < static_cast<int>(seconds * 10.0f + 0.5f); ++i) {
            eng.runFrame(0.1f);
        }
    }
    // Searches direct children only, which is why the tests first fetch the backdrop and then look
    // inside it. Returns null when no child has the name.
    engine::GameObject* child(engine::GameObject* o, const std::string& name) {
        for (engine::GameObject* c : o->children()) {
            if (c->name() == name) {
                return c;
            }
        }
        return nullptr;
    }

    engine::Engine eng{engine::EngineConfig{}};
    engine::DesktopAdNetwork* ads = nullptr;
    engine::GameObject* shared = nullptr;
    Recorder rec;
};

} // namespace

TEST_F(DesktopFixture, PlacementsBecomeReadyAShortWhileAfterTheFirstInitialisation) {
    EXPECT_FALSE(ads->isReady("Inter"));
    ads->initialize("123", true);
    run(0.5f);
    ads->initialize("123", true); // again: the clock is not restarted
    EXPECT_FALSE(ads->isReady("Inter"));
    // Now 1.1 seconds after the first call but just 0.6 after the second, so being ready proves
    // that the second call did not restart the wait.
    run(0.6f);
    EXPECT_TRUE(ads->isReady("Inter"));
    EXPECT_TRUE(ads->isReady("Rewarded"));
    EXPECT_FALSE(ads->isReady("Elsewhere"));
    EXPECT_EQ(rec.reports, (std::vector<std::string>{"ready Inter", "ready Rewarded"}));
}

TEST_F(DesktopFixture, TheOverlayReportsSkippedBeforeTheCountdownEndsAndFinishedAfter) {
    ads->initialize("123", true);
    run(1.2f);
    // Drops the ready reports, so that the comparisons below hold only what each show causes.
    rec.reports.clear();

    struct Case {
        float watchSeconds;
        const char* result;
    };
    for (Case c : {Case{2.0f, "skipped"}, Case{5.2f, "finished"}}) {
        SCOPED_TRACE(c.result);
        ads->show("Rewarded");
        engine::GameObject* overlay = ads->overlay();
        ASSERT_TRUE(overlay);
        EXPECT_EQ(overlay->parent(), shared) << "it outlives scene loads with the shared object";
        EXPECT_GT(overlay->getComponent<engine::Canvas>()->sortOrder, 100);
        engine::GameObject* backdrop = child(overlay, "Backdrop");
        auto* placement = child(backdrop, "Placement")->getComponent<engine::Text>();
        EXPECT_EQ(placement->text, "Watch it to the end to carry on your run");
        EXPECT_FALSE(ads->isReady("Inter"));
        run(c.watchSeconds);
        auto* countdown = child(backdrop, "Countdown")->getComponent<engine::Text>();
        // Both sides are booleans: the text must start with "Reward in" after 2 seconds and must
        // no longer do so after 5.2.
        EXPECT_EQ(countdown->text.find("Reward in") == 0, c.watchSeconds < 5.0f);
        ASSERT_TRUE(child(backdrop, "Close")->getComponent<engine::Button>()->click());
        // The click is followed by a frame before the report and the removal of the overlay are
        // checked.
        eng.runFrame(0.1f);
        EXPECT_EQ(rec.reports,
                  (std::vector<std::string>{"started Rewarded",
                                            std::string("finished Rewarded ") + c.result}));
        EXPECT_TRUE(shared->children().empty()) << "the overlay is gone";
        EXPECT_TRUE(ads->isReady("Rewarded"));
        rec.reports.clear();
    }
}

// Only the rewarded placement's screen speaks of a reward; an interstitial gives none.
TEST_F(DesktopFixture, OnlyTheRewardedPlacementPromisesAReward) {
    ads->initialize("123", true);
    run(1.2f);
    for (const char* placement : {"Inter", "Rewarded"}) {
        SCOPED_TRACE(placement);
        const bool rewarded = std::string(placement) == "Rewarded";
        ads->show(placement);
        engine::GameObject* backdrop = child(ads->overlay(), "Backdrop");
        auto textOf = [&](const char* name) {
            return child(backdrop, name)->getComponent<engine::Text>()->text;
        };
        // Texts are copied as the overlay goes up and again after the countdown, so a promise that
        // appears only at the end is caught too.
        std::vector<std::string> seen = {textOf("Placement"), textOf("Countdown")};
        run(5.2f);
        seen.push_back(textOf("Countdown"));
        bool promised = false;
        for (const std::string& t : seen) {
            promised = promised || t.find("Reward") != std::string::npos ||
                       t.find("Watch") != std::string::npos;
        }
        EXPECT_EQ(promised, rewarded) << seen[0] << " / " << seen[1] << " / " << seen[2];
        if (!rewarded) {
            // Searching backwards from position 0 can match only at the start, so this means
            // "begins with".
            EXPECT_EQ(seen[1].rfind("Ends in ", 0), 0u) << seen[1];
        }
        ASSERT_TRUE(child(backdrop, "Close")->getComponent<engine::Button>()->click());
        // The overlay has to be gone before the next placement is shown, as one advertisement
        // blocks the others.
        eng.runFrame(0.1f);
    }
}

TEST_F(DesktopFixture, AShowThatCannotGoUpReportsFailed) {
    ads->show("Rewarded"); // before initialisation
    ads->initialize("123", true);
    run(1.2f);
    ads->show("Elsewhere"); // a placement the network does not have
    eng.destroy(shared);
    // Lets the destruction take effect, so the next show fails for want of a parent and not for
    // want of readiness.
    eng.runFrame(0.1f);
    ads->show("Rewarded"); // nothing to hang the overlay on
    eng.runFrame(0.1f);
    // The order shows which show each failure belongs to: the first was reported before the
    // placements became ready, the other two after.
    EXPECT_EQ(rec.reports,
              (std::vector<std::string>{"finished Rewarded failed", "ready Inter", "ready Rewarded",
                                        "finished Elsewhere failed", "finished Rewarded failed"}));
    EXPECT_FALSE(ads->isShowing());
}

TEST_F(DesktopFixture, AnOverlayTakenDownWithTheSharedObjectCountsAsSkipped) {
    ads->initialize("123", true);
    run(1.2f);
    rec.reports.clear();
    ads->show("Inter");
    // Longer than the 5 second countdown, yet the outcome is still skipped: the wait alone does
    // not earn a finished result, closing with the button does.
    run(6.0f);
    eng.destroy(shared);
    eng.runFrame(0.1f);
    EXPECT_EQ(rec.reports, (std::vector<std::string>{"started Inter", "finished Inter skipped"}));
    EXPECT_FALSE(ads->isShowing());
}

TEST_F(DesktopFixture, WhileTheOverlayIsUpOnlyItsCloseButtonTakesInputAndGameTimeStandsStill) {
    engine::GameObject* play = eng.createObject("PlayButton");
    auto* button = play->addComponent<engine::Button>();
    int clicks = 0;
    button->addListener([&] { ++clicks; });
    ads->initialize("123", true);
    run(1.2f);
    engine::Input& in = eng.input();

    ads->show("Inter");
    eng.runFrame(0.1f);
    // Taken once the overlay has been up for a frame, so the next frame can be compared exactly.
    // The overlay's countdown does not depend on this clock, since it runs out in other tests
    // while the overlay is up.
    double gameTime = eng.time().time();
    // Aimed straight at the scene's button, so it is the overlay's hold on input that must stop
    // the click.
    in.queuePointer(engine::PointerPhase::Down, play);
    in.queuePointer(engine::PointerPhase::Up, play);
    in.queueKeyDown("Space");
    eng.runFrame(0.1f);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(in.getKeyDown("Space"));
    EXPECT_EQ(eng.time().time(), gameTime);
    EXPECT_EQ(eng.time().deltaTime(), 0.0f);

    engine::GameObject* close = child(child(ads->overlay(), "Backdrop"), "Close");
    in.queuePointer(engine::PointerPhase::Down, close);
    in.queuePointer(engine::PointerPhase::Up, close);
    eng.runFrame(0.1f);
    EXPECT_FALSE(ads->isShowing());

    // The same press as before now gets through, which shows that closing gives input back and
    // lets game time move again.
    in.queuePointer(engine::PointerPhase::Down, play);
    in.queuePointer(engine::PointerPhase::Up, play);
    eng.runFrame(0.1f);
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(eng.time().time(), gameTime);

    // Up while the scene changes, as an interstitial is: the scene takes nothing, the overlay's
    // own button still works.
    eng.beginSceneChange();
    ads->show("Inter");
    eng.runFrame(0.1f);
    // Looked up afresh, because the earlier pointer belonged to the overlay that has been closed.
    close = child(child(ads->overlay(), "Backdrop"), "Close");
    in.queuePointer(engine::PointerPhase::Down, close);
    in.queuePointer(engine::PointerPhase::Up, close);
    eng.runFrame(0.1f);
    EXPECT_FALSE(ads->isShowing());
}
