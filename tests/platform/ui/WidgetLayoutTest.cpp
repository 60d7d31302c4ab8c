#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PortraitLayout.h"
#include "platform/ui/UiAnimation.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class WidgetLayout : public ::testing::Test {
protected:
    WidgetLayout() : eng(EngineConfig{KC_TEST_ASSETS, 1, 1.0f / 60.0f}) {
        GameObject* root = eng.createObject("Canvas");
        canvas = root->addComponent<Canvas>();
        GameObject* o = eng.createObject("PowerBar", root);
        bar = o->addComponent<Image>();
        // 40 x 300 reference pixels, its bottom-right corner 20 px in from the screen's.
        bar->anchorMin = bar->anchorMax = Vec2(1.0f, 0.0f);
        bar->pivot = Vec2(1.0f, 0.0f);
        bar->anchoredPosition = Vec2(-20.0f, 20.0f);
        bar->sizeDelta = Vec2(40.0f, 300.0f);
    }
    Engine eng;
    Canvas* canvas = nullptr;
    Image* bar = nullptr;
};

} // namespace

TEST_F(WidgetLayout, BottomRightAnchorKeepsItsOffsetInLandscapeAndPortrait) {
    struct Screen {
        Vec2 size;
        float scale;
    };
    // With match 0.5 a portrait window of the same pixel count keeps the scale at 1.
    for (Screen s :
         {Screen{{1280, 720}, 1.0f}, Screen{{720, 1280}, 1.0f}, Screen{{2560, 1440}, 2.0f}}) {
        SCOPED_TRACE(testing::Message() << s.size.x << "x" << s.size.y);
        ASSERT_NEAR(canvas->scaleFor(s.size), s.scale, 1e-4f);
        Rect r = bar->screenRect(s.size);
        EXPECT_NEAR(r.x + r.width, s.size.x - 20.0f * s.scale, 1e-3f);
        EXPECT_NEAR(r.y, 20.0f * s.scale, 1e-3f);
        EXPECT_NEAR(r.width, 40.0f * s.scale, 1e-3f);
        EXPECT_NEAR(r.height, 300.0f * s.scale, 1e-3f);
    }
}

TEST_F(WidgetLayout, AScaleFloorKeepsASmallWindowsLayoutReadableAndLeavesLargeOnesAlone) {
    canvas->minScale = 0.6f;
    EXPECT_NEAR(canvas->scaleFor({480, 320}), 0.6f, 1e-4f);
    EXPECT_NEAR(canvas->scaleFor({1280, 720}), 1.0f, 1e-4f);
    EXPECT_NEAR(canvas->scaleFor({3840, 2160}), 3.0f, 1e-4f);
    Rect r = bar->screenRect({480, 320});
    EXPECT_NEAR(r.height, 300.0f * 0.6f, 1e-3f);
}

TEST_F(WidgetLayout, TheScaleFloorCountsPointsSoAPhonePageOfTwiceThePixelsKeepsItsSizes) {
    canvas->minScale = 0.6f;
    // The same 480x320 page at a device pixel ratio of 2: every size doubles in pixels and stays
    // what it was on the page.
    eng.setPixelsPerPoint(2.0f);
    EXPECT_NEAR(canvas->scaleFor({960, 640}), 1.2f, 1e-4f);
    EXPECT_NEAR(bar->screenRect({960, 640}).height, 2.0f * 300.0f * 0.6f, 1e-3f);
    // A large page at that ratio is above the floor and scales with the screen alone.
    EXPECT_NEAR(canvas->scaleFor({2560, 1440}), 2.0f, 1e-4f);
    eng.setPixelsPerPoint(0.0f);
    EXPECT_EQ(eng.pixelsPerPoint(), 1.0f) << "a nonsense ratio counts as one";
}

