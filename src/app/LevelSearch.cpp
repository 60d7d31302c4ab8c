#include "app/LevelSearch.h"

#include "persistence/SaveController.h"
#include "platform/core/Engine.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/PressTracker.h"
#include "platform/ui/Widget.h"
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
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Enough for a window of 8 s at 120 frames per second.
constexpr int kMaxWindow = 960;
// Goals searched per container at most (the first sequence takes five); past it a goal counts
// as not passed, so that a wall deep in a container does not make the search explode.
constexpr int kScanBudget = 16;
// Holds stop at 4 s (the slider's top); a level not reached by then cannot be kicked.
constexpr int kMaxHoldSteps = 4 * 240;
// The screen the player's finger touches, in pixels, and the finger itself.
constexpr engine::Vec2 kScreen{1280.0f, 720.0f};
constexpr std::int64_t kFinger = 1;
// How long the checker waits at the start for a press to reach the touch area at all.
constexpr int kMaxReachFrames = 600;

// The live run of this process. A child made by fork() carries its own copy of the whole game,
// with the same addresses, so these pointers stay good in it.
struct Run {
    engine::Engine* eng = nullptr;
    IDGoalController* chain = nullptr;
    StatusGameplayController* status = nullptr;
    ToqueGameplay* touch = nullptr;
    PowerUpController* powerUps = nullptr;
    // The player's finger: its presses go to whatever widget lies under it, as a real touch's.
    std::unique_ptr<engine::PressTracker> finger;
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

    // Max power, when the search holds one: running now, or still to be switched on by its
    // button (a tap a frame before the press), or spent.
    bool maxPowerRunning() const { return powerUps && powerUps->maxPower; }
    bool maxPowerUnused() const {
        return options.maxPower && powerUps && !powerUps->maxPower && powerUps->botaoMax &&
               powerUps->botaoMax->activeInHierarchy();
    }
    bool canTry(int level) const {
        return level < kSearchLevels || maxPowerRunning() || maxPowerUnused();
    }
    // Frames from the first touch (the max power button's tap, when it takes one) to the release.
    int holdFrames(int level) const {
        int frames = hold[static_cast<std::size_t>(level - 1)];
        return level == kSearchLevels && !maxPowerRunning() ? frames + 1 : frames;
    }

