#pragma once
// One bus of a mixer ("Master", "Master/Music"): voices routed to it and its child groups are
// summed into it, and it feeds its parent; the mixer's root feeds the mixer's output.
#include <string>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
public:
    AudioMixerGroup(AudioMixer& mixer, AudioMixerGroup* parent, std::string name);
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    // The last part of the path ("Music").
    const std::string& name() const { return name_; }
    // Names from the root down, joined with '/' ("Master/Music").
    const std::string& path() const { return path_; }
    AudioMixer& mixer() const { return mixer_; }
    // Null for the mixer's root.
    AudioMixerGroup* parent() const { return parent_; }
    const std::vector<AudioMixerGroup*>& children() const { return children_; }

    // The stereo block being mixed, interleaved; AudioSystem and AudioMixer fill and read it
    // during a render, under the system's lock.
    float* mixBuffer() { return buffer_.data(); }

private:
    friend class AudioMixer;

    AudioMixer& mixer_;
    AudioMixerGroup* parent_;
    std::string name_;
    std::string path_;
    std::vector<AudioMixerGroup*> children_;
    std::vector<float> buffer_;
};

} // namespace engine
