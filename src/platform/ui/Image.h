#pragma once
// A coloured rectangle or a sprite, optionally filled only in part (a countdown ring, a bar).
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"

namespace engine {

enum class FillMethod { Horizontal = 0, Vertical = 1, Radial = 2 };

class Image : public Widget {
public:
    std::shared_ptr<Sprite> sprite; // null draws a plain rectangle
    float fillAmount = 1.0f;        // 0..1 of the image shown
    FillMethod fillMethod = FillMethod::Horizontal;
    float cornerRadius = 0.0f; // reference pixels, for rounded panels

    static void reflect(Reflect<Image>& r);
    void setFillAmount(float f);
    void setSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }
};

} // namespace engine
