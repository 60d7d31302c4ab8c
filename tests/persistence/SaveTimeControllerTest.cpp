/*
 * Checks the store of best times: one slot per container, a running sum of the slots, and three
 * texts that show the first two slots and the sum. `start` builds the component with its texts and
 * runs the frame that reads or creates the stored values; tests that need earlier data write it to
 * the settings before calling it. Afterwards `setTime` is called with a time and a container, and
 * the stored floats, the list in memory, the texts and the log are compared. The final test is
 * about loading the slot count from data.
 */
#include "persistence/SaveTimeController.h"

#include "platform/storage/SettingsStore.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace {

// The best-times store with 40 slots and its three texts, which start as "-" so that any
// write shows; started by the frame run in `start`.
class SaveTimeControllerTest : public ::testing::Test {
protected:
    SaveTimeController* start(bool deleteData = false) {
        engine::GameObject* o = h.engine().createObject("Times");
        auto* c = o->addComponent<SaveTimeController>();
        c->quantidadeDeTempos = 40;
        c->deleteData = deleteData;
        c->tempo1 = text(o, "Time1");
        c->tempo2 = text(o, "Time2");
        c->tempoTot = text(o, "TimeTotal");
        h.frames(1);
        // Drops what was logged during start, so later checks see only the lines `setTime` writes.
        h.log().clear();
        return c;
    }
    engine::Text* text(engine::GameObject* parent, const char* name) {
        auto* t = h.engine().createObject(name, parent)->addComponent<engine::Text>();
        t->text = "-";
        return t;
    }
    // The float stored under the key; empty when the key is absent or holds another type.
    std::optional<float> stored(const std::string& key) {
        // Returning an empty optional keeps a missing key apart from a stored zero: a comparison
        // with 0.0f passes only if the key exists and holds a float.
        auto v = h.game().settings().peek(key);
        if (!v || !std::holds_alternative<float>(*v)) {
            return std::nullopt;
        }
        return std::get<float>(*v);
    }
    std::optional<float> slot(int i) { return stored("TempoCheckPoint" + std::to_string(i)); }
    engine::SettingsStore& settings() { return h.game().settings(); }

    testing_support::GameHarness h;
};

TEST_F(SaveTimeControllerTest, FirstStartCreatesTheSumAndEverySlotAtZeroAndLeavesTheTexts) {
    SaveTimeController* c = start();

    EXPECT_EQ(stored("TempoGlobal"), 0.0f);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(slot(i), 0.0f) << i;
    }
    EXPECT_FALSE(settings().hasKey("TempoCheckPoint40"));
    EXPECT_EQ(c->tempos, std::vector<float>(40, 0.0f));
    // Creating the keys does not touch the texts; they are filled only when a stored sum is found.
    EXPECT_EQ(c->tempo1->text, "-");
    EXPECT_EQ(c->tempo2->text, "-");
    EXPECT_EQ(c->tempoTot->text, "-");
}

TEST_F(SaveTimeControllerTest, StartShowsTheStoredTimesOfTheFirstTwoContainersAndTheSum) {
    // The sum matches the slots: 12 + 10 + 12.5 = 34.5. Slot 3 counts towards it but has no text
    // of its own.
    settings().setFloat("TempoGlobal", 34.5f);
    settings().setFloat("TempoCheckPoint0", 12.0f);
    settings().setFloat("TempoCheckPoint1", 10.0f);
    settings().setFloat("TempoCheckPoint3", 12.5f);

    SaveTimeController* c = start();

    EXPECT_EQ(c->tempoGlobal, 34.5f);
    EXPECT_EQ(c->tempos[3], 12.5f);
    EXPECT_EQ(c->tempo1->text, "Tempo1: 12");
    EXPECT_EQ(c->tempo2->text, "Tempo2: 10");
    EXPECT_EQ(c->tempoTot->text, "Tempo Total: 34.5");
}

TEST_F(SaveTimeControllerTest, StartWithoutTheSumResetsSlotsThatStillHoldTimes) {
    // A slot without "TempoGlobal" is treated as a first start, so the 12 seconds are overwritten
    // with 0.
    settings().setFloat("TempoCheckPoint0", 12.0f);
    SaveTimeController* c = start();
    EXPECT_EQ(slot(0), 0.0f);
    EXPECT_EQ(c->tempos[0], 0.0f);
    EXPECT_EQ(c->tempo1->text, "-");
}

TEST_F(SaveTimeControllerTest, DeleteDataEmptiesTheSettingsBeforeReadingThem) {
    // A key that has nothing to do with times, to show that the whole store is emptied and not
    // just the slots.
    settings().setInt("Moedas", 50);
    settings().setFloat("TempoGlobal", 9.0f);
    settings().setFloat("TempoCheckPoint0", 9.0f);

    SaveTimeController* c = start(true);

    EXPECT_FALSE(settings().hasKey("Moedas"));
    EXPECT_EQ(stored("TempoGlobal"), 0.0f);
    EXPECT_EQ(slot(0), 0.0f);
    EXPECT_EQ(c->tempo1->text, "-");
}

