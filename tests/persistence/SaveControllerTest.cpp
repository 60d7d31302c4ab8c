/*
 * Tests how a scenario's progress is stored: one flag per container plus a checkpoint number, with
 * the checkpoint kept both in the settings and in the save file. Most tests create the component
 * through `startProgress`, whose frame reads or creates the stored values, then call its setters
 * and compare both stores, its fields and the log. Tests about finishing a scenario attach a
 * `VictoryRig` to see the screens and the gold. The last test relaunches the game on one directory
 * to show which values survive.
 */
#include "persistence/SaveController.h"

#include "outcome/CoinController.h"
#include "outcome/GameOverController.h"

#include "platform/storage/SaveFile.h"
#include "platform/storage/SettingsStore.h"
#include "support/GameHarness.h"
#include "support/StoreFileCopy.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sits between "agora" and the number in the expected log line. Whole lines are compared, so these
// bytes must match exactly.
const std::string kReplacement = "\xEF\xBF\xBD";

// The victory side of a run controller: the game-over controller with its coin count, victory
// screen and gold display, both screens hidden until a victory shows them.
struct VictoryRig {
    GameOverController* gameOver;
    CoinController* coins;
    engine::GameObject* screen;
    engine::GameObject* gold;
};

// Builds and links the objects by hand, with no scene loaded. Both displays start inactive, so
// finding one active later means a victory turned it on.
VictoryRig makeVictory(testing_support::GameHarness& g) {
    engine::GameObject* o = g.engine().createObject("Victory");
    VictoryRig rig{o->addComponent<GameOverController>(), o->addComponent<CoinController>(),
                   g.engine().createObject("Screen", o), g.engine().createObject("Gold", o)};
    rig.gameOver->_coinCont = rig.coins;
    rig.gameOver->_telaVitoria = rig.screen;
    rig.gameOver->_goldOB = rig.gold;
    rig.screen->setActive(false);
    rig.gold->setActive(false);
    return rig;
}

// A checkpoint store for one scenario, started by the frame run here.
SaveController* startProgress(testing_support::GameHarness& g, const std::string& scenario,
                              int index = 0, GameOverController* victory = nullptr) {
    auto* c = g.engine().createObject("Progress")->addComponent<SaveController>();
    // The fields have to be set before the frame below, because the start logic uses the scenario
    // name to build its keys.
    c->nomeCenario = scenario;
    c->numberFase = index;
    c->_goController = victory;
    g.frames(1);
    return c;
}

class SaveControllerTest : public ::testing::Test {
protected:
    SaveController* make(const std::string& scenario, int index = 0,
                         GameOverController* victory = nullptr) {
        return startProgress(h, scenario, index, victory);
    }

    engine::SettingsStore& settings() { return h.game().settings(); }
    // Reads the save file, the second home of the checkpoint; `settings()` gives the first.
    int saved(const std::string& key) { return h.game().saveFile().loadAs<int32_t>(key); }

    testing_support::GameHarness h;
};

TEST_F(SaveControllerTest, FreshInstallOfTheRunSceneWritesAllFlagsAsZeroAndStartsAtZero) {
    h.load("Campinho");
    h.frames(1);
    auto* c = h.component<SaveController>("tag:Controller");
    ASSERT_TRUE(c);

    ASSERT_TRUE(settings().hasKey("Campinho"));
    EXPECT_EQ(settings().getInt("Campinho"), 0);
    // The flag table has 250 entries, numbered 0 to 249, far more than the 40 containers of a
    // scenario. The check for 250 after the loop pins its end.
    for (int i = 0; i < 250; ++i) {
        std::string key = "GolSalvoCampinho" + std::to_string(i);
        ASSERT_TRUE(settings().hasKey(key)) << key;
        EXPECT_EQ(settings().getInt(key), 0) << key;
    }
    EXPECT_FALSE(settings().hasKey("GolSalvoCampinho250"));
    EXPECT_EQ(c->saveGol, std::vector<int>(250, 0));
    EXPECT_EQ(c->getAtualSave(), 0);
}

