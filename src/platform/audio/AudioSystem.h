#pragma once
// The game's audio: owns every voice, knows the mixers, and mixes them all into the stereo stream
// the device plays. Headless runs (the default) mix nothing but keep time, so a clip still ends
// when it would have; a device-driven run is mixed by the device thread through render.
#include "platform/core/Module.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class AudioClip;
class AudioMixer;
class AudioVoice;

class AudioSystem : public Module {
public:
    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Engine hooks
    // Headless: moves every playing voice on by the frame's real time. Device-driven: nothing.
    // Either way, logs the damage the background decoder found in a clip since the last frame.
    void frameEnd(float realDeltaSeconds) override;
    // Stops every voice.
    void quitting() override;

    // Voices
    // A new, stopped voice with no clip, alive until destroyVoice or the system's end.
    AudioVoice* createVoice();
    // Unknown or null voices are ignored with a warning.
    void destroyVoice(AudioVoice* voice);

    // Clips
    // Hands a deferred clip to the background decoder. Its damage, if any, is logged once: at the
    // end of the frame in which the decoder finished it, or when a voice first plays it.
    void decodeInBackground(const std::shared_ptr<AudioClip>& clip);
    // Clips under `folder` may come after the game has started (a browser page downloads the
    // music in the background): a clip there whose file is missing is loaded as arriving later,
    // looked for at the end of every frame, and plays from its start once it is in.
    void setArrivingLater(std::filesystem::path folder);
    bool arrivesLater(const std::filesystem::path& file) const;
    void waitForArrival(const std::shared_ptr<AudioClip>& clip);

    // Mixers
    // Keeps mixer alive and mixes it every render; a second registration is ignored. Mixers that
    // voices or registered mixers output into are mixed too.
    void registerMixer(std::shared_ptr<AudioMixer> mixer);

    // Mixing
    // True when a device thread calls render and time follows the device; false (headless) when
    // frameEnd keeps time.
    void setDeviceDriven(bool deviceDriven);
    bool deviceDriven() const;
    // Mixes frames of interleaved stereo at 48 kHz into stereoOut (overwritten, clamped to -1..1)
    // and moves every playing voice on by that much. Safe to call from the device thread.
    void render(float* stereoOut, int frames);

private:
    void renderBlock(float* out, int frames);
    // The mixers this block reaches, those feeding others first.
    void collectMixers();

    void reportDecodedClips();

    // Deferred clips handed to the decoder and not yet seen ready; main thread only.
    std::vector<std::weak_ptr<AudioClip>> decoding_;
    std::filesystem::path arrivingFolder_;
    std::vector<std::weak_ptr<AudioClip>> arriving_; // main thread only
    mutable std::mutex lock_;
    std::vector<std::unique_ptr<AudioVoice>> voices_;
    std::vector<std::shared_ptr<AudioMixer>> mixers_;
    bool deviceDriven_ = false;
    // Reused by each render.
    std::vector<AudioMixer*> active_;
};

} // namespace engine
