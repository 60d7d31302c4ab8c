/*
 * Checks a wallet that keeps two currencies, each in two places: a balance in the settings and a
 * copy in the save file. At its start the wallet shows the larger of the two; adding works from
 * the balance, spending from the larger, and both then write the same result to both places. Texts
 * change at two moments: some calls write them directly, and a refresh in each frame picks up
 * balances changed elsewhere. The tests therefore check some texts before a frame runs and others
 * after it.
 */
#include "outcome/CoinsAndCash.h"

#include "platform/storage/SaveFile.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

namespace {

// A wallet screen built in the test: the wallet with its coin and cash texts, started by the
// next frame. The texts start as "-" so that a write of any number shows.
class CoinsAndCashTest : public ::testing::Test {
protected:
    struct Screen {
        CoinsAndCash* wallet;
        engine::Text* coins;
        engine::Text* cash;
    };

    // The texts must be wired before the next frame, because the wallet starts then and writes to
    // them. Screens are not closed again, so a test that opens several has all of them refreshing
    // side by side.
    Screen openScreen() {
        engine::GameObject* o = h.engine().createObject("Wallet");
        Screen s{o->addComponent<CoinsAndCash>(),
                 h.engine().createObject("Coins", o)->addComponent<engine::Text>(),
                 h.engine().createObject("Cash", o)->addComponent<engine::Text>()};
        s.coins->text = "-";
        s.cash->text = "-";
        s.wallet->_coinsText = s.coins;
        s.wallet->_cashText = s.cash;
        return s;
    }

    engine::SettingsStore& settings() { return h.game().settings(); }
    int copy(const std::string& key) { return h.game().saveFile().loadAs<int32_t>(key); }
    void setCopy(const std::string& key, int value) {
        // The cast fixes the stored type to int32_t, the type copy() reads back.
        h.game().saveFile().save(key, static_cast<int32_t>(value));
    }

