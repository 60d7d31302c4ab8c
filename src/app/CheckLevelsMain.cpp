// `kickchain-check-levels`: the level checker as a program of its own, built without the window,
// the renderer and the sound device. Its trials are copies of this process made by fork(), and a
// copy costs in proportion to what the process maps: without SDL's few dozen libraries a trial
// starts in less time. `kickchain check-levels` hands over to it when it lies beside the game.
#include "app/CheckLevels.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>

namespace {
// The C library's heap in huge pages: a copy of the process then takes over a few large
// page-table entries where it would copy thousands of small ones (the check of a container runs
// about a thousand copies). The C library reads it only when a program starts.
constexpr const char* kHugeHeap = "glibc.malloc.hugetlb=1";
} // namespace

int main(int argc, char** argv) {
    // Once: started again with the setting in its environment, unless the caller chose its own.
    if (!std::getenv("GLIBC_TUNABLES") && setenv("GLIBC_TUNABLES", kHugeHeap, 1) == 0) {
        execv("/proc/self/exe", argv);
    }
    return runCheckLevels({argv + 1, argv + argc}, std::cout, std::cerr);
}
