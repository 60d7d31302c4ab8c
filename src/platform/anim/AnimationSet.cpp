/*
 * Turns the JSON of an animation set into states and tracks, and evaluates them over time. load()
 * reads the file and passes it to parse(), which descends through parseState() and parseTrack().
 * Each level hands down its place in the document, so an error found at any depth names the bad
 * element. In playback, clipTime() maps the time spent in a state to a time in the clip, and
 * sample() reads a track there.
 */
#include "platform/anim/AnimationSet.h"

#include "platform/core/DataLimits.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using Json = nlohmann::json;

// Carries a message from any parsing depth up to parse(), which turns it into a null result. It
// does not derive from std::exception, so a handler for that type would miss it.
struct ParseError {
    std::string message;
};

// Never returns, which is why channelNamed() can end on a call to it without a return value.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw ParseError{where + ": " + what};
}

AnimChannel channelNamed(const std::string& name, const std::string& where) {
    if (name == "position") {
        return AnimChannel::Position;
    }
    if (name == "rotation") {
        return AnimChannel::Rotation;
    }
    if (name == "scale") {
        return AnimChannel::Scale;
    }
    fail(where, "unknown channel \"" + name + "\" (position, rotation, scale)");
}

AnimationTrack parseTrack(const Json& j, const std::string& where) {
    if (!j.is_object()) {
        fail(where, "a track is an object");
    }
    AnimationTrack t;
    if (j.contains("target")) {
        if (!j["target"].is_string()) {
            fail(where + ".target", "expected a text");
        }
        t.target = j["target"].get<std::string>();
    }
    if (!j.contains("channel") || !j["channel"].is_string()) {
        fail(where + ".channel", "expected a channel name");
    }
    t.channel = channelNamed(j["channel"].get<std::string>(), where + ".channel");
    if (j.contains("smooth")) {
        if (!j["smooth"].is_boolean()) {
            fail(where + ".smooth", "expected true or false");
        }
        t.smooth = j["smooth"].get<bool>();
    }
    // An empty list is refused because parseState() reads the last key time of each track.
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) {
        fail(where + ".keys", "expected an array of keys");
    }
    for (std::size_t k = 0; k < j["keys"].size(); ++k) {
        const Json& key = j["keys"][k];
        std::string at = where + ".keys." + std::to_string(k);
        if (!key.is_array() || key.size() != 4) {
            fail(at, "expected [seconds, x, y, z]");
        }
        for (const Json& v : key) {
            // Checked before get<float>(), which throws the JSON library's own exception on a
            // wrong type; parse() catches only ParseError.
            if (!v.is_number()) {
                fail(at, "expected numbers");
            }
        }
        float time = key[0].get<float>();
        // sample() searches the times by bisection, so they must be sorted. Two equal times are
        // allowed and make the value jump at that moment.
        if (!std::isfinite(time) || time < 0.0f || (!t.times.empty() && time < t.times.back())) {
            fail(at, "key times start at 0 or later and never go back");
        }
        t.times.push_back(time);
        t.values.emplace_back(key[1].get<float>(), key[2].get<float>(), key[3].get<float>());
    }
    return t;
}