TEST_F(SaveControllerTest, MissingCheckpointComesBackFromTheSaveStoreAndClearsTheFlags) {
    // Only the save file knows the checkpoint here; the settings have no "Campinho" key, which is
    // what triggers the restore.
    h.game().saveFile().save("Campinho", int32_t{12});
    // Left over from before the settings were emptied.
    settings().setInt("GolSalvoCampinho5", 1);

    SaveController* c = make("Campinho");

    EXPECT_EQ(settings().getInt("Campinho"), 12);
    // The restore brings back the number 12 but not the flags: every flag is written as 0, even
    // one that was stored as 1.
    EXPECT_EQ(settings().getInt("GolSalvoCampinho5"), 0);
    EXPECT_EQ(c->saveGol[5], 0);
    EXPECT_EQ(c->getAtualSave(), 12);
    EXPECT_EQ(c->saveAtual, 12);

    // The same restore when the key goes missing later.
    settings().deleteKey("Campinho");
    h.game().saveFile().save("Campinho", int32_t{7});
    EXPECT_EQ(c->getAtualSave(), 7);
    EXPECT_EQ(settings().getInt("Campinho"), 7);
}

TEST_F(SaveControllerTest, StartReadsTheStoredFlagsWhenTheCheckpointIsKnown) {
    // With the checkpoint key present, start takes the other path and leaves the stored flags as
    // they are.
    settings().setInt("Beach", 3);
    for (int i : {0, 1, 2}) {
        settings().setInt("GolSalvoBeach" + std::to_string(i), 1);
    }

    SaveController* c = make("Beach", 1);

    EXPECT_EQ(c->saveAtual, 3);
    EXPECT_EQ(c->saveGol.size(), 250u);
    EXPECT_EQ((std::vector<int>(c->saveGol.begin(), c->saveGol.begin() + 4)),
              (std::vector<int>{1, 1, 1, 0}));
    EXPECT_EQ(settings().getInt("GolSalvoBeach2"), 1);
}

TEST_F(SaveControllerTest, CompletingTheFirstContainerSavesItInBothStoresWithTwoLogLines) {
    SaveController* c = make("Campinho");
    h.log().clear();

    // Completing container n sets the checkpoint to n + 1, so container 0 gives 1.
    c->setSaveGol(0);

    EXPECT_EQ(settings().getInt("GolSalvoCampinho0"), 1);
    EXPECT_EQ(c->saveGol[0], 1);
    EXPECT_EQ(settings().getInt("Campinho"), 1);
    EXPECT_EQ(saved("Campinho"), 1);
    EXPECT_EQ(c->getAtualSave(), 1);
    EXPECT_EQ(h.log().texts(), (std::vector<std::string>{"O Save agora " + kReplacement + " 1",
                                                         "O Save Atual agora é 1"}));
    // The gold key is not created until the last container is completed.
    EXPECT_FALSE(settings().hasKey("CampinhoNumberGold"));
}

// The next start reads the checkpoint from the file, so it must be there at once, not at the
// store's periodic flush five seconds later: a crash in between would lose it. A second reader
// of the file sees what a start after a crash would.
TEST_F(SaveControllerTest, ACheckpointIsOnDiskAsSoonAsItIsReached) {
    SaveController* c = make("Campinho");
    c->setSaveGol(0);
    {
        // The game holds the file while it runs: what reached the disk is read from a copy.
        testing_support::StoreOnDisk<engine::SettingsStore> onDisk(h.dataDir() / "settings.db");
        EXPECT_EQ(onDisk->getInt("Campinho"), 1);
        EXPECT_EQ(onDisk->getInt("GolSalvoCampinho0"), 1);
    }
    // The checkpoint picked in the menu too.
    c->setAtualSave(7, "Beach");
    testing_support::StoreOnDisk<engine::SettingsStore> onDisk(h.dataDir() / "settings.db");
    EXPECT_EQ(onDisk->getInt("Beach"), 7);
}