    // Where the player's finger goes down: the middle of a widget on the screen.
    static engine::Vec2 middleOf(const engine::GameObject& o) {
        const auto* w = o.getComponent<engine::Widget>();
        const engine::Rect r = w ? w->screenRect(kScreen) : engine::Rect{};
        return {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
    }
    void press() { finger->pressed(kFinger, middleOf(touch->gameObject()), kScreen); }
    void release() { finger->released(kFinger); }
    // A press at the touch area's middle reaches it now, whatever lies on top.
    bool touchReachable() const {
        return engine::widgetAt(*eng, middleOf(touch->gameObject()), kScreen) ==
               &touch->gameObject();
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

// The player's finger goes down for a kick of `level`, now, through the same path a real one
// takes: when level 4 needs max power that is not running yet, a tap on its button first (a
// frame before), then the press on the middle of the touch area, which reaches whatever widget
// lies there. False when max power could not be switched on or the press landed elsewhere.
bool pressFor(Run& run, int level) {
    if (level == kSearchLevels && !run.maxPowerRunning()) {
        if (!run.maxPowerUnused()) {
            return false;
        }
        run.finger->pressed(kFinger, Run::middleOf(*run.powerUps->botaoMax), kScreen);
        run.finger->released(kFinger);
        run.step();
        if (!run.maxPowerRunning()) {
            return false;
        }
    }
    run.press();
    run.step();
    if (!run.touch->tocou) {
        run.release();
        return false;
    }
    return true;
}

// The level a kick would have if the held finger were lifted now (the touch area charges the
// slider in its own per-frame step; max power may run out meanwhile).
int heldLevel(const Run& run) {
    return PowerController::levelOf(run.touch->sliderPower->getValue(), run.maxPowerRunning());
}

// The frames from press to release that a kick of `level` takes at the least, pressed now.
// 0 when the hold cannot reach it.
int shortestHold(Run& run, int level) {
    const long pressed = run.frame;
    if (!pressFor(run, level)) {
        return 0;
    }
    while (heldLevel(run) < level && run.frame - pressed < kMaxHoldSteps) {
        run.step();
    }
    return heldLevel(run) >= level ? static_cast<int>(run.frame - pressed) : 0;
}

// The ball's flight after a release queued in the last frame: the frame at which it reaches its
// next goal without a game over, or -1.
long fly(Run& run) {
    int reached = run.chain->IdGlobal;
    int flight = static_cast<int>(
        std::lround(run.options.flightSeconds / run.eng->config().headlessFrameSeconds));
    for (int i = 0; i < flight; ++i) {
        run.step();
        // Arrival first: the last container's checkpoint stops the run in victory in the same
        // frame.
        if (run.chain->IdGlobal > reached) {
            return run.frame;
        }
        if (!run.status->canPlay) {
            return -1;
        }
    }
    return -1;
}

// Which releases of the window reach the next goal, per level and frame of the window.
struct Scan {
    std::array<long, kSearchLevels> start{};     // the window's first release frame
    std::array<int, kSearchLevels> holdFrames{}; // the shortest hold, with a max power tap
    std::array<bool, kSearchLevels> levelTried{};
    std::array<bool, kSearchLevels> spendsMaxPower{};
    std::array<std::array<bool, kMaxWindow>, kSearchLevels> hit{};
    std::array<std::array<bool, kMaxWindow>, kSearchLevels> tried{};
    // How long the finger was held before a tried release, in frames.
    std::array<std::array<std::int16_t, kMaxWindow>, kSearchLevels> held{};
    bool failed = false; // a trial could not be run
};

// What one held press brought: the releases it made (as offsets in its level's window), how
// long each was held, and the first wanted release it could not make (-1: none was left).
struct HoldLine {
    std::array<bool, kMaxWindow> hit{};
    std::array<bool, kMaxWindow> tried{};
    std::array<std::int16_t, kMaxWindow> held{};
    int next = -1;
    bool failed = false;
};

// One press, at the latest moment that makes a kick of `level` at the window's offset `first`,
// held on through the following wanted releases for as long as lifting it would still kick at
// that level; each release is tried in a copy. A hold changes nothing in the world, so any
// moment the finger is lifted is a kick the player could make with this one press.
void holdLine(Run& run, int level, int first, const Scan& wanted, HoldLine& line) {
    auto l = static_cast<std::size_t>(level - 1);
    const int window = run.windowFrames();
    const long pressed = run.frame;
    // Max power spent: no later press makes level 4 either.
    if (level == kSearchLevels && !run.maxPowerRunning() && !run.maxPowerUnused()) {
        return;
    }
    line.next = first + 1;
    if (!pressFor(run, level)) {
        return;
    }
    for (int o = first; o < window; ++o) {
        if (!wanted.tried[l][static_cast<std::size_t>(o)]) {
            continue;
        }
        while (run.frame < wanted.start[l] + o) {
            run.step();
            if (!run.status->canPlay) {
                line.next = -1;
                return;
            }
        }
        const int now = heldLevel(run);
        // Held past the level: a later press makes the rest.
        if (now > level) {
            line.next = o;
            return;
        }
        auto at = static_cast<std::size_t>(o);
        line.tried[at] = true;
        line.held[at] = static_cast<std::int16_t>(run.frame - pressed);
        bool arrived = false;
        if (now == level && !inCopy(arrived, [&](bool& r) {
                run.release();
                r = fly(run) >= 0;
            })) {
            line.failed = true;
            return;
        }
        line.hit[at] = arrived;
        line.next = -1;
        if (now < level) {
            // Max power ran out during the hold.
            line.next = o + 1;
            return;
        }
    }
}

// Runs the frames of the windows and, where a wanted release's press begins, its held press in a
// copy of the run, and records the releases in `scan`; run in a copy itself, so that the run it
// was given stays where it was.
void tryReleases(Run& run, const Scan& wanted, Scan& scan) {
    scan = wanted;
    int window = run.windowFrames();
    long end = 0;
    // Per level, the offset of the next wanted release no press has been held for yet.
    std::array<int, kSearchLevels> next{};
    for (int level = 1; level <= run.levels(); ++level) {
        auto l = static_cast<std::size_t>(level - 1);
        end = std::max(end, scan.start[l] + window);
        const auto& want = wanted.tried[l];
        auto it = std::find(want.begin(), want.begin() + window, true);
        next[l] = scan.levelTried[l] && it != want.begin() + window
                      ? static_cast<int>(it - want.begin())
                      : -1;
    }
    while (run.frame < end) {
        // The resting ball was hit while waiting: no later release can be made.
        if (!run.status->canPlay) {
            return;
        }
        for (int level = 1; level <= run.levels(); ++level) {
            auto l = static_cast<std::size_t>(level - 1);
            if (next[l] < 0 || scan.start[l] + next[l] - scan.holdFrames[l] != run.frame) {
                continue;
            }
            HoldLine line;
            if (!inCopy(line, [&](HoldLine& r) { holdLine(run, level, next[l], wanted, r); }) ||
                line.failed) {
                scan.failed = true;
                return;
            }
            for (int o = next[l]; o < window; ++o) {
                auto at = static_cast<std::size_t>(o);
                if (line.tried[at]) {
                    scan.hit[l][at] = line.hit[at];
                    scan.held[l][at] = line.held[at];
                }
            }
            // The next line starts where the latest press for that release lies: later than now.
            next[l] = line.next;
        }
        run.step();
    }
}

// Every frame of each level's window: first every `frameStep`-th release and the last; then,
// wherever two neighbouring samples differ, every release between them; where they agree, the
// releases between count as they do. The ball was released at `lastRelease` (0 before the first
// goal) and rests from `arrival` on; the run stands at `lastRelease`, and the next press may
// begin a frame later.
bool scanWindows(Run& run, long lastRelease, long arrival, Scan& scan) {
    int window = run.windowFrames();
    int step = run.options.frameStep;
    Scan coarse;
    for (int level = 1; level <= run.levels(); ++level) {
        auto l = static_cast<std::size_t>(level - 1);
        coarse.holdFrames[l] = run.holdFrames(level);
        coarse.levelTried[l] = run.canTry(level);
        coarse.spendsMaxPower[l] = level == kSearchLevels && !run.maxPowerRunning();
        coarse.start[l] = std::max(arrival, lastRelease + 1 + coarse.holdFrames[l]);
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
    int width;   // the run of successful releases it stands in the middle of
    bool spends; // it switches the held max power on
};

// The middle of every run of successful releases: those that keep the max power first, each
// group widest first, then the lower level.
std::vector<Candidate> candidates(const Run& run, const Scan& scan) {
    std::vector<Candidate> out;
    int window = run.windowFrames();
    for (int level = 1; level <= run.levels(); ++level) {
        auto l = static_cast<std::size_t>(level - 1);
        const auto& hits = scan.hit[l];
        for (int i = 0; i < window;) {
            if (!hits[static_cast<std::size_t>(i)]) {
                ++i;
                continue;
            }
            int j = i;
            while (j < window && hits[static_cast<std::size_t>(j)]) {
                ++j;
            }
            out.push_back({level, (i + j - 1) / 2, j - i, scan.spendsMaxPower[l]});
            i = j;
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) {
        if (a.spends != b.spends) {
            return !a.spends;
        }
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

// The ball is on its way to goal `goal` (0..4) of the container, released at `lastRelease` (0
// before the first goal, when it rests from the start), and rests there from `arrival` on; the
// run stands at `lastRelease`. Searches the rest of the container.
Found explore(Run& run, int goal, long lastRelease, long arrival) {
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
    if (!scanWindows(run, lastRelease, arrival, scan)) {
        found.failed = true;
        return found;
    }
    int window = run.windowFrames();
    for (int level = 1; level <= run.levels(); ++level) {
        auto l = static_cast<std::size_t>(level - 1);
        if (!scan.levelTried[l]) {
            continue;
        }
        const auto& hits = scan.hit[l];
        auto count = std::count(hits.begin(), hits.begin() + window, true);
        found.windows[static_cast<std::size_t>(goal)][l] =
            static_cast<float>(count) / static_cast<float>(window);
    }
    auto row = found.windows[static_cast<std::size_t>(goal)];
    std::vector<Candidate> next = candidates(run, scan);
    int tries = 0;
    for (const Candidate& c : next) {
        if (tries++ >= run.options.tries) {
            break;
        }
        auto l = static_cast<std::size_t>(c.level - 1);
        long release = scan.start[l] + c.frame;
        // The press of the hold that made it, or the shortest hold for a release the search
        // inferred from its neighbours.
        const int held = scan.held[l][static_cast<std::size_t>(c.frame)];
        long pressAt = release - (held > 0 ? held : scan.holdFrames[l]);
        Found deeper;
        bool ran = inCopy(deeper, [&](Found& r) {
            r.reached = goal;
            while (run.frame < pressAt && run.status->canPlay) {
                run.step();
            }
            if (!run.status->canPlay || !pressFor(run, c.level)) {
                return;
            }
            while (run.frame < release && run.status->canPlay) {
                run.step();
            }
            if (!run.status->canPlay || heldLevel(run) != c.level) {
                return;
            }
            run.release();
            if (goal + 1 == kSearchGoals) {
                // The flight of the last kick, played out.
                if (fly(run) >= 0) {
                    r.beatable = true;
                    r.reached = kSearchGoals;
                    for (auto& w : r.windows) {
                        w.fill(-1.0f);
                    }
                }
                return;
            }
            // Where the ball comes to rest, played out in a copy: the next press may begin
            // during the flight.
            long arrives = -1;
            if (!inCopy(arrives, [&](long& a) { a = fly(run); }) || arrives < 0) {
                return;
            }
            r = explore(run, goal + 1, release, arrives);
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

// The frames from press to release that take the slider to each level, measured with the
// player's finger on the touch area in a copy of the run, once a press reaches it; max power is
// switched on for the fourth level only. False when no press reaches the touch area.
bool measureHolds(Run& run) {
    std::array<int, kSearchLevels> holds{};
    bool ok = inCopy(holds, [&](std::array<int, kSearchLevels>& out) {
        out.fill(0);
        for (int i = 0; i < kMaxReachFrames && !run.touchReachable(); ++i) {
            run.step();
        }
        if (!run.touchReachable()) {
            return;
        }
        for (int level = 1; level <= kSearchLevels; ++level) {
            inCopy(out[static_cast<std::size_t>(level - 1)], [&](int& frames) {
                if (level == kSearchLevels && run.powerUps) {
                    run.powerUps->maxPower = true;
                }
                frames = shortestHold(run, level);
            });
        }
    });
    run.hold = holds;
    return ok && holds[0] > 0;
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
    // The run starts at the checkpoint, as when the player picks it in the menu, holding the
    // max power the search may spend (a bought one: its button shows when the run starts).
    game.settings().setInt(save->nomeCenario, container);
    game.settings().setInt("MaxPowerUp", options.maxPower ? 1 : 0);
    run.finger = std::make_unique<engine::PressTracker>(eng);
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
    // The first press may come once the first frame is shown.
    run.step();
    Found found;
    bool held = measureHolds(run);
    bool ok = held;
    if (ok) {
        found = explore(run, 0, 0, run.frame);
        ok = !found.failed;
    }
    out.beatable = found.beatable;
    out.goalsReached = found.reached;
    out.windows = found.windows;
    out.simulatedFrames = counters->frames.load();
    munmap(memory, sizeof(Counters));
    if (!held) {
        error = scene + " container " + std::to_string(container + 1) +
                ": no press on the middle of the touch area reaches it";
    } else if (!ok) {
        error = scene + " container " + std::to_string(container + 1) +
                ": a trial could not be run in a copy of the game";
    }
    return ok;
}
