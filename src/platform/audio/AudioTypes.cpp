#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Resources.h"

#include <fstream>

namespace engine {
namespace {

constexpr const char* kMixerFolder = "Audio/Mixers/";

std::shared_ptr<AudioClip> loadClip(const std::filesystem::path& file, std::string& error) {
    auto clip = AudioClip::loadFile(file);
    if (!clip) {
        error = "no audio clip";
    }
    return clip;
}

// Mixers name their output mixer; it is loaded (once) from the mixer folder by that name.
std::shared_ptr<AudioMixer> loadMixer(Resources& resources, AudioSystem& audio,
                                      const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "no mixer description at " + file.string();
        return nullptr;
    }
    auto json = Json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        error = file.string() + ": malformed JSON";
        return nullptr;
    }
    auto lookup = [&resources](std::string_view name) {
        return resources.loadAsset<AudioMixer>(std::string(kMixerFolder) + std::string(name) +
                                               ".json");
    };
    auto mixer = AudioMixer::fromJson(json, error, lookup);
    if (mixer) {
        audio.registerMixer(mixer);
    }
    return mixer;
}

} // namespace

void registerAudioComponents() {
    registerComponent<AudioSource>("AudioSource", 0);
}

void registerAudioLoaders(Resources& resources, AudioSystem& audio) {
    resources.registerAssetLoader<AudioClip>(&loadClip);
    resources.registerAssetLoader<AudioMixer>(
        [&resources, &audio](const std::filesystem::path& file, std::string& error) {
            return loadMixer(resources, audio, file, error);
        });
}

} // namespace engine
