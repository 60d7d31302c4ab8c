#pragma once
// A slider: a value between a minimum and a maximum, shown as a filled bar. Setting the value
// clamps it and runs the value-changed actions when it changed.
//
// Bands mark ranges of the value (the power levels): each is drawn as a tinted zone with a tick
// at its start, the fill takes the colour of the band it reaches, and a locked band is drawn
// greyed with a padlock while it is shut: always, or, with `unlockedBy`, whenever that object is
// not active (the max-power band opens while the max-power countdown shows).
#include "platform/core/Action.h"
#include "platform/ui/Widget.h"

#include <vector>

namespace engine {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

struct SliderBand {
    float from = 0.0f; // slider values
    float to = 0.0f;
    Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    bool locked = false;

    static void describe(RecordFields<SliderBand>& f);
};

class Slider : public Widget {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    Action onValueChanged;    // operations given the new value
    bool interactable = true; // dragging sets the value
    SliderDirection direction = SliderDirection::LeftToRight;
    Vec4 fillColor{0.2f, 0.8f, 0.3f, 1.0f};
    Vec4 backgroundColor{0.1f, 0.1f, 0.1f, 0.6f};
    std::vector<SliderBand> bands;    // in rising order; none = one fill colour
    float bandAlpha = 0.35f;          // opacity of a band's zone under the fill
    GameObject* unlockedBy = nullptr; // while active, the locked bands are open; null = never

    // Whether a band is shown shut now.
    bool isShut(const SliderBand& band) const;

    // The band holding `v` (the last whose start it reaches); null without bands.
    const SliderBand* bandAt(float v) const;

    static void reflect(Reflect<Slider>& r);
    void created() override;
    void pointerDown() override {}
    void pointerUp() override {}

    void setValue(float v);
    // Sets the value without running the actions.
    void setValueWithoutNotify(float v);
    float getValue() const { return value; }
    // 0..1 of the way from minimum to maximum.
    float normalizedValue() const;
    bool dumpValue(Json& out) const override;
};

} // namespace engine
