/*
 * Keeps a value inside its range and runs actions when it changes. Both setters clamp; setValue
 * goes through setValueWithoutNotify and adds the actions. The band and normalized queries are
 * worked out from the current fields on each call.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

namespace engine {

void SliderBand::describe(RecordFields<SliderBand>& f) {
    f.field("from", &SliderBand::from)
        .field("to", &SliderBand::to)
        .field("color", &SliderBand::color)
        .field("locked", &SliderBand::locked);
}

void Slider::reflect(Reflect<Slider>& r) {
    reflectLayout(r);
    r.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("value", &Slider::value)
        .field("onValueChanged", &Slider::onValueChanged)
        .field("interactable", &Slider::interactable)
        .field("direction", &Slider::direction)
        .field("fillColor", &Slider::fillColor)
        .field("backgroundColor", &Slider::backgroundColor)
        .field("bands", &Slider::bands)
        .field("bandAlpha", &Slider::bandAlpha)
        .field("unlockedBy", &Slider::unlockedBy)
        .op("setValue", &Slider::setValue);
}

// Puts loaded data in order: minimum 10, maximum 0 and value 12 become 0, 10 and 10. The swap has
// to come first, since std::clamp requires its low bound not to exceed the high one.
void Slider::created() {
    if (maxValue < minValue) {
        std::swap(minValue, maxValue);
    }
    value = std::clamp(value, minValue, maxValue);
}

void Slider::setValueWithoutNotify(float v) {
    value = std::clamp(v, minValue, maxValue);
}

void Slider::setValue(float v) {
    float old = value;
    setValueWithoutNotify(v);
    // Compared after clamping, so pushing a slider already at its maximum further up runs nothing.
    if (value != old) {
        onValueChanged.invoke(value);
    }
}

bool Slider::isShut(const SliderBand& band) const {
    return band.locked && !(unlockedBy && unlockedBy->activeInHierarchy());
}

// Relies on the bands being in rising order and looks only at their starts: with starts 0, 50 and
// 80, the value 60 gives the second band. A value below the first start falls back to the first
// band.
const SliderBand* Slider::bandAt(float v) const {
    const SliderBand* found = nullptr;
    for (const SliderBand& b : bands) {
        if (v >= b.from) {
            found = &b;
        }
    }
    return found ? found : (bands.empty() ? nullptr : &bands.front());
}

float Slider::normalizedValue() const {
    // An empty range gives 0 instead of dividing by zero.
    return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.0f;
}

bool Slider::dumpValue(Json& out) const {
    out = value;
    return true;
}

} // namespace engine
