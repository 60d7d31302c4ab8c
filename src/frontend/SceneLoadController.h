#pragma once
// Changes scenes. Every change runs one loading routine: a finished scenario's checkpoint is
// turned back to its last container, the ad pacing gets its chance, the transition screen shows,
// and one second of real time later the new scene replaces the old one. Controls load any scene,
// a play scene that is remembered, the remembered one, or a scenario at a chosen checkpoint.
#include "outcome/AdsManager.h"
#include "platform/core/Reflection.h"
#include "run/Scenario.h"

#include <string>

class SceneLoadController : public engine::Component {
public:
    engine::GameObject* transitionScreenOB = nullptr; // the transition screen; animator bool "Off"
    AdsManager* _adsMan = nullptr; // the ad pacing on the "GameController" object, found at start

    static void reflect(engine::Reflect<SceneLoadController>& r);
    void start() override;

    // One scene change at a time: while one is under way (this loader's or another's) a further
    // request of any of these operations is refused with a log line and changes nothing.
    void loadScene(std::string nome_scene);
    // Remembers the scene under "LevelSalvo", then loads it.
    void loadPlayScene(std::string nome_scene);
    // The scene under "LevelSalvo"; "Campinho" (then remembered) when there is none.
    void loadSavedLevel();
    // Checkpoint entry: the scenario's current checkpoint becomes `checkpoint` (40 is entered as
    // 39) in both stores, then its scene loads. "LevelSalvo" is left as it is.
    void LoadCheckpointCampinho(int checkpoint);
    void LoadCheckpointBeach(int checkpoint);
    void LoadCheckpointSuburbio(int checkpoint);
    void LoadCheckpointDowntown(int checkpoint);

private:
    bool changeUnderWay(const std::string& nome_scene) const;
    engine::Routine loading(std::string nome_scene);
    void enterCheckpoint(int checkpoint, const std::string& scenario);
};

namespace scenes {

inline constexpr const char* kSavedLevelKey = "LevelSalvo";
inline constexpr const char* kFirstPlayScene = kScenarios[0].sceneName;

} // namespace scenes
