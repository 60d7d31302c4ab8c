// Mixer descriptions: groups, output into another mixer, and the mixing of one block through them.
#include "FuzzSupport.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/DataLimits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    std::string error;
    engine::Json json = engine::parseDataJson(fuzz::text(data, size), error);
    if (json.is_discarded()) {
        return 0;
    }
    auto main = std::make_shared<engine::AudioMixer>("Main");
    main->addGroup("Master/Music");
    // The one name that resolves is Main; another gives null, so an input can reach both outcomes
    // of the lookup. It captures main by reference, so main must outlive it.
    const engine::AudioMixer::Lookup lookup = [&main](std::string_view name) {
        return name == "Main" ? main : nullptr;
    };
    auto mixer = engine::AudioMixer::fromJson(json, error, lookup);
    if (mixer) {
        for (auto* group : mixer->groups()) {
            mixer->findMatchingGroups(group->name());
        }
        // contains comes first because the non-const [] would add a null entry for a missing key.
        if (json.contains("volume") && json["volume"].is_number()) {
            mixer->setFloat("volume", json["volume"].get<float>());
        }
    }
    return 0;
}
