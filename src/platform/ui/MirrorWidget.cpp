#include "platform/ui/MirrorWidget.h"

#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace engine {

void MirrorWidget::reflect(Reflect<MirrorWidget>& r) {
    r.field("source", &MirrorWidget::source);
}

void MirrorWidget::start() {
    follow();
}

void MirrorWidget::update() {
    follow();
}

void MirrorWidget::follow() {
    if (!source) {
        return;
    }
    auto* fromText = dynamic_cast<Text*>(source);
    auto* ownText = gameObject().getComponent<Text>();
    if (fromText && ownText && ownText->text != fromText->text) {
        ownText->setText(fromText->text);
    }
    auto* fromSlider = dynamic_cast<Slider*>(source);
    auto* ownSlider = gameObject().getComponent<Slider>();
    if (fromSlider && ownSlider) {
        ownSlider->minValue = fromSlider->minValue;
        ownSlider->maxValue = fromSlider->maxValue;
        ownSlider->setValueWithoutNotify(fromSlider->value);
    }
}

} // namespace engine
