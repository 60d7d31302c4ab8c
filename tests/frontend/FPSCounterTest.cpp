/*
 * Loads a level scene with FPSOn already stored and reads the text object that shows the frame
 * rate. One test blanks that text before each frame to find the frames that write it again, with
 * the time scale at zero; the other checks that stored values other than 1 leave both the counter
 * and the left-handed layout off.
 */
#include "frontend/FPSCounter.h"

#include "platform/storage/SettingsStore.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(FPSCounter, RefreshesOncePerRealSecondAlsoWhileTheGameIsPaused) {
    testing_support::GameHarness h;
    h.game().settings().setInt("FPSOn", 1);
    h.load("Campinho");
    h.frames(1);
    auto* text = h.component<engine::Text>("name:FpsText");
    ASSERT_TRUE(text);
    ASSERT_TRUE(text->gameObject().activeInHierarchy());
    EXPECT_EQ(text->text, "59 FPS"); // 1 / (1/60 s) cut toward zero
    h.engine().time().setTimeScale(0.0f);
    std::vector<int> refreshed;
    for (int frame = 1; frame <= 240; ++frame) {
        // Blanked each time because a refresh may write the same number again, which would
        // otherwise go unnoticed.
        text->setText("");
        h.frames(1);
        if (!text->text.empty()) {
            refreshed.push_back(frame);
        }
    }
    // With a gap of 61 frames, for example, refreshes at 61, 122 and 183 fit into the 240 frames
    // and the next, at 244, does not.
    ASSERT_EQ(refreshed.size(), 3u);
    for (std::size_t i = 1; i < refreshed.size(); ++i) {
        int gap = refreshed[i] - refreshed[i - 1];
        EXPECT_GE(gap, 60);
        EXPECT_LE(gap, 62);
    }
}

TEST(FPSCounter, OnlyAStoredOneTurnsTheCounterAndTheLeftHandedLayoutOn) {
    // The 2 tells a comparison with one apart from a mere test for nonzero.
    for (int stored : {0, 2}) {
        testing_support::GameHarness h;
        h.game().settings().setInt("FPSOn", stored);
        h.game().settings().setInt("Canhoto", stored);
        h.load("Campinho");
        h.frames(2);
        EXPECT_FALSE(h.at("name:FpsText")->activeInHierarchy()) << stored;
        EXPECT_TRUE(h.component<engine::Text>("name:FpsText")->text.empty()) << stored;
        EXPECT_TRUE(h.at("name:PowerSlider")->activeInHierarchy()) << stored;
        EXPECT_FALSE(h.at("name:CoinsCanhoto")->activeInHierarchy()) << stored;
    }
}

} // namespace
