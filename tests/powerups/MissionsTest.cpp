/*
 * Plays the checkpoint missions in the loaded Campinho scene: reach in time, knock down obstacles,
 * use no charged kick. Tests either arrive at goals or write the mission records and counters
 * directly, then call verificaMissoes, which judges the stretch just finished and clears its
 * counters and text. The guarda methods store a new record and add its line to the mission text.
 * Results are read from the coins, the log, the reward buttons and the mission panel. The log's
 * order and counts are part of what is checked.
 */
#include "support/GameHarness.h"

#include "outcome/CoinController.h"
#include "outcome/GameOverController.h"
#include "platform/services/Localization.h"
#include "platform/ui/Text.h"
#include "powerups/Missoes.h"
#include "powerups/MissoesController.h"
#include "powerups/PowerUpController.h"
#include "run/IDGoalController.h"
#include "run/StatusGameplayController.h"

#include <gtest/gtest.h>

#include <vector>

using testing_support::GameHarness;

namespace {

using Record = std::vector<float>;
const char* const kTouch = "path:/Canvas/TouchArea";
const char* const kPanel = "path:/Canvas/PowerUps/Missions";

class Missions : public ::testing::Test {
protected:
    // Two frames let the scene start up before its components are used. The language is fixed
    // because texts are compared word for word, and the log is emptied so that lines from loading
    // do not count.
    Missions() {
        h.load("Campinho");
        h.frames(2);
        h.engine().module<engine::Localization>()->setLanguage("en");
        controller = h.at("tag:Controller");
        mc = controller->getComponent<MissoesController>();
        coins = controller->getComponent<CoinController>();
        h.log().clear();
    }
    // What the ball does on arriving at a goal.
    void reach() {
        // Stands in for a flight: the goal number goes up first, then the next position is asked
        // for. Five such arrivals make a checkpoint.
        auto* idc = controller->getComponent<IDGoalController>();
        idc->incrementID();
        idc->getNextPosition();
    }
    // A record of the time or knock-down kind: on, parameter, coins, then five reward flags.
    static Record withParameter(float parameter, float coins, std::vector<float> rewards = {}) {
        // The flags from index 3 on are quick, max, triple, one that grants nothing, and extra
        // life. The record has eight places, so rewards may hold five values at most.
        Record r{1, parameter, coins, 0, 0, 0, 0, 0};
        for (std::size_t i = 0; i < rewards.size(); ++i) {
            r[3 + i] = rewards[i];
        }
        return r;
    }
    // Keeps the log's order and takes only lines that start with one of the three words, so other
    // game output does not disturb the comparison.
    std::vector<std::string> missionLines() {
        std::vector<std::string> out;
        for (const auto& t : h.log().texts()) {
            if (t.find("Verifica") == 0 || t.find("Missao") == 0 || t.find("Ganhou") == 0) {
                out.push_back(t);
            }
        }
        return out;
    }
    // The extra-life button sits on the game-over panel, away from the other power-up buttons, so
    // it needs its own path.
    bool shown(const std::string& button) {
        return h
            .at(button == "Life" ? "path:/Canvas/OutcomeScreens/GameOverPanel/Card/ExtraLifeButton"
                                 : "path:/Canvas/PowerUps/" + button + "Button")
            ->activeSelf();
    }

    GameHarness h;
    engine::GameObject* controller = nullptr;
    MissoesController* mc = nullptr;
    CoinController* coins = nullptr;
};

} // namespace

