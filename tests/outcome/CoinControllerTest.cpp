/*
 * Checks how a run's coins are counted, shown and banked, on a controller built by hand instead of
 * taken from a scene. adicionaMoeda raises moedasAtuais and writes both texts; addCoinsPlayerprefs
 * adds that count to the stored balance "Moedas". Both sums stop at INT_MAX.
 */
#include "outcome/CoinController.h"

#include "platform/storage/SaveFile.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The run's coin count with its two displays, on an object built in the test.
class CoinControllerTest : public ::testing::Test {
protected:
    CoinControllerTest() {
        engine::GameObject* o = h.engine().createObject("Controller");
        coins = o->addComponent<CoinController>();
        text1 = h.engine().createObject("Coins", o)->addComponent<engine::Text>();
        text2 = h.engine().createObject("CoinsPanel", o)->addComponent<engine::Text>();
        // No scene wires the displays here, so they are set before the first frame runs.
        coins->textoMoeda = text1;
        coins->textoMoeda2 = text2;
        h.frames(1);
    }
    engine::SettingsStore& settings() { return h.game().settings(); }

    testing_support::GameHarness h;
    CoinController* coins = nullptr;
    engine::Text* text1 = nullptr;
    engine::Text* text2 = nullptr;
};

TEST_F(CoinControllerTest, CountsPositiveAmountsOnBothDisplaysAndIgnoresTheRest) {
    coins->adicionaMoeda(10);
    // Zero is ignored like the negatives, and INT_MIN covers the lowest amount an int can hold.
    for (int ignored : {0, -1, -10, INT_MIN}) {
        SCOPED_TRACE(ignored);
        coins->adicionaMoeda(ignored);
        EXPECT_EQ(coins->moedasAtuais, 10);
        EXPECT_EQ(text1->text, "10");
        EXPECT_EQ(text2->text, "10");
    }
    coins->adicionaMoeda(1);
    EXPECT_EQ(coins->moedasAtuais, 11);
    EXPECT_EQ(text1->text, "11");
    EXPECT_EQ(text2->text, "11");
}

TEST_F(CoinControllerTest, CountStopsAtTheTopOfThe32BitRange) {
    // Five below the top plus 10 would pass it by 5 and overflow; the count stays at INT_MAX
    // instead.
    coins->moedasAtuais = INT_MAX - 5;
    coins->adicionaMoeda(10);
    EXPECT_EQ(coins->moedasAtuais, INT_MAX);
    EXPECT_EQ(text1->text, "2147483647");
    coins->adicionaMoeda(INT_MAX);
    EXPECT_EQ(coins->moedasAtuais, INT_MAX);
}

TEST_F(CoinControllerTest, TransferAddsTheWholeCountEachTimeAndLeavesTheCopyAlone) {
    settings().setInt("Moedas", 5);
    h.game().saveFile().save("muchCoins", int32_t{3});
    coins->adicionaMoeda(40);

    // 5 + 40 = 45, then 45 + 40 = 85: a transfer does not clear the count, so a second call banks
    // the same 40 again.
    coins->addCoinsPlayerprefs();
    EXPECT_EQ(settings().getInt("Moedas"), 45);
    coins->addCoinsPlayerprefs();
    EXPECT_EQ(settings().getInt("Moedas"), 85);

    EXPECT_EQ(coins->moedasAtuais, 40);
    EXPECT_EQ(text1->text, "40");
    // The copy in the save file keeps its 3; this transfer writes to the settings alone.
    EXPECT_EQ(h.game().saveFile().loadAs<int32_t>("muchCoins"), 3);
}

TEST_F(CoinControllerTest, TransferStopsAtTheTopOfThe32BitRange) {
    // 40 more would pass the top by 30, so the stored balance is held at INT_MAX as the count is.
    settings().setInt("Moedas", INT_MAX - 10);
    coins->adicionaMoeda(40);
    coins->addCoinsPlayerprefs();
    EXPECT_EQ(settings().getInt("Moedas"), INT_MAX);
}

} // namespace
