// The level checker on one container, as `kickchain check-levels --scene S --containers N -j1`
// makes it: the game is set up, the scene loaded, and the whole search of the container run
// (every kick at every release frame of each goal's window, each in a copy of the run). The time
// is wall-clock time, since the work is done in the copies; a counter gives the simulated seconds
// per wall-clock second. Campinho 20 is a container halfway through the first scenario, Downtown
// 40 the last of the last one.
//
// The trials are separate processes, which callgrind does not follow; for the whole check, time
// `kickchain check-levels -j4` (see README).
#include "app/CheckLevels.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <regex>
#include <sstream>
#include <string>

namespace {

struct Container {
    const char* scene;
    int number; // 1 to 40
};
const Container kContainers[] = {{"Campinho", 20}, {"Downtown", 40}};

void BM_CheckContainer(benchmark::State& state) {
    const Container& c = kContainers[state.range(0)];
    const std::vector<std::string> args{
        "--assets",     KC_SOURCE_DIR "/assets",  "--scene", c.scene,
        "--containers", std::to_string(c.number), "-j1"};
    double simulated = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
        std::ostringstream out, err;
        auto start = std::chrono::steady_clock::now();
        int exit = runCheckLevels(args, out, err);
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The summary line: "..., 647.3 simulated s (...)".
        std::smatch m;
        std::string summary = out.str();
        if (exit != 0 || !std::regex_search(summary, m, std::regex("([0-9.]+) simulated s"))) {
            state.SkipWithError(("the check failed: " + err.str()).c_str());
            break;
        }
        state.SetIterationTime(seconds);
        simulated += std::stod(m[1].str());
        wall += seconds;
    }
    state.counters["simulated_s_per_s"] = wall > 0.0 ? simulated / wall : 0.0;
    state.SetLabel(std::string(c.scene) + " " + std::to_string(c.number));
}

BENCHMARK(BM_CheckContainer)
    ->DenseRange(0, 1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(3);

} // namespace

BENCHMARK_MAIN();
