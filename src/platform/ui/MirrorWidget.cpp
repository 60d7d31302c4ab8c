/*
 * Copies what another widget displays onto the matching component of this object, at start and
 * again on each update. The copy runs one way, and a pair is skipped unless both the source and
 * this object have that kind of widget.
 */
#include "platform/ui/MirrorWidget.h"

#include "platform/ui/Image.h"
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
    auto* fromImage = dynamic_cast<Image*>(source);
    auto* ownImage = gameObject().getComponent<Image>();
    if (fromImage && ownImage) {
        ownImage->setFillAmount(fromImage->fillAmount);
    }
    auto* fromSlider = dynamic_cast<Slider*>(source);
    auto* ownSlider = gameObject().getComponent<Slider>();
    if (fromSlider && ownSlider) {
        // The range is copied first because setValueWithoutNotify clamps to it: with an own range
        // of 0..1, a source value of 7 out of 10 would end up as 1. The quiet setter keeps
        // mirroring from running this slider's own actions.
        ownSlider->minValue = fromSlider->minValue;
        ownSlider->maxValue = fromSlider->maxValue;
        ownSlider->setValueWithoutNotify(fromSlider->value);
    }
}

} // namespace engine
