#pragma once
// The sound card: an SDL output at 48 kHz stereo float whose thread asks the audio system for
// each block. A machine without one plays silently with one warning, and the audio system keeps
// time itself so clips still end when they would have.
namespace engine {

class AudioSystem;

class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // True when the device plays; the audio system is then driven by it until close().
    bool open(AudioSystem& audio);
    void close();

private:
    AudioSystem* audio_ = nullptr;
    unsigned device_ = 0;
};

} // namespace engine