AnimationState parseState(const Json& j, const std::string& where) {
    if (!j.is_object()) {
        fail(where, "a state is an object");
    }
    AnimationState s;
    if (j.contains("name")) {
        if (!j["name"].is_string()) {
            fail(where + ".name", "expected a text");
        }
        s.name = j["name"].get<std::string>();
    }
    if (j.contains("when")) {
        if (!j["when"].is_object()) {
            fail(where + ".when", "expected {\"Parameter\": value}");
        }
        for (auto it = j["when"].begin(); it != j["when"].end(); ++it) {
            const Json& v = it.value();
            // Booleans become 1 or 0, the same numbers Animator::numeric() gives for a bool
            // parameter, so the two compare equal.
            if (!v.is_number() && !v.is_boolean()) {
                fail(where + ".when." + it.key(), "expected a number or true/false");
            }
            s.when.push_back(
                {it.key(), v.is_boolean() ? (v.get<bool>() ? 1.0f : 0.0f) : v.get<float>()});
        }
    }
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) {
            fail(where + ".loop", "expected true or false");
        }
        s.loop = j["loop"].get<bool>();
    }
    if (j.contains("desync")) {
        if (!j["desync"].is_boolean()) {
            fail(where + ".desync", "expected true or false");
        }
        s.desync = j["desync"].get<bool>();
    }
    if (j.contains("tracks")) {
        if (!j["tracks"].is_array()) {
            fail(where + ".tracks", "expected an array");
        }
        for (std::size_t i = 0; i < j["tracks"].size(); ++i) {
            s.tracks.push_back(parseTrack(j["tracks"][i], where + ".tracks." + std::to_string(i)));
            // The default length is the latest last key of all tracks: tracks ending at 0.4 and
            // 0.6 give 0.6.
            s.length = std::max(s.length, s.tracks.back().times.back());
        }
    }
    if (j.contains("length")) {
        // Written as a negated comparison so that NaN is refused too. A length given here replaces
        // the one from the keys, and may cut them short.
        if (!j["length"].is_number() || !(j["length"].get<float>() > 0.0f)) {
            fail(where + ".length", "expected seconds above 0");
        }
        s.length = j["length"].get<float>();
    }
    return s;
}

} // namespace

Vec3 AnimationTrack::sample(float seconds) const {
    if (times.empty()) {
        return Vec3(0.0f);
    }
    if (seconds <= times.front()) {
        return values.front();
    }
    // Finds the first key later than `seconds`; the check above ensures there is one before it.
    // With keys at 0, 0.2 and 0.4, a time of 0.3 gives i = 2 and f = 0.1 / 0.2 = 0.5.
    auto next = std::upper_bound(times.begin(), times.end(), seconds);
    if (next == times.end()) {
        return values.back();
    }
    auto i = static_cast<std::size_t>(next - times.begin());
    float span = times[i] - times[i - 1];
    float f = span > 0.0f ? (seconds - times[i - 1]) / span : 1.0f;
    if (smooth) {
        // Eases in and out while keeping both ends: 0 stays 0, 1 stays 1, and 0.25 becomes 0.0625
        // * 2.5 = 0.156.
        f = f * f * (3.0f - 2.0f * f);
    }
    return values[i - 1] + (values[i] - values[i - 1]) * f;
}

float AnimationState::clipTime(float elapsed) const {
    // A state with neither tracks nor a length has length 0, which fmod could not divide by.
    if (length <= 0.0f) {
        return 0.0f;
    }
    if (loop) {
        // With a length of 0.4, an elapsed 0.5 gives 0.1. The result stays below the length, so a
        // loop wraps to 0 instead of resting on its end.
        return std::fmod(std::max(0.0f, elapsed), length);
    }
    return std::clamp(elapsed, 0.0f, length);
}

Vec3 AnimationSet::identity(AnimChannel channel) {
    return channel == AnimChannel::Scale ? Vec3(1.0f) : Vec3(0.0f);
}

std::shared_ptr<AnimationSet> AnimationSet::parse(const Json& data, std::string& error) {
    try {
        if (!data.is_object() || !data.contains("states") || !data["states"].is_array()) {
            fail("states", "expected {\"states\": [...]}");
        }
        auto set = std::make_shared<AnimationSet>();
        for (std::size_t i = 0; i < data["states"].size(); ++i) {
            set->states.push_back(parseState(data["states"][i], "states." + std::to_string(i)));
        }
        return set;
    } catch (const ParseError& e) {
        error = e.message;
        return nullptr;
    }
}

std::shared_ptr<AnimationSet> AnimationSet::load(const std::filesystem::path& file,
                                                 std::string& error) {
    Json data = readDataJson(file, error);
    if (data.is_discarded()) {
        return nullptr;
    }
    auto set = parse(data, error);
    if (!set) {
        // The file name is added here because parse() knows only positions inside the document.
        error = file.string() + ": " + error;
    }
    return set;
}

} // namespace engine
