/*
 * Gives each sound and music entry an audio source of its own at creation, then plays and stops
 * those sources by name. created() has to run first: until then the entries' source pointers are
 * null and the calls pass over them. Sounds and tracks are looked up in separate lists, so one
 * name may stand in both without a clash. An unknown name makes the play and stop calls log a
 * warning and change nothing.
 */
#include "audio/AudioManager.h"

#include "platform/core/Log.h"

void Sound::describe(engine::RecordFields<Sound>& f) {
    f.field("name", &Sound::name)
        .field("clip", &Sound::clip)
        .field("volume", &Sound::volume)
        .field("pitch", &Sound::pitch)
        .field("loop", &Sound::loop);
}

void Music::describe(engine::RecordFields<Music>& f) {
    f.field("name", &Music::name)
        .field("clip", &Music::clip)
        .field("volume", &Music::volume)
        .field("pitch", &Music::pitch)
        .field("loop", &Music::loop);
}

void AudioManager::reflect(engine::Reflect<AudioManager>& r) {
    r.field("sounds", &AudioManager::sounds)
        .field("musics", &AudioManager::musics)
        .field("musicMixer", &AudioManager::musicMixer)
        .field("soundMixer", &AudioManager::soundMixer)
        .field("OutputMixer", &AudioManager::OutputMixer)
        .op("Play", &AudioManager::Play)
        .op("Stop", &AudioManager::Stop)
        .op("PlayMusic", &AudioManager::PlayMusic)
        .op("StopMusic", &AudioManager::StopMusic)
        .op("StopAllMusic", &AudioManager::StopAllMusic)
        .op("TestIsPlaying", &AudioManager::TestIsPlaying);
}

// Null without a mixer; otherwise the first group matching OutputMixer, a path used for both
// mixers, or the master.
engine::AudioMixerGroup* AudioManager::outputGroup(engine::AudioMixer* mixer) {
    if (!mixer) {
        return nullptr;
    }
    auto groups = mixer->findMatchingGroups(OutputMixer);
    if (!groups.empty()) {
        return groups.front();
    }
    // No group by that path: the mixer's own master still carries the volume and the muffling.
    engine::Log::warning("AudioManager: mixer " + mixer->name() + " has no group " + OutputMixer +
                         ", using its master");
    return &mixer->master();
}

template <class Entry>
void AudioManager::setUp(std::vector<Entry>& entries, engine::AudioMixer* mixer) {
    // Looked up once for the whole list, so a missing group warns once per list, not once per
    // entry.
    engine::AudioMixerGroup* group = outputGroup(mixer);
    // By reference, since the new source is stored in the entry itself; a copy would lose it.
    for (auto& e : entries) {
        e.source = gameObject().addComponent<engine::AudioSource>();
        e.source->setClip(e.clip);
        e.source->setVolume(e.volume);
        e.source->setPitch(e.pitch);
        e.source->setLoop(e.loop);
        e.source->setOutput(group);
        // The volume's number on purpose: the mix is not positional, so the distance changes
        // nothing heard and only records the level the entry was set up with.
        e.source->setMaxDistance(e.volume);
    }
}

// Entries added to the lists after this get no source here.
void AudioManager::created() {
    setUp(sounds, soundMixer.get());
    setUp(musics, musicMixer.get());
}

namespace {
// The first match wins, so a second entry with the same name cannot be reached by name. The
// pointer leads into the vector and goes stale if the vector reallocates.
template <class Entry> Entry* find(std::vector<Entry>& entries, const std::string& name) {
    for (auto& e : entries) {
        if (e.name == name) {
            return &e;
        }
    }
    return nullptr;
}
} // namespace

Sound* AudioManager::findSound(const std::string& name) {
    return find(sounds, name);
}

void AudioManager::Play(std::string name) {
    Sound* s = find(sounds, name);
    if (!s) {
        engine::Log::warning("Sound: " + name + " not found!");
        return;
    }
    if (s->source) {
        s->source->play();
    }
}

void AudioManager::Stop(std::string name) {
    Sound* s = find(sounds, name);
    if (!s) {
        engine::Log::warning("Sound: " + name + " not found!");
        return;
    }
    if (s->source) {
        s->source->stop();
    }
}

void AudioManager::PlayMusic(std::string name) {
    Music* m = find(musics, name);
    if (!m) {
        engine::Log::warning("Music: " + name + " not found!");
        return;
    }
    if (m->source) {
        m->source->play();
    }
}

void AudioManager::StopMusic(std::string name) {
    Music* m = find(musics, name);
    if (!m) {
        engine::Log::warning("Music: " + name + " not found!");
        return;
    }
    if (m->source) {
        m->source->stop();
    }
}

void AudioManager::StopAllMusic() {
    // Goes by entry, not by name, so tracks sharing a name are stopped too.
    for (auto& m : musics) {
        if (m.source) {
            m.source->stop();
        }
    }
}

bool AudioManager::TestIsPlaying(std::string name) {
    Music* m = find(musics, name);
    // An unknown name and an entry without a source both give false, with no warning.
    return m && m->source && m->source->isPlaying();
}
