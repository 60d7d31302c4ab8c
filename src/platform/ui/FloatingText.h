#pragma once
// A label that floats up and fades away, then removes its object (a "+10" over a goal): it rises
// at `riseSpeed` for `lifetime` seconds of game time, growing by `growth`, and fades out over the
// last `fadeShare` of its life. Works on the Text of its own object.
#include "platform/core/Reflection.h"

namespace engine {

class Text;

class FloatingText : public Component {
public:
    float riseSpeed = 1.2f; // units (or pixels under a canvas) per second, upwards
    float lifetime = 1.2f;  // seconds
    float fadeShare = 0.5f; // the last share of the life spent fading
    float growth = 0.25f;   // the font grows by this share of its size over the life

    static void reflect(Reflect<FloatingText>& r);
    void start() override;
    void update() override;

    float age() const { return age_; }

private:
    Text* text_ = nullptr;
    bool onCanvas_ = false;
    float baseAlpha_ = 1.0f;
    float baseSize_ = 0.0f;
    float age_ = 0.0f;
};

} // namespace engine
