#pragma once
// An animator: named whole-number, true/false and trigger parameters that animation data and
// the renderer read, a playback speed and the enable switch (a disabled animator holds its
// pose). What was set can be read back.
#include "platform/core/Reflection.h"

#include <map>
#include <string>
#include <variant>

namespace engine {

class Animator : public Component {
public:
    float speed = 1.0f;     // playback speed; 0 freezes the animation
    std::string controller; // which animation set the renderer plays ("Goal", "Ball", ...)

    static void reflect(Reflect<Animator>& r);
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

    // Seconds of animation played so far (speed applied); the renderer poses models by it.
    float playbackTime() const { return playbackTime_; }

private:
    struct TriggerValue {
        bool set = false;
    };
    using Value = std::variant<int, bool, float, TriggerValue>;
    std::map<std::string, Value> params_;
    float playbackTime_ = 0.0f;
};

} // namespace engine
