#pragma once
// The settings panel's music and sound volume sliders: each value is stored and applied, in
// decibels, to the "volume" of the music or the sound mixer.
#include "platform/audio/AudioMixer.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Slider.h"

#include <memory>

class GameVolume : public engine::Component {
public:
    std::shared_ptr<engine::AudioMixer> musicMixer; // the mixer music is routed into
    std::shared_ptr<engine::AudioMixer> soundMixer; // the mixer sound effects are routed into
    engine::Slider* sliderVolumeMusic = nullptr;    // linear music volume; range is scene data
    engine::Slider* sliderVolumeSound = nullptr;    // linear sound volume

    static void reflect(engine::Reflect<GameVolume>& r);
    void start() override;

    // Slider actions, given the new linear volume.
    void SetVolumeMusic(float volume);
    void SetVolumeSound(float volume);
};

namespace volume {

inline constexpr const char* kMusicKey = "volumeMusic";
inline constexpr const char* kSoundKey = "volumeSound";

// A linear volume in (0, 1] as decibels: 1 is 0 dB, 0.5 about -6.02 dB; 0 gives minus infinity,
// which a mixer takes as silence.
float toDecibels(float linear);

} // namespace volume