    testing_support::GameHarness h;
};

TEST_F(CoinsAndCashTest, CoinTextStartsAtTheLargerOfBalanceAndCopyAndStartWritesNothing) {
    struct Case {
        int balance, copy;
        const char* shown;
    };
    // 50 and 80 show 80 whichever side holds which, and -3 against 0 shows 0, so a negative
    // balance is hidden behind an empty copy.
    for (Case c : {Case{50, 80, "80"}, Case{80, 50, "80"}, Case{0, 0, "0"}, Case{-3, 0, "0"}}) {
        SCOPED_TRACE(std::to_string(c.balance) + " / " + std::to_string(c.copy));
        settings().setInt("Moedas", c.balance);
        setCopy("muchCoins", c.copy);
        Screen s = openScreen();
        h.frames(1);
        EXPECT_EQ(s.coins->text, c.shown);
        // Showing the larger value must not even out the two stores; they stay as they were until
        // coins are added or spent.
        EXPECT_EQ(settings().getInt("Moedas"), c.balance);
        EXPECT_EQ(copy("muchCoins"), c.copy);
    }
}

TEST_F(CoinsAndCashTest, AddingCoinsPutsTheNewBalanceInStoreCopyAndText) {
    settings().setInt("Moedas", 50);
    setCopy("muchCoins", 80);
    Screen s = openScreen();
    h.frames(1);
    ASSERT_EQ(s.coins->text, "80");

    // The sum starts from the balance of 50, not from the 80 on screen: 50 + 10 = 60, and the copy
    // of 80 is replaced by it.
    s.wallet->addCoinsPlayerprefs(10);

    EXPECT_EQ(settings().getInt("Moedas"), 60);
    EXPECT_EQ(copy("muchCoins"), 60);
    EXPECT_EQ(s.coins->text, "60");
}

// The menu's wallet and the store's: a purchase through one, or coins banked elsewhere, shows on
// both by the next frame.
TEST_F(CoinsAndCashTest, EveryWalletOnScreenShowsACoinChangeMadeElsewhereByTheNextFrame) {
    settings().setInt("Moedas", 500);
    Screen menu = openScreen();
    Screen store = openScreen();
    h.frames(1);
    // The paying wallet writes its own text within the call: 500 - 150 = 350. The other wallet has
    // no part in the purchase and catches up through its refresh.
    ASSERT_TRUE(store.wallet->removeCoinsPlayerprefs(150));
    EXPECT_EQ(store.coins->text, "350");
    h.frames(1);
    EXPECT_EQ(menu.coins->text, "350");
    // Written straight to the settings, past both wallets, so the refresh alone can bring it to
    // the screen.
    settings().setInt("Moedas", 360);
    h.frames(1);
    EXPECT_EQ(menu.coins->text, "360");
    EXPECT_EQ(store.coins->text, "360");
}

TEST_F(CoinsAndCashTest, CashTextFollowsTheBalanceOnlyInFramesWhereItChanged) {
    // Only the copy holds cash: the start shows it and the refresh, which has last shown 0,
    // leaves it.
    setCopy("muchCash", 30);
    Screen s = openScreen();
    h.frames(5);
    EXPECT_EQ(s.cash->text, "30");

    // Again the sum starts from the balance, which is 0 here: the result is 7, not 37, and it
    // overwrites the copy of 30.
    s.wallet->addCashPlayerprefs(7);
    EXPECT_EQ(settings().getInt("Dinheiro"), 7);
    EXPECT_EQ(copy("muchCash"), 7);
    EXPECT_EQ(s.cash->text, "30") << "the cash text waits for the next frame";
    h.frames(1);
    EXPECT_EQ(s.cash->text, "7");
    EXPECT_EQ(s.wallet->dindin, 7);

    // An unchanged balance does not rebuild the text.
    s.cash->text = "stale";
    h.frames(3);
    EXPECT_EQ(s.cash->text, "stale");
    // A changed balance is what makes the refresh write again, and it replaces the text planted
    // above.
    settings().setInt("Dinheiro", 9);
    h.frames(1);
    EXPECT_EQ(s.cash->text, "9");
}

TEST_F(CoinsAndCashTest, FreeGrantAddsAThousandOfEachCashTextOnTheNextFrame) {
    settings().setInt("Moedas", 5);
    settings().setInt("Dinheiro", 7);
    Screen s = openScreen();
    h.frames(1);

    // Both sums are stored within the call, 5 + 1000 and 7 + 1000. The coin text is written with
    // them, while the cash text still shows 7 until the refresh.
    s.wallet->AddCashAndCoinsFree();

    EXPECT_EQ(settings().getInt("Moedas"), 1005);
    EXPECT_EQ(copy("muchCoins"), 1005);
    EXPECT_EQ(settings().getInt("Dinheiro"), 1007);
    EXPECT_EQ(copy("muchCash"), 1007);
    EXPECT_EQ(s.coins->text, "1005");
    EXPECT_EQ(s.cash->text, "7");
    h.frames(1);
    EXPECT_EQ(s.cash->text, "1007");
}

TEST_F(CoinsAndCashTest, AddingStopsAtThe32BitRangeInsteadOfWrappingRound) {
    struct Case {
        int balance, amount, expected;
    };
    // The first and third cases would pass the range by 5 at either end. The last shows that a
    // negative amount is accepted and may take a balance below zero: 40 - 50 = -10.
    for (Case c : {Case{INT_MAX - 5, 10, INT_MAX}, Case{INT_MAX, INT_MAX, INT_MAX},
                   Case{INT_MIN + 5, -10, INT_MIN}, Case{40, -50, -10}}) {
        SCOPED_TRACE(std::to_string(c.balance) + " + " + std::to_string(c.amount));
        settings().setInt("Moedas", c.balance);
        settings().setInt("Dinheiro", c.balance);
        Screen s = openScreen();
        h.frames(1);

        s.wallet->addCoinsPlayerprefs(c.amount);
        s.wallet->addCashPlayerprefs(c.amount);
        // The coin text is already written; this frame is for the cash text. In the second case
        // the balance stays at INT_MAX, so the text from the start is already right.
        h.frames(1);

        EXPECT_EQ(settings().getInt("Moedas"), c.expected);
        EXPECT_EQ(copy("muchCoins"), c.expected);
        EXPECT_EQ(s.coins->text, std::to_string(c.expected));
        EXPECT_EQ(settings().getInt("Dinheiro"), c.expected);
        EXPECT_EQ(copy("muchCash"), c.expected);
        EXPECT_EQ(s.cash->text, std::to_string(c.expected));
    }
}

// One payment: what the two stores hold before it, the amount asked for, and whether it should go
// through.
struct Spend {
    int balance, copy, amount;
    bool paid;
};

// Both currencies pay the same way; each case runs for coins and for cash. What can be spent is
// what the wallet shows: the larger of the balance and its copy.
class CoinsAndCashSpend : public CoinsAndCashTest, public ::testing::WithParamInterface<Spend> {};

TEST_P(CoinsAndCashSpend, PaysFromTheBalanceOrRefusesAndChangesNothing) {
    const Spend c = GetParam();
    // Pointers to members let one body test both currencies: spend selects the wallet method to
    // call and text the display it should change.
    struct Currency {
        const char* key;
        const char* copyKey;
        bool (CoinsAndCash::*spend)(int);
        engine::Text* Screen::*text;
    };
    for (Currency cur :
         {Currency{"Moedas", "muchCoins", &CoinsAndCash::removeCoinsPlayerprefs, &Screen::coins},
          Currency{"Dinheiro", "muchCash", &CoinsAndCash::removeCashPlayerprefs, &Screen::cash}}) {
        SCOPED_TRACE(cur.key);
        settings().setInt(cur.key, c.balance);
        setCopy(cur.copyKey, c.copy);
        Screen s = openScreen();
        h.frames(1);
        ASSERT_EQ((s.*cur.text)->text, std::to_string(std::max(c.balance, c.copy)));
        (s.*cur.text)->text = "before";

        // No frame runs between the call and the checks, so the texts below show what the call
        // itself wrote, for cash as well as coins.
        EXPECT_EQ((s.wallet->*cur.spend)(c.amount), c.paid);

        if (c.paid) {
            // With 40 in the balance and 300 in the copy, paying 150 leaves 150 in both, so a
            // payment also brings the two stores level.
            int left = std::max(c.balance, c.copy) - c.amount;
            EXPECT_EQ(settings().getInt(cur.key), left);
            EXPECT_EQ(copy(cur.copyKey), left);
            EXPECT_EQ((s.*cur.text)->text, std::to_string(left));
        } else {
            // After a refusal the two stores may still differ, and the marker text shows that the
            // display was not even rewritten.
            EXPECT_EQ(settings().getInt(cur.key), c.balance);
            EXPECT_EQ(copy(cur.copyKey), c.copy);
            EXPECT_EQ((s.*cur.text)->text, "before");
        }
    }
}

// The first two cases sit on the limit: 40 of 40 pays and leaves 0, 41 is refused. Amounts below
// zero are refused because subtracting them would add money; INT_MIN is the extreme, as its
// negation does not fit an int.
INSTANTIATE_TEST_SUITE_P(Amounts, CoinsAndCashSpend,
                         ::testing::Values(Spend{40, 7, 40, true}, Spend{40, 7, 41, false},
                                           Spend{40, 7, 15, true}, Spend{40, 7, -5, false},
                                           // Only the copy holds what is shown (the settings
                                           // were lost): it pays, up to what is shown.
                                           Spend{40, 300, 150, true}, Spend{40, 300, 301, false},
                                           Spend{0, 0, INT_MIN, false},
                                           // A balance driven below 0 by a negative add must
                                           // not wrap round into a payable one.
                                           Spend{-100, -100, INT_MAX, false}),
                         [](const ::testing::TestParamInfo<Spend>& info) {
                             // GoogleTest takes letters, digits and underscores in these names, so
                             // the minus sign becomes a word: the case 40, 7, -5 is named
                             // Balance40Copy7SpendMinus5. The three numbers also keep the names
                             // unique.
                             auto n = [](int v) {
                                 std::string s = std::to_string(v);
                                 return s[0] == '-' ? "Minus" + s.substr(1) : s;
                             };
                             return "Balance" + n(info.param.balance) + "Copy" +
                                    n(info.param.copy) + "Spend" + n(info.param.amount);
                         });

} // namespace
