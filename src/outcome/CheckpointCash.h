#pragma once
// How cash is earned: every checkpoint container completed for the first time on this device pays
// `cashPerCheckpoint` into the wallet, and `note` (a line under the checkpoint banner) says so.
// Completed containers are the run's SaveController flags ("GolSalvo" + scenario + index); a
// container completed before pays nothing again. On the run controller object.
// Execution order 0: after IDGoalController (-40), so a checkpoint is seen in its own frame.
#include "platform/core/Reflection.h"

#include <vector>

class CoinsAndCash;
class IDGoalController;
class SaveController;

class CheckpointCash : public engine::Component {
public:
    int cashPerCheckpoint = 1;      // paid for each container completed the first time
    CoinsAndCash* wallet = nullptr; // the run's wallet display; found in the scene when unset
    engine::GameObject* note =
        nullptr; // shown at a checkpoint that paid, hidden at one that did not

    static void reflect(engine::Reflect<CheckpointCash>& r);
    void start() override;
    void update() override;

private:
    IDGoalController* chain_ = nullptr;
    SaveController* progress_ = nullptr;
    int container_ = 0;
    std::vector<int> completed_; // the flags as last seen
};
