#include "platform/ui/PointerRouter.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

const Vec2 kScreen{1280.0f, 720.0f};

class PointerRouting : public ::testing::Test {
protected:
    PointerRouting() : eng(EngineConfig{KC_TEST_ASSETS, 1, 1.0f / 60.0f}) {}

    Canvas* canvas(const std::string& name, int sortOrder) {
        auto* c = eng.createObject(name)->addComponent<Canvas>();
        c->sortOrder = sortOrder;
        return c;
    }
    // A widget of `size` reference pixels centred at `centre` (pixels from the bottom left).
    template <class W = Image>
    W* widget(const std::string& name, Canvas* parent, Vec2 centre, Vec2 size) {
        auto* w = eng.createObject(name, &parent->gameObject())->addComponent<W>();
        w->anchorMin = w->anchorMax = Vec2(0.0f);
        w->anchoredPosition = centre;
        w->sizeDelta = size;
        return w;
    }
    std::string at(Vec2 p) {
        GameObject* o = widgetAt(eng, p, kScreen);
        return o ? o->name() : "nothing";
    }
    Engine eng;
};

} // namespace

TEST_F(PointerRouting, TheTopmostWidgetUnderThePointGetsIt) {
    Canvas* hud = canvas("Hud", 0);
    widget("TouchArea", hud, {640, 360}, {1280, 720});
    widget("PauseButton", hud, {1200, 660}, {80, 80});
    // Drawn first but on a canvas that sorts above the HUD.
    Canvas* popup = canvas("Popup", 5);
    widget("Dialog", popup, {640, 360}, {400, 200});

    EXPECT_EQ(at({1200, 660}), "PauseButton");
    EXPECT_EQ(at({100, 100}), "TouchArea");
    EXPECT_EQ(at({640, 360}), "Dialog");
    EXPECT_EQ(at({-5, 10}), "nothing");

    popup->sortOrder = -1;
    EXPECT_EQ(at({640, 360}), "TouchArea");
}

TEST_F(PointerRouting, LaterInSceneOrderWinsWithinACanvas) {
    Canvas* hud = canvas("Hud", 0);
    widget("Back", hud, {640, 360}, {200, 200});
    widget("Front", hud, {640, 360}, {200, 200});
    EXPECT_EQ(at({640, 360}), "Front");
}

TEST_F(PointerRouting, InactiveAndNonTargetWidgetsAreSkipped) {
    Canvas* hud = canvas("Hud", 0);
    widget("TouchArea", hud, {640, 360}, {1280, 720});
    Image* hidden = widget("HiddenButton", hud, {640, 360}, {100, 100});
    hidden->gameObject().setActive(false);
    Image* glass = widget("Glass", hud, {640, 360}, {100, 100});
    glass->raycastTarget = false;
    // Text takes no pointer by default, so a label on a button lets the touch through.
    widget<Text>("Label", hud, {640, 360}, {100, 100});
    Image* off = widget("DisabledImage", hud, {640, 360}, {100, 100});
    off->setEnabled(false);
    EXPECT_EQ(at({640, 360}), "TouchArea");

    hud->gameObject().setActive(false);
    EXPECT_EQ(at({640, 360}), "nothing");
}

TEST_F(PointerRouting, WidgetsOutsideAnyCanvasAreNotHit) {
    auto* loose = eng.createObject("Loose")->addComponent<Image>();
    loose->anchorMin = loose->anchorMax = Vec2(0.0f);
    loose->anchoredPosition = Vec2(50, 50);
    EXPECT_EQ(at({50, 50}), "nothing");
}

TEST_F(PointerRouting, ADraggedSliderFollowsThePointerInItsDirection) {
    Canvas* hud = canvas("Hud", 0);
    // 200 x 400 px with its bottom-left corner at (100, 100); values 0..4 like the power bar.
    auto* s = widget<Slider>("Power", hud, {200, 300}, {200, 400});
    s->minValue = 0.0f;
    s->maxValue = 4.0f;
    struct Case {
        SliderDirection direction;
        Vec2 point;
        float value;
    };
    for (Case c : {Case{SliderDirection::BottomToTop, {150, 200}, 1.0f},
                   Case{SliderDirection::TopToBottom, {150, 200}, 3.0f},
                   Case{SliderDirection::LeftToRight, {150, 999}, 1.0f},
                   Case{SliderDirection::RightToLeft, {150, 200}, 3.0f},
                   // Beyond the ends the value stops at the range.
                   Case{SliderDirection::BottomToTop, {150, 900}, 4.0f},
                   Case{SliderDirection::BottomToTop, {150, -50}, 0.0f}}) {
        s->direction = c.direction;
        EXPECT_NEAR(sliderValueAt(*s, c.point, kScreen), c.value, 1e-4f)
            << static_cast<int>(c.direction) << " at " << c.point.x << "," << c.point.y;
    }
}

TEST_F(PointerRouting, TouchPaddingTakesThePointerRoundASmallControl) {
    Canvas* hud = canvas("Hud", 0);
    widget("TouchArea", hud, {640, 360}, {1280, 720});
    Image* close = widget("Close", hud, {640, 360}, {44, 44});
    close->touchPadding = 22.0f;
    // A finger 40 px from the middle of a 44 px button still lands on it; 50 px misses.
    EXPECT_EQ(at({680, 360}), "Close");
    EXPECT_EQ(at({640, 318}), "Close");
    EXPECT_EQ(at({690, 360}), "TouchArea");
    // The padding is in reference pixels: at half the scale it reaches half as far.
    hud->referenceResolution = {2560, 1440};
    hud->match = 0.0f;
    EXPECT_EQ(widgetAt(eng, {640 / 2 + 20, 360 / 2}, kScreen)->name(), "Close");
    EXPECT_EQ(widgetAt(eng, {640 / 2 + 25, 360 / 2}, kScreen)->name(), "TouchArea");
}
