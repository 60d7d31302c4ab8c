#pragma once
// Plays the animator of a widget's object on screen: each state names an animator parameter, and
// while it is set (a true bool, a set trigger) the last such state in the list is the pose the
// widgets ease to: an alpha that multiplies the own alpha of every widget in the subtree, and an
// offset in reference pixels added to the object's own widget position (its `animationOffset`,
// so that the layout in force, landscape or portrait, stays the widget's). With no state set they
// rest at `restAlpha` and no offset. Eases on real time, so menus animate while play is paused.
// A state already set when it starts is its first pose, unless `easeFromRest` (the run's
// fade-in, set before the first frame, fades from black rather than cutting).
//
//   {"type": "UiAnimation", "restAlpha": 0,
//    "states": [{"parameter": "Blur", "alpha": 1, "seconds": 0.3},
//               {"parameter": "Revert", "alpha": 0, "seconds": 0.3}]}
#include "platform/core/Reflection.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Animator;
class Widget;

struct UiAnimationState {
    std::string parameter; // animator bool or trigger
    float alpha = 1.0f;    // multiplies the widgets' own alpha
    Vec2 offset{0.0f};     // reference pixels from the laid-out position
    float seconds = 0.0f;  // time to reach the pose from where it is; 0 = at once

    static void describe(RecordFields<UiAnimationState>& f);
};

class UiAnimation : public Component {
public:
    std::vector<UiAnimationState> states; // later entries win when several are set
    float restAlpha = 1.0f;               // alpha while no state is set
    bool easeFromRest = false;            // the first pose is the rest pose, whatever is set

    static void reflect(Reflect<UiAnimation>& r);
    void start() override;
    void update() override;

    float currentAlpha() const { return alpha_; }
    Vec2 currentOffset() const { return offset_; }

private:
    void capture();
    void apply();
    const UiAnimationState* target() const;

    Animator* animator_ = nullptr;
    Widget* own_ = nullptr;
    // Each widget's own alpha, by the widget; found anew every frame, so widgets added or
    // destroyed below the object are followed.
    std::unordered_map<Widget*, float> baseAlphas_;
    float alpha_ = 1.0f;
    Vec2 offset_{0.0f};
    // The pose the ease started from, and the state it heads for.
    float fromAlpha_ = 1.0f;
    Vec2 fromOffset_{0.0f};
    const UiAnimationState* heading_ = nullptr;
    float elapsed_ = 0.0f;
    bool captured_ = false;
};

} // namespace engine
