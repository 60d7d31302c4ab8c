#include "app/LevelSearch.h"

#include "persistence/SaveController.h"
#include "platform/core/Engine.h"
#include "platform/storage/SettingsStore.h"
#include "powerups/PowerUpController.h"
#include "run/IDGoalController.h"
#include "run/MovimentPlayer.h"
#include "run/PowerController.h"
#include "run/StatusGameplayController.h"
#include "run/ToqueGameplay.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Enough for a window of 8 s at 120 frames per second.
constexpr int kMaxWindow = 960;
// Goals searched per container at most (the first sequence takes five); past it a goal counts
// as not passed, so that a wall deep in a container does not make the search explode.
constexpr int kScanBudget = 16;
// Holds stop at 4 s (the slider's top); a level not reached by then cannot be kicked.
constexpr int kMaxHoldSteps = 4 * 240;

// The live run of this process. A child made by fork() carries its own copy of the whole game,
// with the same addresses, so these pointers stay good in it.
struct Run {
    engine::Engine* eng = nullptr;
    IDGoalController* chain = nullptr;
    StatusGameplayController* status = nullptr;
    ToqueGameplay* touch = nullptr;
    PowerUpController* powerUps = nullptr;
    long frame = 0;                           // frames run since the scene started
    std::atomic<long long>* shared = nullptr; // frames run by every process of the search
    std::atomic<int>* budget = nullptr;       // goals the search may still scan
    std::array<int, kSearchLevels> hold{};    // frames from press to release for each level
    LevelSearchOptions options;

    void step() {
        eng->runFrame();
        ++frame;
        shared->fetch_add(1, std::memory_order_relaxed);
    }
    int levels() const { return options.maxPower ? kSearchLevels : kSearchLevels - 1; }
    int windowFrames() const {
        return std::clamp(static_cast<int>(std::lround(options.windowSeconds /
                                                       eng->config().headlessFrameSeconds)),
                          1, kMaxWindow);
    }
    // The first frame at which a kick of `level` may be released: the ball rests, and a hold
    // begun after the previous release has reached the level.
    long windowStart(int level, long lastRelease) const {
        return std::max(frame, lastRelease + hold[static_cast<std::size_t>(level - 1)]);
    }
};

