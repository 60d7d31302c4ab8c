// Entry points of the game: the windowed game (`play`, the default) and headless scripted
// play (`sim`), and the level checker (`check-levels`).
#include "app/CheckLevels.h"
#include "app/PlayOptions.h"
#include "app/Sim.h"
#if KC_HAS_WINDOW
#include "app/Play.h"
#endif

#include <iostream>
#include <string>
#include <vector>

namespace {

// Returned for an unknown command, and for play in a build without a window.
constexpr int kExitUsage = 2;

void printUsage(std::ostream& out) {
    out << "usage: kickchain [play] [options]      the game in a window (the default)\n"
           "       kickchain sim [options] SCRIPT  the game headless, driven by a script\n"
           "       kickchain check-levels [options]  plays every checkpoint container headless\n"
           "                                       and reports whether each can be beaten\n"
           "       kickchain --help | -h           this text\n"
           "\n"
        << PlayOptions::usage() << simUsage()
        << "\nSee `kickchain play --help`, `kickchain sim --help` and "
           "`kickchain check-levels --help`.\n";
}

bool isHelp(const std::string& a) {
    return a == "--help" || a == "-h" || a == "help";
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string command = args.empty() ? "play" : args.front();
    // Only the first word is tested here, so `sim --help` goes on to runSim with its option.
    if (isHelp(command)) {
        printUsage(std::cout);
        return 0;
    }
    if (command == "sim") {
        // The command word is dropped: `sim a.txt` hands over just `a.txt`. An empty list became
        // "play" above, so there is a first element to skip.
        return runSim({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    if (command == "check-levels") {
        return checkLevelsCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    // A first word that starts with a dash means play with the command left out. runPlay gets the
    // untouched argv, so the word `play` may or may not be in it.
    if (command == "play" || (!command.empty() && command[0] == '-')) {
#if KC_HAS_WINDOW
        return runPlay(argc, argv);
#else
        std::cerr << "kickchain: this build has no window; use `kickchain sim SCRIPT`\n";
        return kExitUsage;
#endif
    }
    std::cerr << "kickchain: unknown command " << command << "\n";
    printUsage(std::cerr);
    return kExitUsage;
}
