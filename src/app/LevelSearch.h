#pragma once
// The level checker's search through one checkpoint container: the scenario's scene is started
// headless at that checkpoint and, goal after goal, every kick a player can make is tried (each
// power level, released at every frame of a waiting window), each in a copy of the run made by
// fork(), so that a trial costs only its own hold and flight. A kick is made as a finger makes
// it: pressed on the middle of the touch area through the widget routing (whatever lies there
// takes the press), held for the frames the slider takes to reach the level, at the earliest a
// frame after the previous release (or once the scene's first frame is shown), and lifted. A
// kick that reaches the goal without a game over is followed to the next goal; the container is
// beatable when a sequence of kicks reaches its fifth goal.
#include "app/GameSetup.h"

#include <array>
#include <string>

inline constexpr int kSearchGoals = 5;  // the goals of a container
inline constexpr int kSearchLevels = 4; // power levels 1 to 4

struct LevelSearchOptions {
    float windowSeconds = 4.0f; // how long a player may wait before each kick
    // Releases are first tried every frameStep frames; between two that differ, at every frame
    // (1 tries every frame; a window narrower than the step between two failures is missed).
    int frameStep = 4;
    // The player brings one max power: its button may be tapped once, a frame before the press
    // of a level-4 kick, and it then runs as long as the scene says; level 4 is tried while it
    // runs or is still unused.
    bool maxPower = false;
    int tries = 3;              // successful kicks followed per goal before giving up on it
    float flightSeconds = 6.0f; // a kick that has not arrived by then has failed
};

// A copyable record (it crosses process boundaries as bytes).
struct ContainerCheck {
    bool beatable = false;
    int goalsReached = 0; // along the furthest sequence of kicks found
    // Per goal of that sequence and per level: the share of the window's release frames whose
    // kick reaches the goal; negative where the level was not tried or the goal not reached.
    std::array<std::array<float, kSearchLevels>, kSearchGoals> windows{};
    long long simulatedFrames = 0; // by the search and all its trials

    // How hard the container is, from its windows: a goal's ease is its mean share over the
    // levels tried, and the difficulty 100 × (1 − the geometric mean of the goals' eases): 0 when
    // any kick at any moment passes every goal, 100 when a goal cannot be passed.
    float difficulty() const;
    // The goal (0..4) with the smallest ease.
    int hardestGoal() const;
};

// Checks container `container` (0 to 39) of the play scene `scene`. False, with `error` set,
// when the scene cannot be played (not found, no run controller, no touch area).
bool checkContainer(Game& game, const std::string& scene, int container,
                    const LevelSearchOptions& options, ContainerCheck& out, std::string& error);
