#pragma once
// The ball's flight from goal to goal: it turns to its target and moves straight at it, faster
// for higher power, until it is within 0.2 units (or its move would carry it past); then it rests
// there, the frame's remaining sub-steps left unmade, and asks for the next goal.
// Execution order -30: it starts after IDGoalController has placed the first goals.
#include "platform/core/Reflection.h"

namespace engine {
class Collider;
}
class IDGoalController;
class PowerController;
class StatusGameplayController;

// What the ball's base speed may be in scene data and scripts; the loader refuses anything outside
// (its power value has the range of PowerController's).
inline constexpr float kLeastBallSpeed = 0.0f;
inline constexpr float kMostBallSpeed = 10.0f;

// The ball's tag, and that of its visible skin below it.
inline constexpr const char* kPlayerTag = "Player";
inline constexpr const char* kPlayerSkinTag = "PlayerSkin";

class MovimentPlayer : public engine::Component {
public:
    engine::GameObject* controller = nullptr; // the run controller object
    float velocidade = 0.0f;                  // base speed, 0 to 10 (kMostBallSpeed)
    float power = 0.0f;                       // power value of the current kick, 0 to 10
    bool canWalk = false;                     // flying towards target
    engine::Vec3 ultimaPosicao{0.0f};         // resting point: the last goal reached
    engine::Transform* target = nullptr;      // the goal to fly to next
    StatusGameplayController* statusGameplay = nullptr;
    IDGoalController* idController = nullptr;
    PowerController* powerController = nullptr;

    static void reflect(engine::Reflect<MovimentPlayer>& r);
    void start() override;
    void update() override;

    void setPower();
    float getPowerPlayer() const { return power; }
    void setCanWalk(bool walk) { canWalk = walk; }
    bool getCanWalk() const { return canWalk; }
    void setNextPosition();
    void returnToLastPosition();

    // One sub-step of a flight towards `goal` along the mover's forward axis: the rule the ball
    // and the triple shot's extra balls fly by. A mover already within `arrivalRadius` of the goal
    // arrives without moving. Otherwise it moves by `step`; a move that passes through the zone
    // and would end beyond it (a long frame makes one sub-step longer than the zone is wide)
    // stops at the point of its way nearest the goal and arrives there. True on arrival: the
    // flight makes no further sub-step.
    static bool flightSubStep(engine::Transform& mover, const engine::Vec3& goal, float step,
                              float arrivalRadius);

private:
    void flightStep();
    void arrive();

    // The ball's own collider: its flight is reported to the physics world, so that a keeper or
    // walker it passes between two physics steps is still hit.
    engine::Collider* collider_ = nullptr;
};