bool writeAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n <= 0) {
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool readAll(int fd, void* data, std::size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        ssize_t n = read(fd, p, size);
        if (n <= 0) {
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Runs `body` in a copy of this process and hands its result back; false when the copy could
// not be made or did not finish.
template <class T, class F> bool inCopy(T& result, F body) {
    int fds[2];
    if (pipe(fds) != 0) {
        return false;
    }
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        T r{};
        body(r);
        bool sent = writeAll(fds[1], &r, sizeof r);
        // No destructors: the copy's game must not flush or tear down what the original owns.
        _exit(sent ? 0 : 1);
    }
    close(fds[1]);
    bool ok = readAll(fds[0], &result, sizeof result);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One kick of `level`, released in the next frame: the hold is played through the touch area's
// own per-frame step, repeated until the slider reaches the level (a hold changes nothing in the
// world), and the release goes through the input queue like a lifted finger. True when the ball
// reaches its next goal without a game over.
bool kick(Run& run, int level) {
    if (level == kSearchLevels && run.powerUps) {
        run.powerUps->maxPower = true;
    }
    run.touch->pointerDown();
    bool maxPower = run.powerUps && run.powerUps->maxPower;
    for (int i = 0; i < kMaxHoldSteps && run.touch->sliderPower &&
                    PowerController::levelOf(run.touch->sliderPower->getValue(), maxPower) < level;
         ++i) {
        run.touch->update();
    }
    run.eng->input().queuePointer(engine::PointerPhase::Up, &run.touch->gameObject());
    int reached = run.chain->IdGlobal;
    int flight = static_cast<int>(
        std::lround(run.options.flightSeconds / run.eng->config().headlessFrameSeconds));
    for (int i = 0; i < flight; ++i) {
        run.step();
        // Arrival first: the last container's checkpoint stops the run in victory in the same
        // frame.
        if (run.chain->IdGlobal > reached) {
            return true;
        }
        if (!run.status->canPlay) {
            return false;
        }
    }
    return false;
}

// Which releases of the window reach the next goal, per level and frame of the window.
struct Scan {
    std::array<long, kSearchLevels> start{};
    std::array<std::array<bool, kMaxWindow>, kSearchLevels> hit{};
    std::array<std::array<bool, kMaxWindow>, kSearchLevels> tried{};
    bool failed = false; // a trial could not be run
};

// Waits through the windows, trying the releases marked in `wanted` (each in a copy of the
// run) and recording them in `scan`; run in a copy itself, so that the run it was given stays
// at the ball's arrival.
void tryReleases(Run& run, const Scan& wanted, Scan& scan) {
    scan = wanted;
    int window = run.windowFrames();
    long end = 0;
    for (int level = 1; level <= run.levels(); ++level) {
        end = std::max(end, scan.start[static_cast<std::size_t>(level - 1)] + window);
    }
    while (run.frame < end) {
        // The resting ball was hit while waiting: no later release can be made.
        if (!run.status->canPlay) {
            return;
        }
        for (int level = 1; level <= run.levels(); ++level) {
            auto l = static_cast<std::size_t>(level - 1);
            long offset = run.frame - scan.start[l];
            if (offset < 0 || offset >= window ||
                !wanted.tried[l][static_cast<std::size_t>(offset)]) {
                continue;
            }
            bool arrived = false;
            if (!inCopy(arrived, [&](bool& r) { r = kick(run, level); })) {
                scan.failed = true;
                return;
            }
            scan.hit[l][static_cast<std::size_t>(offset)] = arrived;
        }
        run.step();
    }
}

// Every frame of each level's window: first every `frameStep`-th release and the last; then,
// wherever two neighbouring samples differ, every release between them; where they agree, the
// releases between count as they do.
bool scanWindows(Run& run, long lastRelease, Scan& scan) {
    int window = run.windowFrames();
    int step = run.options.frameStep;
    Scan coarse;
    for (int level = 1; level <= run.levels(); ++level) {
        auto l = static_cast<std::size_t>(level - 1);
        coarse.start[l] = run.windowStart(level, lastRelease);
        for (int f = 0; f < window; f += step) {
            coarse.tried[l][static_cast<std::size_t>(f)] = true;
        }
        coarse.tried[l][static_cast<std::size_t>(window - 1)] = true;
    }
    Scan first;
    if (!inCopy(first, [&](Scan& r) { tryReleases(run, coarse, r); }) || first.failed) {
        return false;
    }
    Scan fine = first;
    bool more = false;
    for (int level = 1; level <= run.levels(); ++level) {
        auto l = static_cast<std::size_t>(level - 1);
        fine.tried[l].fill(false);
        for (int f = 0; f < window;) {
            int next = std::min(f + step, window - 1);
            if (next == f) {
                break;
            }
            bool a = first.hit[l][static_cast<std::size_t>(f)];
            bool b = first.hit[l][static_cast<std::size_t>(next)];
            for (int g = f + 1; g < next; ++g) {
                fine.tried[l][static_cast<std::size_t>(g)] = a != b;
                fine.hit[l][static_cast<std::size_t>(g)] = a && b;
                more = more || a != b;
            }
            f = next;
        }
    }
    if (!more) {
        scan = fine;
        return true;
    }
    Scan second;
    if (!inCopy(second, [&](Scan& r) { tryReleases(run, fine, r); }) || second.failed) {
        return false;
    }
    scan = second;
    return true;
}

struct Candidate {
    int level;
    int frame;
    int width; // the run of successful releases it stands in the middle of
};

// The middle of every run of successful releases, widest first, then the lower level.
std::vector<Candidate> candidates(const Run& run, const Scan& scan) {
    std::vector<Candidate> out;
    int window = run.windowFrames();
    for (int level = 1; level <= run.levels(); ++level) {
        const auto& hits = scan.hit[static_cast<std::size_t>(level - 1)];
        for (int i = 0; i < window;) {
            if (!hits[static_cast<std::size_t>(i)]) {
                ++i;
                continue;
            }
            int j = i;
            while (j < window && hits[static_cast<std::size_t>(j)]) {
                ++j;
            }
            out.push_back({level, (i + j - 1) / 2, j - i});
            i = j;
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) {
        return a.width != b.width ? a.width > b.width : a.level < b.level;
    });
    return out;
}

struct Found {
    bool beatable = false;
    bool failed = false;
    int reached = 0;
    std::array<std::array<float, kSearchLevels>, kSearchGoals> windows{};
};

// The ball rests before goal `goal` (0..4) of the container; searches the rest of the container.
Found explore(Run& run, int goal, long lastRelease) {
    Found found;
    for (auto& w : found.windows) {
        w.fill(-1.0f);
    }
    found.reached = goal;
    // Past the search's budget the goal counts as not passed.
    if (run.budget->fetch_sub(1) <= 0) {
        return found;
    }
    Scan scan;
    if (!scanWindows(run, lastRelease, scan)) {
        found.failed = true;
        return found;
    }
    int window = run.windowFrames();
    for (int level = 1; level <= run.levels(); ++level) {
        const auto& hits = scan.hit[static_cast<std::size_t>(level - 1)];
        auto count = std::count(hits.begin(), hits.begin() + window, true);
        found.windows[static_cast<std::size_t>(goal)][static_cast<std::size_t>(level - 1)] =
            static_cast<float>(count) / static_cast<float>(window);
    }
    auto row = found.windows[static_cast<std::size_t>(goal)];
    std::vector<Candidate> next = candidates(run, scan);
    int tries = 0;
    for (const Candidate& c : next) {
        if (tries++ >= run.options.tries) {
            break;
        }
        long release = scan.start[static_cast<std::size_t>(c.level - 1)] + c.frame;
        Found deeper;
        bool ran = inCopy(deeper, [&](Found& r) {
            while (run.frame < release && run.status->canPlay) {
                run.step();
            }
            if (!run.status->canPlay || !kick(run, c.level)) {
                r.reached = goal;
                return;
            }
            if (goal + 1 == kSearchGoals) {
                r.beatable = true;
                r.reached = kSearchGoals;
                for (auto& w : r.windows) {
                    w.fill(-1.0f);
                }
                return;
            }
            r = explore(run, goal + 1, release);
        });
        if (!ran || deeper.failed) {
            found.failed = true;
            return found;
        }
        if (deeper.beatable || deeper.reached > found.reached) {
            found = deeper;
            found.windows[static_cast<std::size_t>(goal)] = row;
        }
        if (found.beatable) {
            break;
        }
    }
    return found;
}

// The frames from press to release that take the slider to each level, measured on the touch
// area itself in a copy of the run.
bool measureHolds(Run& run) {
    std::array<int, kSearchLevels> holds{};
    bool ok = inCopy(holds, [&](std::array<int, kSearchLevels>& out) {
        if (run.powerUps) {
            run.powerUps->maxPower = true;
        }
        run.touch->pointerDown();
        int steps = 0;
        for (int level = 1; level <= kSearchLevels; ++level) {
            while (steps < kMaxHoldSteps &&
                   PowerController::levelOf(run.touch->sliderPower->getValue(), true) < level) {
                run.touch->update();
                ++steps;
            }
            // A press and its release are at least a frame apart.
            out[static_cast<std::size_t>(level - 1)] = std::max(1, steps);
        }
    });
    run.hold = holds;
    return ok;
}

} // namespace

namespace {
// A goal's ease: the mean share over the levels tried, as if the player picked any of them.
float ease(const std::array<float, kSearchLevels>& goal) {
    float sum = 0.0f;
    int levels = 0;
    for (float share : goal) {
        if (share >= 0.0f) {
            sum += share;
            ++levels;
        }
    }
    return levels ? sum / static_cast<float>(levels) : 0.0f;
}
} // namespace

float ContainerCheck::difficulty() const {
    if (!beatable) {
        return 100.0f;
    }
    double logSum = 0.0;
    for (const auto& goal : windows) {
        float e = ease(goal);
        if (e <= 0.0f) {
            return 100.0f;
        }
        logSum += std::log(static_cast<double>(e));
    }
    return static_cast<float>(100.0 * (1.0 - std::exp(logSum / kSearchGoals)));
}

int ContainerCheck::hardestGoal() const {
    int hardest = 0;
    float narrowest = 2.0f;
    for (int g = 0; g < kSearchGoals; ++g) {
        float e = ease(windows[static_cast<std::size_t>(g)]);
        if (e < narrowest) {
            narrowest = e;
            hardest = g;
        }
    }
    return hardest;
}

bool checkContainer(Game& game, const std::string& scene, int container,
                    const LevelSearchOptions& options, ContainerCheck& out, std::string& error) {
    engine::Engine& eng = game.engine();
    if (!eng.loadSceneNow(scene, &error)) {
        return false;
    }
    Run run;
    run.eng = &eng;
    run.options = options;
    run.options.frameStep = std::max(1, options.frameStep);
    engine::GameObject* controller = eng.findWithTag(kControllerTag);
    auto* save = controller ? controller->getComponent<SaveController>() : nullptr;
    run.chain = controller ? controller->getComponent<IDGoalController>() : nullptr;
    run.status = controller ? controller->getComponent<StatusGameplayController>() : nullptr;
    run.powerUps = controller ? controller->getComponent<PowerUpController>() : nullptr;
    run.touch = eng.findComponent<ToqueGameplay>();
    if (!save || !run.chain || !run.status || !run.touch || !run.touch->sliderPower) {
        error = scene + ": no run to check (a run controller with SaveController, IDGoalController "
                        "and StatusGameplayController, and a touch area with its power slider)";
        return false;
    }
    // The run starts at the checkpoint, as when the player picks it in the menu.
    game.settings().setInt(save->nomeCenario, container);
    // Counters every copy of the run adds to or draws from.
    struct Counters {
        std::atomic<long long> frames{0};
        std::atomic<int> budget{kScanBudget};
    };
    void* memory =
        mmap(nullptr, sizeof(Counters), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        error = "no memory shared with the trials";
        return false;
    }
    auto* counters = new (memory) Counters();
    run.shared = &counters->frames;
    run.budget = &counters->budget;
    run.step();
    Found found;
    bool ok = measureHolds(run);
    if (ok) {
        found = explore(run, 0, run.frame);
        ok = !found.failed;
    }
    out.beatable = found.beatable;
    out.goalsReached = found.reached;
    out.windows = found.windows;
    out.simulatedFrames = counters->frames.load();
    munmap(memory, sizeof(Counters));
    if (!ok) {
        error = scene + " container " + std::to_string(container + 1) +
                ": a trial could not be run in a copy of the game";
    }
    return ok;
}
