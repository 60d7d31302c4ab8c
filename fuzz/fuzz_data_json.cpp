// Scenes and templates as the game reads them: the text parsed within the data limits, then
// checked against the engine's component types, with prefabs, templates and assets found in the
// game's own assets folder.
#include "FuzzSupport.h"

#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/DataLimits.h"
#include "platform/core/Resources.h"
#include "platform/ui/UiTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    static const bool registered = [] {
        engine::registerAnimComponents();
        engine::registerUiComponents();
        engine::registerAudioComponents();
        return true;
    }();
    (void)registered;
    std::string error;
    engine::Json json = engine::parseDataJson(fuzz::text(data, size), error);
    if (json.is_discarded()) {
        return 0;
    }
    // A fresh set of resources each time, so that one input's templates are not the next one's.
    engine::Resources resources(KC_ASSETS_DIR);
    engine::AudioSystem audio;
    engine::registerUiLoaders(resources);
    engine::registerAudioLoaders(resources, audio);
    const bool scene = json.is_object() && (json.contains("objects") || json.contains("extends"));
    resources.loadTemplateFromJson("fuzz", json, scene, &error);
    return 0;
}
