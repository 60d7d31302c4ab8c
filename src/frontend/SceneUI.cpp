/*
 * Logs a translated greeting at start and picks the scene to load from the current scene's place
 * in the build list.
 */
#include "frontend/SceneUI.h"

#include "frontend/TextTranslator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>

void SceneUI::reflect(engine::Reflect<SceneUI>& r) {
    r.op("SwitchScene", &SceneUI::SwitchScene);
}

void SceneUI::start() {
    engine::Log::info(TextTranslator::lookup(*this, "HELLO"));
}

void SceneUI::SwitchScene() {
    auto scenes = engine().resources().buildScenes();
    auto it = std::find(scenes.begin(), scenes.end(), engine().sceneName());
    // A scene that is not in the list does not count as first, so it leads to index 0.
    bool first = it != scenes.end() && it == scenes.begin();
    engine().loadScene(first ? 1 : 0);
}
