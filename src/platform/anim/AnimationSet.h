#pragma once
// The animation data an Animator plays, named by its `controller`:
// assets/Animations/<controller>.json. A set is a list of states; each frame the animator shows
// the first state whose conditions its parameters meet, from the moment that state was entered.
//
//   {"states": [
//     {"name": "Charge2", "when": {"PowerLevel": 2}, "loop": true, "length": 0.4,
//      "tracks": [{"target": "", "channel": "scale", "smooth": true,
//                  "keys": [[0, 1, 1, 1], [0.2, 1.08, 1.08, 1.08], [0.4, 1, 1, 1]]}]}]}
//
// A state without "when" always matches (put it last). A condition compares the parameter, read
// as a number (true is 1, a parameter never set is 0), with a number or true/false.
// Tracks move objects below the animator by path ("" is the animator's own object, "Legs/Left"
// a grandchild by names); the values are relative to the pose the object had when first
// animated:
//   position  [x, y, z] units added to the local position
//   rotation  [x, y, z] Euler degrees turned after the local rotation
//   scale     [x, y, z] factors of the local scale
// (Widgets fade and slide through UiAnimation instead.)
// A key is [seconds, values...]; between keys the value moves linearly, or eased with "smooth".
// A state lasts "length" seconds (default: its last key); it loops or holds its last pose. A
// looping state with "desync" starts each object at its own point of the loop (a crowd of
// keepers that do not sway in step).
#include "platform/core/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AnimChannel { Position = 0, Rotation = 1, Scale = 2 };

struct AnimationTrack {
    std::string target; // path below the animator's object; "" = the object itself
    AnimChannel channel = AnimChannel::Position;
    bool smooth = false;
    std::vector<float> times; // seconds, rising
    std::vector<Vec3> values; // one per time

    // The value at `seconds` (held before the first and after the last key).
    Vec3 sample(float seconds) const;
};

struct AnimationCondition {
    std::string parameter;
    float value = 0.0f;
};

struct AnimationState {
    std::string name;
    std::vector<AnimationCondition> when;
    bool loop = false;
    bool desync = false;
    float length = 0.0f; // seconds
    std::vector<AnimationTrack> tracks;

    // Seconds into the clip after `elapsed` seconds in the state.
    float clipTime(float elapsed) const;
};

class AnimationSet {
public:
    std::vector<AnimationState> states;

    // Null with `error` set ("states.2.tracks.0: ...") on malformed data.
    static std::shared_ptr<AnimationSet> parse(const nlohmann::json& data, std::string& error);
    static std::shared_ptr<AnimationSet> load(const std::filesystem::path& file,
                                              std::string& error);

    // The identity value of a channel: what a track that is not there contributes.
    static Vec3 identity(AnimChannel channel);
};

} // namespace engine