TEST_F(SaveTimeControllerTest, FirstTimeOfAContainerIsStoredAndAddedToTheSum) {
    SaveTimeController* c = start();

    c->setTime(12.5f, 3);

    EXPECT_EQ(slot(3), 12.5f);
    EXPECT_EQ(stored("TempoGlobal"), 12.5f);
    EXPECT_EQ(c->tempos[3], 12.5f);
    // Container 3 is not one of the two with a text, so only the total changes.
    EXPECT_EQ(c->tempo1->text, "-");
    EXPECT_EQ(c->tempo2->text, "-");
    EXPECT_EQ(c->tempoTot->text, "Tempo Total: 12.5");
    EXPECT_EQ(h.log().texts(),
              (std::vector<std::string>{"O Jogador atingiu um tempo de 12.5Segundos, seu tempo "
                                        "global está em 12.5Segundos"}));
}

TEST_F(SaveTimeControllerTest, BetterTimeReplacesTheBestAndLowersTheSumByTheDifference) {
    SaveTimeController* c = start();
    c->setTime(12.0f, 0);
    c->setTime(7.0f, 1);
    c->setTime(5.0f, 6);
    // 12 + 7 + 5 = 24. The two better times below take off 2 and 0.5, which leaves 21.5.
    ASSERT_EQ(stored("TempoGlobal"), 24.0f);

    c->setTime(10.0f, 0);
    c->setTime(6.5f, 1);

    EXPECT_EQ(slot(0), 10.0f);
    EXPECT_EQ(slot(1), 6.5f);
    EXPECT_EQ(stored("TempoGlobal"), 21.5f);
    EXPECT_EQ(c->tempoGlobal, 21.5f);
    EXPECT_EQ(c->tempo1->text, "Tempo1: 10");
    EXPECT_EQ(c->tempo2->text, "Tempo2: 6.5");
    EXPECT_EQ(c->tempoTot->text, "Tempo Total: 21.5");
}

TEST_F(SaveTimeControllerTest, EqualOrSlowerTimeLogsThreeLinesAndChangesNothing) {
    SaveTimeController* c = start();
    c->setTime(12.0f, 0);
    // Marker texts: writing the same time again would replace them and be noticed.
    c->tempo1->text = "before";
    c->tempoTot->text = "before";

    // 12 equals the best time and 13.25 is slower. Both are refused, so only a strictly smaller
    // time counts as better.
    for (float t : {12.0f, 13.25f}) {
        SCOPED_TRACE(t);
        h.log().clear();
        c->setTime(t, 0);
        EXPECT_EQ(h.log().texts(),
                  (std::vector<std::string>{"O Jogador não conseguiu melhorar seu tempo",
                                            "Tempo parametrado: " +
                                                std::string(t == 12.0f ? "12" : "13.25"),
                                            "tempo salvo: 12"}));
        EXPECT_EQ(slot(0), 12.0f);
        EXPECT_EQ(stored("TempoGlobal"), 12.0f);
        EXPECT_EQ(c->tempos[0], 12.0f);
        EXPECT_EQ(c->tempo1->text, "before");
        EXPECT_EQ(c->tempoTot->text, "before");
    }
}

TEST_F(SaveTimeControllerTest, ZeroSecondsTakesTheNewBestPathButStillMeansNoTime) {
    SaveTimeController* c = start();
    c->setTime(3.0f, 2);
    // A slot holding 0 means that no time is stored, so this call is taken as a first time and
    // adds 0 to the sum, which stays at 3.
    c->setTime(0.0f, 0);

    EXPECT_EQ(h.log().texts().back(),
              "O Jogador atingiu um tempo de 0Segundos, seu tempo global está em 3Segundos");
    EXPECT_EQ(slot(0), 0.0f);
    EXPECT_EQ(c->tempo1->text, "Tempo1: 0");

    // Any later time is again a first time.
    c->setTime(20.0f, 0);
    EXPECT_EQ(slot(0), 20.0f);
    EXPECT_EQ(stored("TempoGlobal"), 23.0f);
}

TEST_F(SaveTimeControllerTest, TextsUseTheShortestFormThatReadsBack) {
    SaveTimeController* c = start();
    c->setTime(0.1f, 0);
    c->setTime(0.2f, 1);
    EXPECT_EQ(c->tempo1->text, "Tempo1: 0.1");
    EXPECT_EQ(c->tempo2->text, "Tempo2: 0.2");
    // In float arithmetic 0.1f + 0.2f rounds to the same value as 0.3f, so the shortest text is
    // "0.3" with no trailing digits.
    EXPECT_EQ(c->tempoTot->text, "Tempo Total: 0.3");
}

