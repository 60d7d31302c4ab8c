#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/DataLimits.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

namespace engine {
namespace {

constexpr const char* kMixerFolder = "Audio/Mixers/";
constexpr std::string_view kLoopMessage = "mixer outputs lead back to themselves: ";

// A missing clip is a mistake in the data and stops the load; a damaged one (cut short, garbage)
// is reported once and plays as silence, so that one bad sound costs no scene. The file is read
// here and decoded in the background (or when first played, if that comes sooner): damage that
// only the decoding finds is reported by the audio system then.
std::shared_ptr<AudioClip> loadClip(AudioSystem& audio, const std::filesystem::path& file,
                                    std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        if (audio.arrivesLater(file)) {
            auto later = AudioClip::arrivingLater(file);
            audio.waitForArrival(later);
            return later;
        }
        error = "no audio clip at " + file.string();
        return nullptr;
    }
    std::string why;
    auto clip = AudioClip::deferred(file, why);
    if (!clip) {
        Log::warning("AudioClip: " + file.string() + ": " + why + "; it plays as silence");
        return AudioClip::silent(file.stem().string());
    }
    audio.decodeInBackground(clip);
    return clip;
}

// Mixers being read, outermost first, by name: a mixer whose output leads back to one of them
// would load itself for ever.
using MixerChain = std::vector<std::string>;

std::string joinChain(const MixerChain& chain, std::string_view last) {
    std::string out;
    for (const auto& name : chain) {
        out += "'" + name + "' -> ";
    }
    return out + "'" + std::string(last) + "'";
}

// Mixers name their output mixer; it is loaded (once) from the mixer folder by that name.
std::shared_ptr<AudioMixer> loadMixer(Resources& resources, AudioSystem& audio, MixerChain& chain,
                                      const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "no mixer description at " + file.string();
        return nullptr;
    }
    std::string why;
    auto json = readDataJson(file, why);
    if (json.is_discarded()) {
        error = why;
        return nullptr;
    }
    std::string loop;
    auto lookup = [&](std::string_view name) -> std::shared_ptr<AudioMixer> {
        if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
            loop = joinChain(chain, name);
            return nullptr;
        }
        std::string inner;
        auto found = resources.loadAsset<AudioMixer>(
            std::string(kMixerFolder) + std::string(name) + ".json", &inner);
        if (auto at = inner.find(kLoopMessage); !found && at != std::string::npos) {
            loop = inner.substr(at);
        }
        return found;
    };
    const std::string self = file.stem().string();
    chain.push_back(self);
    auto mixer = AudioMixer::fromJson(json, error, lookup);
    chain.pop_back();
    if (!loop.empty()) {
        error = loop.starts_with(kLoopMessage) ? loop : std::string(kLoopMessage) + loop;
        return nullptr;
    }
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
    resources.registerAssetLoader<AudioClip>(
        [&audio](const std::filesystem::path& file, std::string& error) {
            return loadClip(audio, file, error);
        });
    resources.registerAssetLoader<AudioMixer>(
        [&resources, &audio, chain = std::make_shared<MixerChain>()](
            const std::filesystem::path& file, std::string& error) {
            return loadMixer(resources, audio, *chain, file, error);
        });
}

} // namespace engine