TEST_F(Missions, TheFirstCheckpointGrantsNothingThenHandsOverTheContainersMissions) {
    for (int k = 0; k < 5; ++k) {
        reach();
    }
    // The check comes before the new missions are handed over, so it finds none to pass and logs
    // no success or reward.
    EXPECT_EQ(missionLines(),
              (std::vector<std::string>{"Verifica derrubados missão", "Verifica tempo missão"}));
    EXPECT_EQ(coins->moedasAtuais, 60) << "the goals' coins only";
    // Container 1's missions: 15 s, and no charged kick.
    EXPECT_EQ(mc->dadosMissaoTempo, (Record{1, 15, 20, 0, 0, 0, 0, 0}));
    EXPECT_EQ(mc->dadosMissaoDerruba, (Record{0, 0, 0, 0, 0, 0, 0, 0}));
    // This kind has no parameter, so its record is one shorter: on, coins, then the five flags.
    // Here that means 40 coins and, at index 4, the triple ball.
    EXPECT_EQ(mc->dadosMissaoSemCharger, (Record{1, 40, 0, 0, 1, 0, 0}));
    EXPECT_TRUE(h.at(kPanel)->activeSelf());
    EXPECT_EQ(mc->textoMissoes->text,
              "Reach the next checkpoint in 15 seconds\nReach it without a charged kick\n");
}

TEST_F(Missions, TheTextWritesNumbersPlainlyInEachLanguageAndHidesWhenAllAreOff) {
    struct Case {
        const char* language;
        Record time, knockDown, noCharge;
        const char* text;
    };
    // A first element of 0 leaves a mission out of the text whatever follows it, and such a record
    // may be shorter than a full one.
    const Case cases[] = {
        {"en",
         withParameter(30, 0),
         withParameter(2.5f, 0),
         {1, 0, 0, 0, 0, 0, 0},
         "Reach the next checkpoint in 30 seconds\nKnock down 2.5 obstacles\nReach it without a "
         "charged kick\n"},
        {"pt",
         withParameter(12, 0),
         {0, 5, 0, 0, 0, 0, 0, 0},
         {0, 1, 0, 0, 0, 0, 0},
         "Chegue ao próximo checkpoint em 12 segundos\n"},
        {"pt", {0, 9}, withParameter(5, 0), {0}, "Derrube 5 obstáculos\n"},
        {"en", {0, 30, 10}, {0, 5}, {0, 10}, ""},
    };
    for (const auto& c : cases) {
        h.engine().module<engine::Localization>()->setLanguage(c.language);
        // The check clears the text of the case before; without it the new lines would be added to
        // the old ones.
        mc->verificaMissoes();
        mc->guardaMissaoTempo(c.time);
        mc->guardaMissaoDerruba(c.knockDown);
        mc->guardaMissaoSemCharger(c.noCharge);
        EXPECT_EQ(mc->textoMissoes->text, c.text);
        // The panel shows exactly when there is text to show.
        EXPECT_EQ(h.at(kPanel)->activeSelf(), *c.text != '\0') << c.text;
    }
    // Checking starts the next stretch: counters, flag and text cleared, the panel hidden.
    mc->numeroDerrubados = 3;
    mc->tempoEntreChequepoint = 4.0f;
    mc->usouPowerCharger = true;
    mc->verificaMissoes();
    EXPECT_EQ(mc->numeroDerrubados, 0);
    EXPECT_EQ(mc->tempoEntreChequepoint, 0.0f);
    EXPECT_FALSE(mc->usouPowerCharger);
    EXPECT_EQ(mc->textoMissoes->text, "");
    EXPECT_FALSE(h.at(kPanel)->activeSelf());
}

TEST_F(Missions, TheTimeMissionNeedsLessThanItsLimitOfLivePlay) {
    // The limit itself fails: 29.9 s passes a 30 s mission, 30.0 s does not.
    const std::pair<float, bool> cases[] = {{29.9f, true}, {30.0f, false}, {30.1f, false}};
    for (const auto& [seconds, passes] : cases) {
        mc->dadosMissaoTempo = withParameter(30, 25);
        // Set by hand with no frame run before the check, so the time cannot grow past the value
        // under test.
        mc->tempoEntreChequepoint = seconds;
        // Coins add up over the loop, so the test compares the gain and not the total.
        int before = coins->moedasAtuais;
        h.log().clear();
        mc->verificaMissoes();
        EXPECT_EQ(coins->moedasAtuais - before, passes ? 25 : 0) << seconds;
        EXPECT_EQ(h.log().contains("Missao de tempo foi Concluida"), passes) << seconds;
        EXPECT_TRUE(h.log().contains("Verifica tempo missão"));
    }
    // Only live play counts, scaled by the game speed.
    auto* status = controller->getComponent<StatusGameplayController>();
    // The last check set the time to zero. One second at speed 1, two seconds without play and
    // half a second at speed 2 give 1 + 0 + 1 = 2.
    h.seconds(1.0f);
    status->canPlay = false;
    h.seconds(2.0f);
    status->canPlay = true;
    status->velocidadeGame = 2.0f;
    h.seconds(0.5f);
    EXPECT_NEAR(mc->tempoEntreChequepoint, 2.0f, 1e-3f);
}

