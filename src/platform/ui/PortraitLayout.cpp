/*
 * Makes the five portrait layout fields available to data and bundles them into the Placement that
 * Widget::placement returns, while this component is enabled, for a portrait screen.
 */
#include "platform/ui/PortraitLayout.h"

namespace engine {

void PortraitLayout::reflect(Reflect<PortraitLayout>& r) {
    r.field("anchorMin", &PortraitLayout::anchorMin)
        .field("anchorMax", &PortraitLayout::anchorMax)
        .field("pivot", &PortraitLayout::pivot)
        .field("anchoredPosition", &PortraitLayout::anchoredPosition)
        .field("sizeDelta", &PortraitLayout::sizeDelta);
}

Placement PortraitLayout::placement() const {
    return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta};
}

} // namespace engine
