// The level checker on one container, as `kickchain check-levels --scene S --containers N -j1`
// makes it: the checker's own program is started, sets up the game, loads the scene and runs the
// whole search of the container (every kick at every release frame of each goal's window, each
// in a copy of the run). The time is wall-clock time, since the work is done in other processes;
// a counter gives the simulated seconds per wall-clock second. Campinho 20 is a container halfway
// through the first scenario, Downtown 40 the last of the last one.
//
// callgrind does not follow the copies; for the whole check, time `kickchain check-levels -j4`
// (see README).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Container {
    const char* scene;
    int number; // 1 to 40
};
const Container kContainers[] = {{"Campinho", 20}, {"Downtown", 40}};

// Runs the checker with `args`; its standard output, or empty when it did not exit with 0.
std::string runChecker(std::vector<std::string> args) {
    args.insert(args.begin(), KC_CHECKER);
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; spawned == 0 && (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
        out.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return {};
    }
    return out;
}

void BM_CheckContainer(benchmark::State& state) {
    const Container& c = kContainers[state.range(0)];
    const std::vector<std::string> args{
        "--assets",     KC_SOURCE_DIR "/assets",  "--scene", c.scene,
        "--containers", std::to_string(c.number), "-j1"};
    double simulated = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::string out = runChecker(args);
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The summary line: "..., 647.3 simulated s (...)".
        std::smatch m;
        if (!std::regex_search(out, m, std::regex("([0-9.]+) simulated s"))) {
            state.SkipWithError("the check failed or the container is not beatable");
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
