#pragma once
// The keeper hint, shown once on the device: the first time the ball rests before a goal that
// keepers guard (after the first kick has been made), `hint` says that a charge up to the colour
// of a keeper's shirt knocks him down; it hides with the next kick, and while the pause screen is
// up. The device remembers it under "DicaGoleiro" (1 once shown). Lives beside the hint, on an
// object that stays active.
#include "platform/core/Reflection.h"

inline constexpr const char* kKeeperHintKey = "DicaGoleiro";

class GameOverController;
class MovimentPlayer;
class StatusGameplayController;
namespace engine {
class Transform;
}

class KeeperColourHint : public engine::Component {
public:
    engine::GameObject* hint = nullptr; // the hint panel

    static void reflect(engine::Reflect<KeeperColourHint>& r);
    void start() override;
    void update() override;

private:
    bool guarded(const engine::Transform* goal) const;

    MovimentPlayer* ball_ = nullptr;
    StatusGameplayController* status_ = nullptr;
    GameOverController* outcome_ = nullptr;
    const engine::Transform* looked_ = nullptr; // the last goal looked at for keepers
    bool showing_ = false;
    bool done_ = false;
};
