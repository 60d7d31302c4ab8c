/*
 * Checks which band of a slider a value falls in, and when a band marked as shut counts as open.
 */
#include "platform/core/Engine.h"
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

namespace {

// The power gauge's bands: one per level, the last shut until max power runs.
TEST(SliderBands, TheFillTakesTheBandItReachesAndAShutBandOpensWhileItsObjectShows) {
    engine::Engine eng{engine::EngineConfig{KC_TEST_ASSETS, 1, 1.0f / 60.0f}};
    auto* slider = eng.createObject("PowerSlider")->addComponent<engine::Slider>();
    slider->maxValue = 4.0f;
    // A band is its two ends, a colour and whether it is shut.
    slider->bands = {{0, 1, {1, 1, 1, 1}, false},
                     {1, 2, {0, 1, 0, 1}, false},
                     {2, 3, {1, 0.5f, 0, 1}, false},
                     {3, 4, {1, 0, 0, 1}, true}};
    struct Case {
        float value;
        float from; // the band it is in
    };
    // A shared edge belongs to the band above it, so 1.0 is in the band from 1. Values at or
    // beyond the ends take the nearest band: 4.0 the last, -1.0 the first.
    for (Case c : {Case{0.0f, 0.0f}, Case{0.99f, 0.0f}, Case{1.0f, 1.0f}, Case{2.5f, 2.0f},
                   Case{4.0f, 3.0f}, Case{-1.0f, 0.0f}}) {
        ASSERT_NE(slider->bandAt(c.value), nullptr);
        EXPECT_EQ(slider->bandAt(c.value)->from, c.from) << c.value;
    }
    EXPECT_FALSE(slider->isShut(slider->bands[2]));
    EXPECT_TRUE(slider->isShut(slider->bands[3]));
    engine::GameObject* maxPanel = eng.createObject("MaxCountdown");
    // With no object set the marked band stayed shut; now it follows whether this one is active.
    slider->unlockedBy = maxPanel;
    EXPECT_FALSE(slider->isShut(slider->bands[3]));
    maxPanel->setActive(false);
    EXPECT_TRUE(slider->isShut(slider->bands[3]));
    // A slider without bands answers with null.
    engine::Slider plain;
    EXPECT_EQ(plain.bandAt(0.5f), nullptr);
}

} // namespace
