#pragma once
// The game's case of the kill loop: the game itself (`kickchain sim` on a data directory of its
// own) plays the first container of Campinho, is killed with SIGKILL the moment it reports the
// checkpoint, and the next start of the game must begin at that checkpoint, with no store moved
// aside as damaged.
#include <filesystem>

struct CheckpointKillOptions {
    std::filesystem::path game; // the kickchain program
    std::filesystem::path dir;  // work folder: the scripts and one data directory per cycle
    long cycles = 5;
};

// 0 when every checkpoint survived its kill, 1 when one was lost, 2 when the game could not be
// run or never reported the checkpoint.
int runCheckpointKills(const CheckpointKillOptions& options);
