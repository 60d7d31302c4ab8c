#pragma once
// The sound on/off switch of the two simple players, stored under "ConfigMute", and the kick clip
// it lets play.
// Execution order -20: the switch is read before MusicaMenu starts.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"

#include <memory>

class SoundController : public engine::Component {
public:
    bool canPlay = false;                       // the switch: the simple players may play
    engine::AudioSource* soundEfects = nullptr; // plays the kick clip
    std::shared_ptr<engine::AudioClip> chute;   // the kick sound

    static void reflect(engine::Reflect<SoundController>& r);
    void start() override;

    // The sound on/off button.
    void setCanPlay();
    // A kick action.
    void playChute();
};

inline constexpr const char* kConfigMuteKey = "ConfigMute";
