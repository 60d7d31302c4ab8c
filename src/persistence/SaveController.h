#pragma once
// Checkpoint progress per scenario: the container where the next run starts, which containers
// are completed, and the one-time gold when the last container of a scenario is completed.
// Execution order -45: the checkpoint is ready before the goal chain reads it.
#include "platform/core/Reflection.h"

#include <string>
#include <vector>

class GameOverController;

class SaveController : public engine::Component {
public:
    std::string nomeCenario;  // the scenario's scene name, key of its checkpoint
    int saveAtual = 0;        // the current checkpoint as last read or written
    std::vector<int> saveGol; // completed-container flags, 250 entries from the start
    int numberFase = 0;       // scenario index: 0 Campinho .. 3 Downtown
    GameOverController* _goController = nullptr; // the run's game-over controller, for victory

    static void reflect(engine::Reflect<SaveController>& r);
    void start() override;

    int getAtualSave();
    void setAtualSave(int newID, std::string namecenario);
    void setSaveGol(int id);
    int getSaveGol(int id, std::string nomecenerio);

private:
    void completionStep();
};
