#pragma once
// The first-run hint ("hold to charge, release to kick"): `hint` shows until the first kick is
// made on the device, then hides for good. The device remembers the kick under "DicaChute"
// (1 once a kick has been made).
// Lives beside the hint, on an object that stays active: a hidden object runs nothing.
#include "platform/core/Reflection.h"

inline constexpr const char* kFirstKickKey = "DicaChute";

class MovimentPlayer;

class FirstKickHint : public engine::Component {
public:
    engine::GameObject* hint = nullptr; // the hint panel

    static void reflect(engine::Reflect<FirstKickHint>& r);
    void start() override;
    void update() override;

private:
    MovimentPlayer* ball_ = nullptr;
    bool done_ = false;
};