TEST_F(WidgetLayout, StretchedAnchorsFollowTheParentRectangle) {
    // A fill inset 5 px inside the bar, whatever the bar's size.
    GameObject* o = eng.createObject("Fill", &bar->gameObject());
    auto* fill = o->addComponent<Image>();
    fill->anchorMin = Vec2(0.0f);
    fill->anchorMax = Vec2(1.0f);
    fill->sizeDelta = Vec2(-10.0f, -10.0f);
    for (Vec2 screen : {Vec2(1280, 720), Vec2(720, 1280)}) {
        Rect outer = bar->screenRect(screen), inner = fill->screenRect(screen);
        EXPECT_NEAR(inner.x, outer.x + 5.0f, 1e-3f);
        EXPECT_NEAR(inner.y, outer.y + 5.0f, 1e-3f);
        EXPECT_NEAR(inner.width, outer.width - 10.0f, 1e-3f);
        EXPECT_NEAR(inner.height, outer.height - 10.0f, 1e-3f);
    }
}

TEST_F(WidgetLayout, AFittedCanvasTurnsItsReferenceInPortraitAndStopsAtItsFloor) {
    canvas->fitInside = true;
    canvas->turnInPortrait = true;
    canvas->minScale = 0.5f;
    struct Screen {
        Vec2 size;
        float scale;
    };
    for (Screen s : {Screen{{1280, 720}, 1.0f}, Screen{{720, 1280}, 1.0f},
                     Screen{{2560, 1440}, 2.0f}, Screen{{1440, 2560}, 2.0f},
                     // A phone either way up: the short side sets the scale.
                     Screen{{390, 844}, 390.0f / 720.0f}, Screen{{844, 390}, 390.0f / 720.0f},
                     // A wide window is fitted by its height, a square one by its width.
                     Screen{{1920, 720}, 1.0f}, Screen{{1000, 1000}, 1000.0f / 1280.0f},
                     // Small windows stop at the floor: 480 x 320 lays out 960 x 640.
                     Screen{{480, 320}, 0.5f}, Screen{{320, 480}, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << s.size.x << "x" << s.size.y);
        EXPECT_NEAR(canvas->scaleFor(s.size), s.scale, 1e-4f);
    }
    // Without turning, a portrait window fits the landscape reference across its width.
    canvas->turnInPortrait = false;
    EXPECT_NEAR(canvas->scaleFor({720, 1280}), 720.0f / 1280.0f, 1e-4f);
}

TEST_F(WidgetLayout, APortraitLayoutPlacesTheWidgetOnlyInAWindowTallerThanWide) {
    auto* tall = bar->gameObject().addComponent<PortraitLayout>();
    tall->anchorMin = tall->anchorMax = Vec2(0.5f, 1.0f);
    tall->pivot = Vec2(0.5f, 1.0f);
    tall->anchoredPosition = Vec2(0.0f, -100.0f);
    tall->sizeDelta = Vec2(300.0f, 40.0f);
    Rect wide = bar->screenRect({1280, 720});
    EXPECT_NEAR(wide.x + wide.width, 1280.0f - 20.0f, 1e-3f);
    EXPECT_NEAR(wide.height, 300.0f, 1e-3f);
    Rect high = bar->screenRect({720, 1280});
    EXPECT_NEAR(high.x, 360.0f - 150.0f, 1e-3f);
    EXPECT_NEAR(high.y + high.height, 1280.0f - 100.0f, 1e-3f);
    EXPECT_NEAR(high.width, 300.0f, 1e-3f);
    // A square window is not portrait.
    EXPECT_NEAR(bar->screenRect({1000, 1000}).height, 300.0f * canvas->scaleFor({1000, 1000}),
                1e-3f);
    // An animation moves the widget from whichever place is in force.
    bar->animationOffset = Vec2(0.0f, -50.0f);
    EXPECT_NEAR(bar->screenRect({720, 1280}).y + 40.0f, 1280.0f - 150.0f, 1e-3f);
    EXPECT_NEAR(bar->screenRect({1280, 720}).y, 20.0f - 50.0f, 1e-3f);
}