// Knocking down at least the number asked for passes: 5 of 5 and 6 of 5, not 4 of 5.
TEST_F(Missions, TheKnockDownMissionPassesFromItsCountUp) {
    const std::pair<int, bool> cases[] = {{0, false}, {4, false}, {5, true}, {6, true}};
    for (const auto& [knocked, passes] : cases) {
        mc->dadosMissaoDerruba = withParameter(5, 30);
        mc->numeroDerrubados = knocked;
        int before = coins->moedasAtuais;
        h.log().clear();
        mc->verificaMissoes();
        EXPECT_EQ(coins->moedasAtuais - before, passes ? 30 : 0) << knocked;
        // The line is logged once for the check itself and a second time when the mission passes.
        EXPECT_EQ(h.log().count("Verifica derrubados missão"), passes ? 2 : 1) << knocked;
    }
}

TEST_F(Missions, OneChargedKickFailsTheNoChargeMissionWhichOtherwisePaysItsCoins) {
    // On, 45 coins and the triple ball as reward.
    const Record noCharge{1, 45, 0, 0, 1, 0, 0};
    mc->guardaMissaoSemCharger(noCharge);
    // A tap: no charge, the mission holds.
    h.hold(kTouch, 0.2f);
    EXPECT_FALSE(mc->usouPowerCharger);
    int before = coins->moedasAtuais;
    mc->verificaMissoes();
    EXPECT_EQ(coins->moedasAtuais - before, 45);
    // The missions are judged in a fixed order: knock-down, no charge, time. The no-charge line is
    // logged when that mission passes, so its absence below marks a failure.
    EXPECT_EQ(missionLines(), (std::vector<std::string>{
                                  "Verifica derrubados missão", "Verifica PowerCharger missão",
                                  "Ganhou Triple Power", "Verifica tempo missão"}));
    EXPECT_TRUE(shown("Triple"));

    // One kick charged to 0.9 or more fails it, even at the lowest power value.
    mc->guardaMissaoSemCharger(noCharge);
    auto* idc = controller->getComponent<IDGoalController>();
    // Waits for the tapped ball to reach its goal, so that the next hold is a kick of its own.
    while (idc->IdGlobal < 1) {
        h.frames(1);
    }
    // The gauge fills by about 1 a second, so this hold passes 0.9, while the 0.2 s tap above
    // stayed far below it.
    h.hold(kTouch, 1.0f);
    EXPECT_TRUE(mc->usouPowerCharger);
    before = coins->moedasAtuais;
    h.log().clear();
    mc->verificaMissoes();
    EXPECT_EQ(coins->moedasAtuais, before);
    EXPECT_FALSE(h.log().contains("Verifica PowerCharger missão"));
}

TEST_F(Missions, RewardsShowTheirButtonsAndOnlyWhatTheRecordAsksFor) {
    // Quick, max and triple; the extra-power element grants nothing; no coins.
    mc->dadosMissaoTempo = withParameter(30, 0, {1, 1, 1, 1, 0});
    // Hardly any time has been played since the scene was loaded, so the 30 s mission passes.
    mc->verificaMissoes();
    EXPECT_EQ(missionLines(),
              (std::vector<std::string>{"Verifica derrubados missão", "Verifica tempo missão",
                                        "Missao de tempo foi Concluida", "Ganhou Quick Power",
                                        "Ganhou Max Power", "Ganhou Triple Power"}));
    EXPECT_TRUE(shown("Quick") && shown("Max") && shown("Triple"));
    EXPECT_FALSE(shown("Life"));
    // A mission can pass and pay its rewards with a coin value of zero.
    EXPECT_EQ(coins->moedasAtuais, 0);

    h.log().clear();
    mc->dadosMissaoTempo = withParameter(30, 15.7f);
    mc->verificaMissoes();
    EXPECT_EQ(coins->moedasAtuais, 15) << "the fraction is dropped";
}

