/*
 * Binds the image's fields to their names in data, after the layout ones, and limits a fill set
 * through setFillAmount, so 1.3 becomes 1.
 */
#include "platform/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::reflect(Reflect<Image>& r) {
    reflectLayout(r);
    r.field("sprite", &Image::sprite)
        .field("fillAmount", &Image::fillAmount)
        .field("fillMethod", &Image::fillMethod)
        .field("cornerRadius", &Image::cornerRadius);
}

void Image::setFillAmount(float f) {
    fillAmount = std::clamp(f, 0.0f, 1.0f);
}

} // namespace engine
