/*
 * Checks which of the ball's looks is active after the Campinho scene loads, given the number kept
 * in the settings. One test stores numbers directly, with a new game for each case; the other buys
 * a skin through the store's buttons, then starts a second game on the same folder, so only what
 * reached the disk can carry the purchase over.
 */
#include "store/Skins.h"

#include "platform/storage/SaveFile.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"
#include "store/ItemSkin.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using testing_support::GameHarness;

// Which of the ball's looks are shown, as their numbers.
std::vector<int> shownLooks(GameHarness& h) {
    auto* skins = h.component<Skins>("tag:Player");
    std::vector<int> shown;
    // Without the component the list stays empty, so a comparison with one expected look fails
    // instead of crashing.
    for (std::size_t i = 0; skins && i < skins->skins.size(); ++i) {
        if (skins->skins[i]->activeSelf()) {
            shown.push_back(static_cast<int>(i));
        }
    }
    return shown;
}

TEST(Skins, TheBallShowsExactlyOneLookAndLook0ForANumberItHasNot) {
    struct Case {
        std::optional<int> stored;
        int shown;
        int warnings;
    };
    // The looks are numbered 0 to 7, so 8 is the first number past the end: it shows look 0 and
    // logs one warning. A missing number reads as 0 and logs none.
    const Case cases[] = {{std::nullopt, 0, 0}, {0, 0, 0},   {5, 5, 0}, {7, 7, 0}, {8, 0, 1},
                          {-1, 0, 1},           {1000, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "missing");
        GameHarness h;
        if (c.stored) {
            h.game().settings().setInt("SkinAtiva", *c.stored);
        }
        h.load("Campinho");
        h.frames(1);
        EXPECT_EQ(shownLooks(h), std::vector<int>{c.shown});
        EXPECT_EQ(h.log().count("Skins: skin number " + std::to_string(c.stored.value_or(0)) +
                                " is not one of the ball's 8 looks; showing look 0"),
                  c.warnings);
        // The stored number is the player's; the ball's fallback does not rewrite it.
        EXPECT_EQ(h.game().settings().getInt("SkinAtiva"), c.stored.value_or(0));
    }
}

TEST(Skins, ASkinBoughtInTheStoreIsOnTheBallAfterARelaunch) {
    // Declared outside the inner block so that the folder outlives both games.
    testing_support::TempDir dir;
    {
        GameHarness h(dir.path());
        h.game().settings().setInt("Dinheiro", 50);
        h.load("Tests/Store");
        h.frames(1);
        auto click = [&](const char* address) {
            h.at(address)->getComponent<engine::Button>()->click();
        };
        click("path:/StoreScreen/TabSkins");
        h.frames(1);
        click("path:/StoreScreen/SkinsPage/Boleta7Card");
        click("path:/StoreScreen/BuyDialog/Panel/CashButton");
        EXPECT_TRUE(h.component<ItemSkin>("path:/StoreScreen/SkinsPage/Boleta7Card")->bought);
    }
    GameHarness again(dir.path());
    again.load("Campinho");
    again.frames(1);
    // Looks count from 0, so Boleta7 is look 6; the purchase took 30 of the 50 Dinheiro.
    EXPECT_EQ(shownLooks(again), std::vector<int>{6});
    EXPECT_EQ(again.game().settings().getInt("Dinheiro"), 20);
    EXPECT_TRUE(again.game().saveFile().loadAs<bool>("Boleta7"));
}

} // namespace
