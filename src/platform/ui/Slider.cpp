#include "platform/ui/Slider.h"

#include <algorithm>

namespace engine {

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
        .op("setValue", &Slider::setValue);
}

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
    if (value != old) {
        onValueChanged.invoke(value);
    }
}

float Slider::normalizedValue() const {
    return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.0f;
}

bool Slider::dumpValue(Json& out) const {
    out = value;
    return true;
}

} // namespace engine