TEST_F(Missions, ARunWinsOneExtraLifeAtMostAndNoneAfterUsingOne) {
    auto* gameOver = controller->getComponent<GameOverController>();
    auto* ups = controller->getComponent<PowerUpController>();
    // Two passing missions that both reward an extra life.
    mc->dadosMissaoTempo = withParameter(30, 0, {0, 0, 0, 0, 1});
    // With no parameter in this record the extra-life flag is at index 6, not 7 as in the time
    // record.
    mc->dadosMissaoSemCharger = {1, 0, 0, 0, 0, 0, 1};
    mc->verificaMissoes();
    // Both missions pass, yet the life is granted once.
    EXPECT_EQ(h.log().count("Ganhou vida extra"), 1);
    EXPECT_TRUE(ups->extraPower);
    EXPECT_TRUE(shown("Life"));
    // The counter stands at 1 once the life is won and moves to 2 when it is used.
    EXPECT_EQ(gameOver->numberUsesExtraPower, 1);
    // Used, then another checkpoint with an extra-life reward: nothing more.
    ups->ExtraPower();
    EXPECT_EQ(gameOver->numberUsesExtraPower, 2);
    mc->dadosMissaoTempo = withParameter(30, 0, {0, 0, 0, 0, 1});
    mc->verificaMissoes();
    // The log was not cleared, so a count still at 1 means the second reward gave nothing.
    EXPECT_EQ(h.log().count("Ganhou vida extra"), 1);
    EXPECT_FALSE(ups->extraPower);
    EXPECT_FALSE(shown("Life"));
}

// The call-out of a checkpoint's missions takes the banner's place once the banner is gone: never
// both in one frame, the banner its 2.5 s and then the call-out its 3.5 s.
TEST_F(Missions, TheCallOutWaitsForTheCheckpointBannerThenStaysItsTime) {
    // The first five goals hand over the missions and the five after the pause complete them.
    for (int k = 0; k < 5; ++k) {
        reach();
    }
    // Long enough for the first banner to go away, and well inside the 15 s of the time mission.
    h.seconds(3.0f);
    for (int k = 0; k < 5; ++k) {
        reach();
    }
    engine::GameObject* banner = h.at("path:/Canvas/Checkpoint/Banner");
    engine::GameObject* callout = h.at("path:/Canvas/PowerUps/MissionCallout");
    int bannerFrames = 0, calloutFrames = 0;
    // Eight seconds are 480 frames, more than the 150 of the banner and the 210 of the call-out
    // together.
    for (int frame = 0; frame < 8 * 60; ++frame) {
        h.frames(1);
        EXPECT_FALSE(banner->activeSelf() && callout->activeSelf()) << "frame " << frame;
        if (banner->activeSelf()) {
            // Once a call-out frame has been counted the banner may not show again, which proves
            // the order as well as the separation.
            EXPECT_EQ(calloutFrames, 0) << "the call-out came before the banner, frame " << frame;
            ++bannerFrames;
        }
        calloutFrames += callout->activeSelf() ? 1 : 0;
    }
    // 2.5 s and 3.5 s at 60 frames a second, with one frame of slack for where the timers start.
    EXPECT_NEAR(bannerFrames, 150, 1);
    EXPECT_NEAR(calloutFrames, 210, 1);
    // The rewards are those of the first checkpoint's records: 40 coins and the triple ball for no
    // charge, 20 coins for the time. The lines follow the order in which the missions are judged.
    EXPECT_EQ(h.component<engine::Text>("path:/Canvas/PowerUps/MissionCallout/Text")->text,
              "Mission complete: no charged kick · +40 coins, Triple Ball\n"
              "Mission complete: in time · +20 coins");
}
