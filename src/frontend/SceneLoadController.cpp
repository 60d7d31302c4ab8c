#include "frontend/SceneLoadController.h"

#include "persistence/SaveController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/Stores.h"

namespace {

// A scenario with all its containers done is entered at its last one.
constexpr int kAllCompleted = kContainersPerScenario;
constexpr int kLastContainer = kContainersPerScenario - 1;
constexpr float kTransitionRealSeconds = 1.0f;

} // namespace

void SceneLoadController::reflect(engine::Reflect<SceneLoadController>& r) {
    r.field("transitionScreenOB", &SceneLoadController::transitionScreenOB)
        .field("_adsMan", &SceneLoadController::_adsMan)
        .op("loadScene", &SceneLoadController::loadScene)
        .op("loadPlayScene", &SceneLoadController::loadPlayScene)
        .op("loadSavedLevel", &SceneLoadController::loadSavedLevel)
        .op("LoadCheckpointCampinho", &SceneLoadController::LoadCheckpointCampinho)
        .op("LoadCheckpointBeach", &SceneLoadController::LoadCheckpointBeach)
        .op("LoadCheckpointSuburbio", &SceneLoadController::LoadCheckpointSuburbio)
        .op("LoadCheckpointDowntown", &SceneLoadController::LoadCheckpointDowntown);
}

void SceneLoadController::start() {
    engine::GameObject* shared = findWithTag(engine::kSharedObjectTag);
    _adsMan = shared ? shared->getComponent<AdsManager>() : nullptr;
}

bool SceneLoadController::changeUnderWay(const std::string& nome_scene) const {
    if (!engine().sceneChanging()) {
        return false;
    }
    // A second control used within the loading second (a button clicked, then a key pressed)
    // would bank the run's coins again and pace the advertisements twice.
    engine::Log::info("SceneLoadController: a scene change is already under way; " + nome_scene +
                      " is not loaded");
    return true;
}

void SceneLoadController::loadScene(std::string nome_scene) {
    if (changeUnderWay(nome_scene)) {
        return;
    }
    // From now on no input reaches the scene, until the next one is loaded.
    engine().beginSceneChange();
    startRoutine(loading(std::move(nome_scene)));
}

void SceneLoadController::loadPlayScene(std::string nome_scene) {
    if (changeUnderWay(nome_scene)) {
        return;
    }
    engine::settingsStore(engine()).setString(scenes::kSavedLevelKey, nome_scene);
    loadScene(std::move(nome_scene));
}

void SceneLoadController::loadSavedLevel() {
    auto& settings = engine::settingsStore(engine());
    if (settings.hasKey(scenes::kSavedLevelKey)) {
        loadScene(settings.getString(scenes::kSavedLevelKey));
        return;
    }
    loadScene(scenes::kFirstPlayScene);
    settings.setString(scenes::kSavedLevelKey, scenes::kFirstPlayScene);
}

void SceneLoadController::LoadCheckpointCampinho(int checkpoint) {
    enterCheckpoint(checkpoint, scenarioAt(0).sceneName);
}

void SceneLoadController::LoadCheckpointBeach(int checkpoint) {
    enterCheckpoint(checkpoint, scenarioAt(1).sceneName);
}

void SceneLoadController::LoadCheckpointSuburbio(int checkpoint) {
    enterCheckpoint(checkpoint, scenarioAt(2).sceneName);
}

void SceneLoadController::LoadCheckpointDowntown(int checkpoint) {
    enterCheckpoint(checkpoint, scenarioAt(3).sceneName);
}

void SceneLoadController::enterCheckpoint(int checkpoint, const std::string& scenario) {
    if (changeUnderWay(scenario)) {
        return;
    }
    int entered = checkpoint == kAllCompleted ? kLastContainer : checkpoint;
    if (auto* save = gameObject().getComponent<SaveController>()) {
        save->setAtualSave(entered, scenario);
    } else {
        engine::Log::warning("SceneLoadController on " + gameObject().name() +
                             ": no SaveController beside it; " + scenario +
                             " starts at its stored checkpoint");
    }
    loadScene(scenario);
}

engine::Routine SceneLoadController::loading(std::string nome_scene) {
    // Only the settings copy is repaired: the save store keeps 40 as the record of completion.
    auto& settings = engine::settingsStore(engine());
    if (settings.getInt(nome_scene) == kAllCompleted) {
        settings.setInt(nome_scene, kLastContainer);
    }
    // The ad request runs on its own, on the ad component; the load does not wait for it.
    if (_adsMan) {
        _adsMan->startRoutine(_adsMan->StartAdNow());
    }
    if (transitionScreenOB) {
        transitionScreenOB->setActive(true);
        if (auto* anim = transitionScreenOB->getComponent<engine::Animator>()) {
            anim->setBool("Off", false);
        }
    }
    co_await engine::waitRealSeconds(kTransitionRealSeconds);
    engine().loadScene(nome_scene);
}
