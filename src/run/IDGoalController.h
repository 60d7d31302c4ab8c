#pragma once
// The chain of goals: places the first three goals when the run starts, one more three places
// ahead at every goal reached, numbers them, counts the goals and runs the checkpoint at every
// fifth goal. Also fades the run in, plays the scenario's ambience and, at random intervals,
// its music.
// Execution order -40: it places the first goals before MovimentPlayer asks for the first one.
#include "audio/AudioManager.h"
#include "platform/core/Reflection.h"
#include "powerups/Missoes.h"
#include "run/FiveGoal.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// The tag of the run controller object, which carries this and the run's other controllers.
inline constexpr const char* kControllerTag = "Controller";

class IDGoalController : public engine::Component {
public:
    AudioManager* audioMan = nullptr;                  // on the "GameController" object
    std::string nomeCenario;                           // the scenario's resource folder
    int IdGlobal = 0;                                  // goals reached in this run
    int IdContainer = 0;                               // current container, from the checkpoint
    int IdGoleiro = 0;                                 // goals reached in the current container
    float tempoAtual = 0.0f;                           // seconds spent in the current container
    std::vector<engine::TemplateRef> allGoalConteiner; // slot i: container i + 1 once loaded
    std::array<engine::GameObject*, kGoalsPerContainer> atuaisConteiners{}; // live goals by slot
    bool canInstantiate = false;              // new goals may be placed
    engine::GameObject* fadeScreen = nullptr; // the fade panel, animator "Off"
    int numberFase = 0;                       // scenario index 0..3
    float minNumberReset = 0.0f;              // shortest pause before a music track, s
    float maxNumberReset = 0.0f;              // longest pause, s
    float numberSeconds = 0.0f;               // countdown to the next track, s

    static void reflect(engine::Reflect<IDGoalController>& r);
    void start() override;
    void update() override;

    engine::Transform* getPrimeiroGol();
    void incrementID();
    engine::Transform* getNextPosition();
    void instaciaGols(int container, int idGoal, int distancia);
    void instanciarGol();
    int getIdGlobal() const { return IdGlobal; }

private:
    engine::Routine fadeIn();
    int entryContainer(int stored) const;
    void recalculaID();
    void loadContainer(int slot);
    void placeFirstGoals();
    void numberGoal(engine::GameObject* goal, int number);
    const FiveGoal* containerGoals(int slot);
    void handOverMissions(int slot);
    void playMusicWhenDue();

    // The FiveGoal data of each loaded container, read once when the container loads.
    std::vector<std::unique_ptr<FiveGoal>> containerData_;
    // Its missions, read at the same time; null for a container that has none.
    std::vector<std::unique_ptr<Missoes>> containerMissions_;
};
