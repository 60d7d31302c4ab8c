#pragma once
// The one place that plays the game's named sound effects and music tracks. Each entry of the
// scene data gets its own audio source when the component is created, routed into the sound or
// music mixer; everyone else plays by name.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"

#include <memory>
#include <string>
#include <vector>

// A named sound effect.
struct Sound {
    std::string name; // compared exactly
    std::shared_ptr<engine::AudioClip> clip;
    float volume = 0.0f; // linear, 0..1
    float pitch = 0.0f;  // 1 = unchanged
    bool loop = false;
    engine::AudioSource* source = nullptr; // made at set-up

    static void describe(engine::RecordFields<Sound>& f);
};

// A named music or ambience track; the same fields as Sound, in a name space of its own.
struct Music {
    std::string name;
    std::shared_ptr<engine::AudioClip> clip;
    float volume = 0.0f;
    float pitch = 0.0f;
    bool loop = false;
    engine::AudioSource* source = nullptr;

    static void describe(engine::RecordFields<Music>& f);
};

class AudioManager : public engine::Component {
public:
    std::vector<Sound> sounds;                      // the sound effects
    std::vector<Music> musics;                      // the music and ambience tracks
    std::shared_ptr<engine::AudioMixer> musicMixer; // music is routed into it
    std::shared_ptr<engine::AudioMixer> soundMixer; // sound effects are routed into it
    std::string OutputMixer = "Master";             // path of the group to route into

    static void reflect(engine::Reflect<AudioManager>& r);
    void created() override;

    void Play(std::string name);
    void Stop(std::string name);
    void PlayMusic(std::string name);
    void StopMusic(std::string name);
    void StopAllMusic();
    // Only the music list is searched; false for a name in no entry.
    bool TestIsPlaying(std::string name);
    // The sound effect entry of that name, or null (no warning: the caller decides).
    Sound* findSound(const std::string& name);

private:
    engine::AudioMixerGroup* outputGroup(engine::AudioMixer* mixer);
    template <class Entry> void setUp(std::vector<Entry>& entries, engine::AudioMixer* mixer);
};
