#pragma once
// Marks the goal the ball will be kicked to: `glow` (a soft disc on the turf) sits under it and
// breathes gently, and its number shows larger in `numberColor`. When the ball reaches a goal
// and takes the next one as its target, the mark moves on and the goal left behind gets its own
// number back. Reads the ball's target; changes nothing of the chain.
// Lives on an object that stays active. Execution order 0: after the ball (-30) has taken its
// target for the frame.
#include "platform/core/Reflection.h"

#include <cstdint>

namespace engine {
class Text;
class Transform;
} // namespace engine
class MovimentPlayer;

class NextGoalHighlight : public engine::Component {
public:
    engine::GameObject* glow = nullptr;                 // moved under the next goal
    engine::Vec4 numberColor{1.0f, 0.86f, 0.25f, 1.0f}; // the next goal's number
    float numberScale = 1.3f;                           // its font size against its own
    float pulseSeconds = 1.6f;                          // one breath of the glow and the number
    float pulseShare = 0.08f;                           // how much the breath grows them

    static void reflect(engine::Reflect<NextGoalHighlight>& r);
    void start() override;
    void update() override;
    void destroyed() override;

    // The goal marked now; null before the first target.
    engine::GameObject* marked() const { return goal_; }

private:
    void mark(engine::GameObject* goal);
    void unmark();
    // The live object whose transform `t` is; null when it is gone.
    engine::GameObject* liveOwnerOf(const engine::Transform* t) const;
    // The marked goal's object still exists (passed goals clear themselves away behind the ball,
    // and a scene change takes them all).
    bool markedStillThere() const;

    MovimentPlayer* ball_ = nullptr;
    engine::GameObject* goal_ = nullptr;
    std::uint64_t goalSequence_ = 0;
    engine::Text* number_ = nullptr;
    engine::Vec4 ownColor_{1.0f};
    float ownSize_ = 0.0f;
};
