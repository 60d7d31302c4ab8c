#include "run/RunTypes.h"

#include "run/BallEffects.h"
#include "run/BallSounds.h"
#include "run/CameraBehaviour.h"
#include "run/CameraConteiner.h"
#include "run/ChargeSound.h"
#include "run/CheckpointBanner.h"
#include "run/FirstKickHint.h"
#include "run/FiveGoal.h"
#include "run/Goal.h"
#include "run/GoalTweak.h"
#include "run/IDGoalController.h"
#include "run/KeeperColourHint.h"
#include "run/MovimentPlayer.h"
#include "run/NextGoalHighlight.h"
#include "run/PlayerController.h"
#include "run/PowerController.h"
#include "run/StatusGameplayController.h"
#include "run/ToqueGameplay.h"
#include "run/UIGoal.h"

// Execution orders meet the start orders of the run: the flags first, then the ball's owner,
// the checkpoint stores (persistence), the goal chain, and the ball last.
void registerRunComponents() {
    engine::registerComponent<StatusGameplayController>("StatusGameplayController", -60);
    engine::registerComponent<PlayerController>("PlayerController", -50);
    engine::registerComponent<IDGoalController>("IDGoalController", -40);
    engine::registerComponent<MovimentPlayer>("MovimentPlayer", -30);
    engine::registerComponent<PowerController>("PowerController", 0);
    engine::registerComponent<ToqueGameplay>("ToqueGameplay", 0);
    engine::registerComponent<FiveGoal>("FiveGoal", 0);
    engine::registerComponent<UIGoal>("UIGoal", 0);
    // A goal starts before the rings below it (-10).
    engine::registerComponent<Goal>("Goal", -20);
    engine::registerComponent<GoalTweak>("GoalTweak", 0);
    engine::registerComponent<CameraConteiner>("CameraConteiner", 0);
    engine::registerComponent<CameraBehaviour>("CameraBehaviour", 0);
    // After the ball (-30), whose flight and power values it shows.
    engine::registerComponent<BallEffects>("BallEffects", 0);
    // After the goal chain (-40), so that it sees a checkpoint in the frame it runs.
    engine::registerComponent<CheckpointBanner>("CheckpointBanner", 0);
    // After the ball (-30), whose first flight it waits for.
    engine::registerComponent<FirstKickHint>("FirstKickHint", 0);
    engine::registerComponent<KeeperColourHint>("KeeperColourHint", 0);
    // After ToqueGameplay (0), whose slider it follows in the same frame.
    engine::registerComponent<ChargeSound>("ChargeSound", 10);
    engine::registerComponent<BallSounds>("BallSounds", 0);
    // After the ball (-30), whose target it marks.
    engine::registerComponent<NextGoalHighlight>("NextGoalHighlight", 0);
}
