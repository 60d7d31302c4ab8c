#pragma once
// A slider: a value between a minimum and a maximum, shown as a filled bar. Setting the value
// clamps it and runs the value-changed actions when it changed.
#include "platform/core/Action.h"
#include "platform/ui/Widget.h"

namespace engine {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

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
