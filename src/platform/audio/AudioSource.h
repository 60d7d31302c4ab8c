#pragma once
// A sound source on a scene object: one voice of the audio system with its clip, volume, pitch,
// looping and output group. Non-positional: the maximum distance is kept but not applied.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Reflection.h"

#include <memory>
#include <string>

namespace engine {

class AudioMixerGroup;
class AudioSystem;
class AudioVoice;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip; // what plays
    float volume = 1.0f;             // linear gain, 0..1
    float pitch = 1.0f;              // 1 = unchanged
    bool loop = false;
    float maxDistance = 500.0f;
    // Scene data may route the source into a mixer group (the first matching `mixerGroup`, else
    // the mixer's master); without a mixer it plays straight to the device.
    std::shared_ptr<AudioMixer> mixer;
    std::string mixerGroup = "Master";

    static void reflect(Reflect<AudioSource>& r);
    void created() override;
    void destroyed() override;

    void setClip(std::shared_ptr<AudioClip> c);
    void setVolume(float v);
    void setPitch(float p);
    void setLoop(bool l);
    void setMaxDistance(float d);
    void setOutput(AudioMixerGroup* group);
    AudioMixerGroup* output() const { return output_; }

    // Starts from the beginning, also when already playing.
    void play();
    void stop();
    bool isPlaying() const;

private:
    void ensureVoice();
    AudioSystem* system_ = nullptr;
    AudioVoice* voice_ = nullptr;
    AudioMixerGroup* output_ = nullptr;
};

} // namespace engine
