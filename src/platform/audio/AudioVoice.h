#pragma once
// One playing source of the game's sounds: a clip played at a volume and pitch, once or looping,
// into a mixer group or straight to the device. Made and owned by AudioSystem; every call is
// safe while the device thread renders.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class AudioClip;
class AudioMixerGroup;
class VorbisStream;

class AudioVoice {
public:
    // Made by AudioSystem::createVoice; lock is the system's, held by every call and by render.
    explicit AudioVoice(std::mutex& lock);
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // Settings, each default first. Setting a clip stops the voice.
    void setClip(std::shared_ptr<AudioClip> clip); // null: nothing to play
    std::shared_ptr<AudioClip> clip() const;
    void setVolume(float volume); // 1: linear gain, clamped to 0..1
    float volume() const;
    void setPitch(float pitch); // 1: speed and pitch factor; 0, negative or NaN is ignored
    float pitch() const;
    void setLoop(bool loop); // false: stops at the clip's end; true: starts over
    bool loop() const;
    void setMaxDistance(float distance); // 500: kept for the game, the mix is not positional
    float maxDistance() const;
    void setOutput(AudioMixerGroup* group); // null: straight to the device
    AudioMixerGroup* output() const;

    // Playback
    // Starts the clip from its beginning, also when it is already playing.
    void play();
    // Stops and rewinds.
    void stop();
    // False once a non-looping clip has reached its end.
    bool isPlaying() const;
    // Where playback stands in the clip, in seconds of the clip.
    double positionSeconds() const;

private:
    friend class AudioSystem;

    // Called by AudioSystem with the lock held. Adds frames of stereo output into out.
    void mix(float* out, int frames);
    // Moves the position by seconds of real time without producing sound (headless runs).
    void advance(double seconds);

    // Frames [windowStart_, windowStart_ + windowFrames_) at the clip's rate, interleaved.
    const float* window() const;
    // Makes the frame under the position the first of a freshly decoded window.
    bool refillFromPosition();
    // Keeps the window's last frame and decodes the frames after it.
    bool extendWindow();
    // Handles the position passing the clip's end; false when the voice stopped.
    bool wrapOrStop();
    // A clip that arrived after play: the voice starts it from its beginning.
    void startArrivedClip();
    int mixSpan(float* out, int frames, double step, float gain);

    std::mutex& lock_;
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    float maxDistance_ = 500.0f;
    AudioMixerGroup* output_ = nullptr;

    bool playing_ = false;
    bool awaitingClip_ = false; // playing a clip still to arrive, silent until it is in
    // In frames of the clip, at its own rate.
    double position_ = 0.0;
    std::int64_t totalFrames_ = 0;

    // Streamed clips only: this voice's decoder and the frames it decoded last.
    std::unique_ptr<VorbisStream> stream_;
    std::vector<float> decoded_;
    std::int64_t windowStart_ = 0;
    std::int64_t windowFrames_ = 0;
    bool windowValid_ = false;
};

} // namespace engine