TEST_F(SaveControllerTest, CompletingTheLastContainerPaysTheScenarioGoldOnlyTheFirstTime) {
    struct Case {
        int index;
        const char* scenario;
        const char* key;
        int gold;
    };
    // The gold key and the amount follow the index, not the scenario name: index 1 is "Beach" but
    // its key begins with "Praia".
    for (Case s : {Case{0, "Campinho", "CampinhoNumberGold", 1000},
                   Case{1, "Beach", "PraiaNumberGold", 4000},
                   Case{2, "Suburbio", "SuburbioNumberGold", 10000},
                   Case{3, "Downtown", "CidadeNumberGold", 10000}}) {
        SCOPED_TRACE(s.scenario);
        // Each scenario gets its own rig, so coins paid for one do not count towards the next.
        VictoryRig victory = makeVictory(h);
        SaveController* c = make(s.scenario, s.index, victory.gameOver);

        // Container 39 is the last of 40, so the checkpoint becomes 40, the value that means all
        // completed.
        c->setSaveGol(39);
        EXPECT_EQ(settings().getInt(s.scenario), 40);
        EXPECT_EQ(saved(s.scenario), 40);
        EXPECT_EQ(settings().getInt(s.key), 1);
        EXPECT_TRUE(victory.screen->activeSelf());
        EXPECT_TRUE(victory.gold->activeSelf());
        EXPECT_EQ(victory.coins->moedasAtuais, s.gold) << "the key was 0 at the call";

        // Replaying the last container (entered at 39) completes it again, without gold.
        c->setSaveGol(39);
        EXPECT_TRUE(victory.screen->activeSelf());
        // The second victory must switch the gold display off again, since the first one left it
        // active.
        EXPECT_FALSE(victory.gold->activeSelf());
        EXPECT_EQ(victory.coins->moedasAtuais, s.gold);
        EXPECT_EQ(settings().getInt(s.key), 1);
    }
}

TEST_F(SaveControllerTest, ScenarioIndexOutsideTheTablePaysAsTheCity) {
    VictoryRig victory = makeVictory(h);
    // Index 7 has no entry and falls back to the last one, so "Campinho" pays 10000 under the key
    // of the city.
    make("Campinho", 7, victory.gameOver)->setSaveGol(39);
    EXPECT_EQ(victory.coins->moedasAtuais, 10000);
    EXPECT_EQ(settings().getInt("CidadeNumberGold"), 1);
}

TEST_F(SaveControllerTest, CompletionWithoutAVictoryScreenStillMarksTheGoldAsPaid) {
    // No victory controller is passed, so `_goController` is null and completion must work without
    // it.
    SaveController* c = make("Suburbio", 2);
    c->setSaveGol(39);
    EXPECT_EQ(settings().getInt("SuburbioNumberGold"), 1);
    c->setSaveGol(39);
    EXPECT_EQ(settings().getInt("SuburbioNumberGold"), 1);
    EXPECT_EQ(settings().getInt("Suburbio"), 40);
}

TEST_F(SaveControllerTest, CheckpointPickedInTheMenuIsStoredWithoutCompletion) {
    VictoryRig victory = makeVictory(h);
    SaveController* menu = make("Campinho", 0, victory.gameOver);
    h.log().clear();

    // The number is stored as given, with no 1 added: 39 stays 39, while `setSaveGol(39)` would
    // store 40 and complete the scenario.
    menu->setAtualSave(39, "Beach");

    EXPECT_EQ(settings().getInt("Beach"), 39);
    EXPECT_EQ(saved("Beach"), 39);
    EXPECT_EQ(menu->saveAtual, 39);
    EXPECT_EQ(h.log().texts(), (std::vector<std::string>{"O Save agora " + kReplacement + " 39"}));
    EXPECT_FALSE(victory.screen->activeSelf());
    for (const char* key :
         {"CampinhoNumberGold", "PraiaNumberGold", "SuburbioNumberGold", "CidadeNumberGold"}) {
        EXPECT_FALSE(settings().hasKey(key)) << key;
    }
    // The menu's own scenario is untouched.
    EXPECT_EQ(settings().getInt("Campinho"), 0);
}

TEST_F(SaveControllerTest, ButtonFlagsAreReadForTheNamedScenario) {
    SaveController* menu = make("Campinho");
    settings().setInt("GolSalvoBeach7", 1);
    EXPECT_EQ(menu->getSaveGol(7, "Beach"), 1);
    // The value read is also copied into `saveGol`, whichever scenario was asked for. Slot 7
    // therefore holds the latest answer: 1 after "Beach", then 0 after "Downtown".
    EXPECT_EQ(menu->saveGol[7], 1);
    EXPECT_EQ(menu->getSaveGol(8, "Beach"), 0);
    EXPECT_EQ(menu->getSaveGol(7, "Downtown"), 0);
    EXPECT_EQ(menu->saveGol[7], 0);
}