TEST_F(SaveTimeControllerTest, SumStaysTheSumOfTheSlotsThroughManyRecords) {
    SaveTimeController* c = start();
    struct Record {
        float seconds;
        int container;
    };
    // Container 0 goes from 30 to 28 to 0.5, and container 4 from 25.5 to 24 with the 40 refused.
    // The sum runs through 30, 55.5, 53.5, 53.5, 65.25 and 63.75 to 36.25.
    for (Record r : {Record{30.0f, 0}, Record{25.5f, 4}, Record{28.0f, 0}, Record{40.0f, 4},
                     Record{11.75f, 39}, Record{24.0f, 4}, Record{0.5f, 0}}) {
        c->setTime(r.seconds, r.container);
    }
    float sum = 0.0f;
    for (int i = 0; i < 40; ++i) {
        // A missing slot would add -1000, so it cannot pass unnoticed as a zero.
        sum += slot(i).value_or(-1000.0f);
    }
    EXPECT_FLOAT_EQ(sum, 0.5f + 24.0f + 11.75f);
    EXPECT_FLOAT_EQ(*stored("TempoGlobal"), sum);
    EXPECT_FLOAT_EQ(std::accumulate(c->tempos.begin(), c->tempos.end(), 0.0f), sum);
}

TEST_F(SaveTimeControllerTest, ContainerOutsideTheSlotsWritesNothingAndWarns) {
    SaveTimeController* c = start();
    c->setTime(8.0f, 2);
    for (int i : {-1, 40, 250}) {
        SCOPED_TRACE(i);
        h.log().clear();
        // One second would beat any time stored so far, so the refusal can only come from the
        // container number.
        c->setTime(1.0f, i);
        EXPECT_FALSE(settings().hasKey("TempoCheckPoint" + std::to_string(i)));
        EXPECT_EQ(stored("TempoGlobal"), 8.0f);
        EXPECT_EQ(c->tempoGlobal, 8.0f);
        ASSERT_EQ(h.log().lines().size(), 1u);
        EXPECT_EQ(h.log().lines()[0].level, engine::LogLevel::Warning);
    }
}

// Slots carry no scenario name: a later run, of this or another scenario, shares them.
TEST_F(SaveTimeControllerTest, ContainerSlotIsSharedByEveryRunScene) {
    h.load("Campinho");
    h.frames(1);
    h.component<SaveTimeController>("tag:Controller")->setTime(9.0f, 5);

    h.load("Campinho");
    h.frames(1);
    auto* next = h.component<SaveTimeController>("tag:Controller");
    // The new scene has a new component, so the 9 seconds can only have come from the settings.
    ASSERT_EQ(next->tempos[5], 9.0f);
    // One second better than the stored 9, so the sum drops from 9 to 8. It would be 17 if the
    // second scene had counted the container as new.
    next->setTime(8.0f, 5);
    EXPECT_EQ(slot(5), 8.0f);
    EXPECT_EQ(stored("TempoGlobal"), 8.0f);
    EXPECT_EQ(h.at("path:/Canvas/BestTimes/TimeTotal")->getComponent<engine::Text>()->text,
              "Tempo Total: 8");
}

} // namespace

// The slot count sizes a list and two loops: a count past any scenario's is refused in the data,
// with the field named, rather than asking for gigabytes of slots.
TEST(SaveTimeControllerData, ASlotCountPastTheLimitIsRefusedNamingTheField) {
    testing_support::GameHarness h;
    // Both edges are tried: 1000 is the last count accepted, while 1001 and -1 lie just outside
    // the range. The counts are 64-bit so that the largest 32-bit value can be written without
    // overflow.
    const std::pair<int64_t, bool> cases[] = {
        {40, true}, {1000, true}, {1001, false}, {2147483647, false}, {-1, false}};
    for (const auto& [count, loads] : cases) {
        std::string error;
        engine::Json node = {
            {"components", {{{"type", "SaveTimeController"}, {"quantidadeDeTempos", count}}}}};
        const engine::Template* t = h.engine().resources().loadTemplateFromJson(
            "Times" + std::to_string(count), node, false, &error);
        // A null template means the data was refused. The error text is attached to show why a
        // valid count failed.
        EXPECT_EQ(t != nullptr, loads) << count << ": " << error;
        if (!loads) {
            EXPECT_NE(error.find("/components/0/quantidadeDeTempos: expected a whole number from "
                                 "0 to 1000, not " +
                                 std::to_string(count)),
                      std::string::npos)
                << error;
        }
    }
}
