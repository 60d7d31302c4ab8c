#pragma once
// An animator: named whole-number, true/false and trigger parameters, a playback speed and the
// enable switch (a disabled animator holds its pose). What was set can be read back.
//
// `controller` names the animation it plays. Where assets/Animations/<controller>.json exists
// (see AnimationSet.h), every frame it shows the set's first state that its parameters select,
// moving the objects below it relative to their first pose; other names are read by widgets
// (UiAnimation) or nothing. Headless runs animate the same way; the animated objects carry no
// colliders, so the game's physics never depends on it.
#include "platform/anim/AnimationSet.h"
#include "platform/core/Reflection.h"

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Animator : public Component {
public:
    float speed = 1.0f;        // playback speed; 0 freezes the animation
    std::string controller;    // the animation set played ("Goal", "Ball", ...); "" = none
    bool unscaledTime = false; // plays on real time, through pauses

    static void reflect(Reflect<Animator>& r);
    void created() override;
    void update() override;

    void setInteger(const std::string& name, int value);
    void setBool(const std::string& name, bool value);
    void setFloat(const std::string& name, float value);
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    int getInteger(const std::string& name) const;
    bool getBool(const std::string& name) const;
    float getFloat(const std::string& name) const;
    bool getTrigger(const std::string& name) const;
    bool hasParameter(const std::string& name) const { return params_.count(name) > 0; }
    // The parameter as JSON (null when never set), for dumps.
    Json parameter(const std::string& name) const;
    // The parameter as a number: true and a set trigger are 1, a parameter never set is 0.
    float numeric(const std::string& name) const;

    // Seconds of animation played so far (speed applied).
    float playbackTime() const { return playbackTime_; }
    // The state shown in the last frame; null without an animation set.
    const AnimationState* currentState() const { return state_; }

private:
    struct TriggerValue {
        bool set = false;
    };
    using Value = std::variant<int, bool, float, TriggerValue>;

    // One animated channel of one object, with the pose it had before it was first animated.
    struct Binding {
        std::string target;
        AnimChannel channel;
        GameObject* object = nullptr;
        Vec3 restPosition{0.0f};
        Quat restRotation = identityRotation();
        Vec3 restScale{1.0f};
        Vec3 written{0.0f};
        bool hasWritten = false;
    };

    const AnimationState* select() const;
    void bind();
    // Which track of the state drives each binding, found once per change of state.
    void match(const AnimationState& state);
    void apply(float clipSeconds);
    void write(Binding& b, const Vec3& value);
    void changed() { ++paramsVersion_; }

    std::map<std::string, Value> params_;
    // Counts the changes of params_: the state is chosen again only after one.
    uint64_t paramsVersion_ = 1;
    uint64_t selectedVersion_ = 0;
    // Per binding, the current state's track for it (null: the channel's identity).
    std::vector<const AnimationTrack*> tracks_;
    const AnimationState* matched_ = nullptr;
    float playbackTime_ = 0.0f;
    std::shared_ptr<AnimationSet> set_;
    std::vector<Binding> bindings_;
    bool bound_ = false;
    const AnimationState* state_ = nullptr;
    float stateStart_ = 0.0f;
};

} // namespace engine
