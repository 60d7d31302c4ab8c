#pragma once
// `kickchain check-levels`: plays checkpoint containers headless and proves each beatable (see
// LevelSearch.h), in worker processes over the containers, and prints a table of every
// container's timing windows and difficulty (and writes them as CSV). Exits 1 when a container
// cannot be beaten, 2 on a usage or data error.
#include <ostream>
#include <string>
#include <vector>

int runCheckLevels(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// What `kickchain check-levels --help` prints.
const char* checkLevelsUsage();

// `kickchain check-levels`: hands the command over to the checker's own program,
// kickchain-check-levels, when it lies beside this one (a smaller process, so cheaper copies of
// it: see CheckLevelsMain.cpp); otherwise, or when it cannot be started, runs it here.
int checkLevelsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