TEST_F(SaveControllerTest, ContainerOutsideTheScenarioWritesNothingAndWarns) {
    SaveController* c = make("Campinho");
    // Gives a checkpoint of 5 to compare with, so a rejected call that wrote anything would show.
    c->setSaveGol(4);
    struct Case {
        int id;
        bool inFlagTable; // a button may still read its flag
    };
    // Two limits meet here. Containers end at 39 and the flag table at 249, so 40 and 41 cannot be
    // completed but have a readable flag, while -1, 250 and 1000 fail both checks.
    for (Case k :
         {Case{-1, false}, Case{40, true}, Case{41, true}, Case{250, false}, Case{1000, false}}) {
        SCOPED_TRACE(k.id);
        h.log().clear();

        c->setSaveGol(k.id);
        // Start wrote 0 to every flag of the table.
        EXPECT_EQ(settings().hasKey("GolSalvoCampinho" + std::to_string(k.id)), k.inFlagTable);
        EXPECT_EQ(settings().getInt("GolSalvoCampinho" + std::to_string(k.id)), 0);
        EXPECT_EQ(settings().getInt("Campinho"), 5);
        EXPECT_EQ(saved("Campinho"), 5);
        EXPECT_EQ(c->saveAtual, 5);

        EXPECT_EQ(c->getSaveGol(k.id, "Campinho"), 0);
        EXPECT_EQ(c->saveGol.size(), 250u);

        // `setSaveGol` warns for every id in the list. `getSaveGol` adds a second warning only
        // when the id is outside the flag table.
        ASSERT_EQ(h.log().lines().size(), k.inFlagTable ? 1u : 2u);
        for (const auto& line : h.log().lines()) {
            EXPECT_EQ(line.level, engine::LogLevel::Warning) << line.text;
        }
    }
}

TEST_F(SaveControllerTest, CheckpointOutsideNoneToAllCompletedIsNotStored) {
    VictoryRig victory = makeVictory(h);
    SaveController* c = make("Beach", 1, victory.gameOver);
    c->setAtualSave(12, "Beach");
    // The values just outside each end of the allowed range 0 to 40, and the largest 32-bit
    // integer.
    for (int id : {-1, 41, 2147483647}) {
        h.log().clear();
        c->setAtualSave(id, "Beach");
        EXPECT_EQ(settings().getInt("Beach"), 12) << id;
        EXPECT_EQ(saved("Beach"), 12) << id;
        ASSERT_EQ(h.log().lines().size(), 1u) << id;
        EXPECT_NE(h.log().lines()[0].text.find("outside 0 to 40"), std::string::npos) << id;
    }
    EXPECT_FALSE(victory.screen->activeSelf());
}

// Each launch its own game on one data directory, one at a time.
TEST(SaveControllerRelaunch, ProgressSurvivesAndOnlyTheCheckpointOutlivesEmptiedSettings) {
    testing_support::TempDir dir;
    {
        testing_support::GameHarness first(dir.path());
        startProgress(first, "Suburbio", 2)->setSaveGol(11);
    }
    {
        testing_support::GameHarness second(dir.path());
        SaveController* c = startProgress(second, "Suburbio", 2);
        EXPECT_EQ(c->saveAtual, 12);
        EXPECT_EQ(c->saveGol[11], 1);
        EXPECT_EQ(c->getSaveGol(11, "Suburbio"), 1);
        // Empties the settings only. The save file still holds 12, so the third launch restores
        // the checkpoint while the flag of container 11 comes back as 0.
        second.game().settings().deleteAll();
    }
    testing_support::GameHarness third(dir.path());
    SaveController* c = startProgress(third, "Suburbio", 2);
    EXPECT_EQ(c->getAtualSave(), 12);
    EXPECT_EQ(c->getSaveGol(11, "Suburbio"), 0);
}

} // namespace
