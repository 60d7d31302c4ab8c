#pragma once
// A mixer the game routes sound effects or music into: a tree of groups under one root, the
// exposed parameters "volume" (dB) and "CutoffFreq" (Hz, low-pass) on its output, and an optional
// output into a group of another mixer (the music and sound mixers both feed the master mixer).
//
// Groups and outputs are set up before the mixer plays in a device-driven AudioSystem; the
// exposed parameters may change at any time from the main thread.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class AudioMixerGroup;
class AudioSystem;

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    // Finds another mixer by name when a description names it as its output.
    using Lookup = std::function<std::shared_ptr<AudioMixer>(std::string_view name)>;

    // Frames mixed at a time; a render of any length is cut into blocks of this size.
    static constexpr int kBlockFrames = 512;
    // "volume" at or below this is silence.
    static constexpr float kSilenceDb = -80.0f;
    static constexpr float kMaxVolumeDb = 20.0f;
    // "CutoffFreq" at or above this leaves the output untouched.
    static constexpr float kBypassCutoffHz = 20000.0f;
    static constexpr float kDefaultCutoffHz = 22000.0f;
    static constexpr float kMinCutoffHz = 10.0f;

    // A mixer with the single group rootName.
    explicit AudioMixer(std::string name, std::string rootName = "Master");
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Reads {"name": "Music", "groups": ["Master", "Master/Music"], "output": "Main:Master"}.
    // "groups" is optional (just "Master"); its first entry names the root and every path starts
    // with it; missing parents are made. "output" is optional: "<mixer name>:<group path>", the
    // mixer found through lookup and the group as findMatchingGroups finds it (first match).
    // Null and a reason in error for anything else.
    static std::shared_ptr<AudioMixer> fromJson(const nlohmann::json& description,
                                                std::string& error, const Lookup& lookup = {});

    const std::string& name() const { return name_; }

    // Groups
    // Adds the group at path ("Master/Music/Ambience") and any missing parents; an existing
    // group is returned as it is. Null and a warning when path is not under the root or has an
    // empty part.
    AudioMixerGroup* addGroup(std::string_view path);
    AudioMixerGroup& master() const { return *groups_.front(); }
    // Every group in the order added (a parent before its children).
    std::vector<AudioMixerGroup*> groups() const;
    // Groups whose path equals path or ends with "/" + path, compared whole part by whole part
    // and case-sensitively, in the order added: "Music" finds "Master/Music" but not
    // "Master/Musics"; "Master" finds the root; an empty path finds every group.
    std::vector<AudioMixerGroup*> findMatchingGroups(std::string_view path) const;

    // Output
    // Sends this mixer's output into group (of another mixer, kept alive by this one); null sends
    // it straight to the device. False and a warning for a group of this mixer, a group whose
    // mixer is not held by a shared_ptr, or a loop of outputs.
    bool setOutput(AudioMixerGroup* group);
    AudioMixerGroup* output() const { return output_.load(); }

    // Exposed parameters: "volume" in dB (0 unity, -80 and below silence, at most +20) and
    // "CutoffFreq" in Hz (a Butterworth low-pass; 20 kHz and above bypass it). False and no
    // change for another name; false and a warning for a NaN. Values out of range are clamped.
    bool setFloat(std::string_view name, float value);
    bool getFloat(std::string_view name, float& value) const;

private:
    friend class AudioSystem;

    struct Biquad {
        double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
        double z1[2] = {0, 0};
        double z2[2] = {0, 0};
    };

    AudioMixerGroup* addGroup(std::string_view path, std::string& error);
    // Hops from this mixer's output to the device: 0 when it plays straight to it.
    int outputDepth() const;

    // Render, called by AudioSystem under its lock.
    void beginBlock(int frames);
    // Sums the groups into the root, filters and scales it, and adds it into the output group or
    // into deviceOut.
    void endBlock(int frames, float* deviceOut);
    void applyLowPass(float* block, int frames);
    void applyGain(float* block, int frames);

    std::string name_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::atomic<AudioMixerGroup*> output_{nullptr};
    // Every mixer ever set as output, so a group pointer read by the device thread stays valid.
    std::vector<std::shared_ptr<AudioMixer>> outputsHeld_;
    std::atomic<float> volumeDb_{0.0f};
    std::atomic<float> cutoffHz_{kDefaultCutoffHz};

    // Render state, touched only under the system's lock.
    float appliedGain_ = -1.0f; // Below 0 until the first block.
    float appliedCutoffHz_ = kDefaultCutoffHz;
    Biquad lowPass_;
};

} // namespace engine
