// `kickchain-check-levels`: the level checker as a program of its own, built without the window,
// the renderer and the sound device. Its trials are copies of this process made by fork(), and a
// copy costs in proportion to what the process maps: without SDL's few dozen libraries a trial
// starts in less time. `kickchain check-levels` hands over to it when it lies beside the game.
#include "app/CheckLevels.h"

#include <iostream>

int main(int argc, char** argv) {
    return runCheckLevels({argv + 1, argv + argc}, std::cout, std::cerr);
}
