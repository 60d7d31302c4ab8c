// Entry points of the game: the windowed game (`play`, the default) and headless scripted
// play (`sim`), and the level checker (`check-levels`).
#include "app/CheckLevels.h"
#include "app/Sim.h"
#if KC_HAS_WINDOW
#include "app/Play.h"
#endif

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string command = args.empty() ? "play" : args.front();
    if (command == "sim") {
        return runSim({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    if (command == "check-levels") {
        return runCheckLevels({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    if (command == "play" || (!command.empty() && command[0] == '-')) {
#if KC_HAS_WINDOW
        return runPlay(argc, argv);
#else
        std::cerr << "kickchain: this build has no window; use `kickchain sim SCRIPT`\n";
        return 2;
#endif
    }
    if (command == "--help" || command == "help") {
        std::cout << "usage: kickchain [play [options]] | sim [options] SCRIPT | check-levels "
                     "[options]\n";
        return 0;
    }
    std::cerr << "kickchain: unknown command " << command << "\n";
    return 2;
}
