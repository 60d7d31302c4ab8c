#pragma once
// `kickchain sim [--seed N] [--dt SECONDS] [--data-dir DIR] [--assets DIR]... SCRIPT`: runs a
// JSON script of steps headless and prints the dumped values as JSON lines (docs/sim.md). A
// second --assets folder and later ones are searched after the first (the tests' data).
#include <iosfwd>
#include <string>
#include <vector>

int runSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// The sim's usage lines.
const char* simUsage();
