/*
 * Checks whether checkpoint containers can be beaten, spreading the work over forked processes.
 * The command first tries to hand over to a dedicated checker program beside its own executable,
 * and otherwise does the work itself. The options become a list of jobs, one per scene and
 * container; a single Game is created before any fork, and each worker searches one container on
 * its own copy of it. Results come back through pipes as raw bytes and are stored by job index, so
 * the table and the CSV keep the job order whatever order the workers finish in.
 */
#include "app/CheckLevels.h"

#include "app/GameSetup.h"
#include "app/LevelSearch.h"
#include "platform/core/Log.h"
#include "run/Scenario.h"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

constexpr int kExitUnbeatable = 1;
// Also compared with the running executable's own name, which keeps the checker from starting
// itself again and again.
constexpr const char* kCheckerProgram = "kickchain-check-levels";
constexpr int kExitError = 2;

struct Job {
    std::string scene;
    int container; // 0 to 39
};

// What a worker sends back: plain bytes through a pipe.
struct WorkerResult {
    // Stays false until a check succeeds, so a job whose worker died or was never started counts
    // as not checked.
    bool ok = false;
    ContainerCheck check;
    double wallSeconds = 0.0;
    // A fixed array, not a std::string: the struct crosses between processes byte for byte, and a
    // pointer into the worker's heap would mean nothing in the parent. The same holds for any
    // field added here or in ContainerCheck.
    char error[400] = {};
};

struct Options {
    std::vector<std::string> scenes;
    std::vector<int> containers; // 0-based
    int every = 1;
    int jobs = 0;
    uint32_t seed = 1;
    std::string csv;
    std::filesystem::path assets;
    std::vector<std::filesystem::path> moreAssets; // searched after it (the tests' data)
    LevelSearchOptions search;
};

// "1-40", "5", "1,11,21", "1-10,20": container numbers as the files are named.
std::vector<int> parseContainers(const std::string& text) {
    std::vector<int> out;
    std::stringstream ss(text);
    std::string part;
    while (std::getline(ss, part, ',')) {
        auto dash = part.find('-');
        // Without a dash, find gives npos and substr takes the whole part, so "5" is the range 5
        // to 5. Text that is not a number makes stoi throw, which parse() reports as a usage
        // error.
        int first = std::stoi(part.substr(0, dash));
        int last = dash == std::string::npos ? first : std::stoi(part.substr(dash + 1));
        if (first < 1 || last > kContainersPerScenario || first > last) {
            throw std::invalid_argument("containers are numbered 1 to " +
                                        std::to_string(kContainersPerScenario));
        }
        for (int c = first; c <= last; ++c) {
            // Stored from 0: "1-3,20" gives 0, 1, 2, 19. The reports add the 1 back.
            out.push_back(c - 1);
        }
    }
    return out;
}

enum class Parsed { Run, Help, Error };

// Fills in the defaults, reads the arguments from left to right, then checks the ranges. Bad
// values are thrown as exceptions and turned into one message plus the usage text; --help returns
// at once, without looking at the arguments after it.
Parsed parse(const std::vector<std::string>& args, Options& o, std::ostream& err) {
    o.assets = defaultAssetsDir();
    bool assetsGiven = false;
    for (int c = 0; c < kContainersPerScenario; ++c) {
        o.containers.push_back(c);
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option and moves i onto it, so the loop does not read the
        // value as an option of its own.
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) {
                throw std::invalid_argument(a + " needs a value");
            }
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            return Parsed::Help;
        }
        try {
            if (a == "-j" || a == "--jobs") {
                o.jobs = std::stoi(value());
            } else if (a.rfind("-j", 0) == 0 && a.size() > 2) {
                o.jobs = std::stoi(a.substr(2));
            } else if (a == "--scene") {
                o.scenes.push_back(value());
            } else if (a == "--containers") {
                // Replaces the whole list, including the default of every container, so when the
                // option is repeated the last one counts.
                o.containers = parseContainers(value());
            } else if (a == "--every") {
                o.every = std::stoi(value());
            } else if (a == "--window") {
                o.search.windowSeconds = std::stof(value());
            } else if (a == "--step") {
                o.search.frameStep = std::stoi(value());
            } else if (a == "--tries") {
                o.search.tries = std::stoi(value());
            } else if (a == "--max-power") {
                o.search.maxPower = true;
            } else if (a == "--seed") {
                o.seed = static_cast<uint32_t>(std::stoul(value()));
            } else if (a == "--csv") {
                o.csv = value();
            } else if (a == "--assets") {
                // The first replaces the default folder; each further one is searched after it.
                (assetsGiven ? o.moreAssets.emplace_back() : o.assets) = value();
                assetsGiven = true;
            } else {
                throw std::invalid_argument("unknown option " + a);
            }
        } catch (const std::exception& e) {
            err << "kickchain check-levels: " << e.what() << "\n" << checkLevelsUsage();
            return Parsed::Error;
        }
    }
    // Written as !(x > 0) so that a NaN, which stof accepts as "nan", is refused too: every
    // comparison with it is false.
    if (o.jobs < 0 || o.every < 1 || o.search.frameStep < 1 || o.search.tries < 1 ||
        !(o.search.windowSeconds > 0.0f) || o.search.windowSeconds > 8.0f) {
        err << "kickchain check-levels: -j takes 0 (every core) or more, --every, --step and "
               "--tries 1 or more, --window 0 to 8 seconds\n"
            << checkLevelsUsage();
        return Parsed::Error;
    }
    if (o.scenes.empty()) {
        for (const Scenario& s : kScenarios) {
            o.scenes.push_back(s.sceneName);
        }
    }
    if (o.jobs == 0) {
        // hardware_concurrency may return 0 when the count is not known; at least one worker is
        // needed for any job to run.
        o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    }
    return Parsed::Run;
}

// Gives three characters for a share from 0 to 1, so the columns line up: 0.256 becomes " 26" and
// 1 becomes "100". A negative share means there is no value and prints as a dash.
std::string percent(float share) {
    if (share < 0.0f) {
        return "  -";
    }
    std::ostringstream s;
    s << std::setw(3) << static_cast<int>(std::lround(share * 100.0f));
    return s.str();
}

void printTable(std::ostream& out, const std::vector<Job>& jobs,
                const std::vector<WorkerResult>& results, int levels) {
    int name = 10;
    for (const Job& j : jobs) {
        name = std::max(name, static_cast<int>(j.scene.size()) + 1);
    }
    out << std::left << std::setw(name) << "scenario" << std::right << std::setw(5) << "cont"
        << "  beat   diff  hard";
    for (int g = 1; g <= kSearchGoals; ++g) {
        std::string head = "goal " + std::to_string(g);
        // Each level takes three characters and a separator before it. For three levels the
        // heading is 2 + 11 = 13 wide, the same as a row's leading space plus 3 * 4; change both
        // together.
        out << "  " << std::setw(4 * levels - 1) << head;
    }
    out << "\n";
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const ContainerCheck& c = results[i].check;
        out << std::left << std::setw(name) << jobs[i].scene << std::right << std::setw(5)
            << jobs[i].container + 1;
        if (!results[i].ok) {
            out << "  error: " << results[i].error << "\n";
            continue;
        }
        out << "  " << (c.beatable ? "yes " : "NO  ") << std::setw(6) << std::fixed
            << std::setprecision(1) << c.difficulty() << std::setw(6) << c.hardestGoal() + 1;
        for (const auto& goal : c.windows) {
            out << " ";
            for (int l = 0; l < levels; ++l) {
                out << (l ? "/" : " ") << percent(goal[static_cast<std::size_t>(l)]);
            }
        }
        out << "\n";
    }
    out << "Windows: the share of release frames, in per cent, whose kick at power level 1/2/3"
        << (levels > 3 ? "/4" : "") << " reaches the goal.\n";
}

bool writeCsv(const std::string& path, const std::vector<Job>& jobs,
              const std::vector<WorkerResult>& results, std::ostream& err) {
    std::ofstream f(path);
    f << "scenario,container,beatable,difficulty,hardest_goal,goals_reached";
    for (int g = 1; g <= kSearchGoals; ++g) {
        // The CSV has a column for every level, even when the table leaves out the last one, so
        // its shape does not depend on --max-power.
        for (int l = 1; l <= kSearchLevels; ++l) {
            f << ",g" << g << "_level" << l;
        }
    }
    f << "\n";
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const ContainerCheck& c = results[i].check;
        f << jobs[i].scene << "," << jobs[i].container + 1 << ",";
        if (!results[i].ok) {
            // The word and its three commas fill the four fields from beatable to goals_reached,
            // keeping the window columns in place.
            f << "error,,,";
        } else {
            f << (c.beatable ? 1 : 0) << "," << std::fixed << std::setprecision(2) << c.difficulty()
              << "," << c.hardestGoal() + 1 << "," << c.goalsReached;
        }
        for (const auto& goal : c.windows) {
            for (float share : goal) {
                // The comma is written even when there is no value, so an unknown share leaves an
                // empty cell and does not shift the later ones.
                f << ",";
                if (results[i].ok && share >= 0.0f) {
                    f << std::setprecision(4) << share;
                }
            }
        }
        f << "\n";
    }
    // A file that could not be opened is caught here as well, since the stream stays in its failed
    // state through all the writes.
    if (!f) {
        err << "kickchain check-levels: could not write " << path << "\n";
        return false;
    }
    return true;
}

WorkerResult runJob(Game& game, const Job& job, const LevelSearchOptions& search) {
    WorkerResult r;
    std::string error;
    auto start = std::chrono::steady_clock::now();
    r.ok = checkContainer(game, job.scene, job.container, search, r.check, error);
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Cuts a long message to 399 characters and always ends it with a null.
    std::snprintf(r.error, sizeof r.error, "%s", error.c_str());
    return r;
}

struct Worker {
    std::size_t job;
    int fd;
};

// Every job in its own process forked from `game`, at most `jobs` at a time.
std::vector<WorkerResult> runAll(Game& game, const std::vector<Job>& jobs, const Options& o,
                                 std::ostream& err) {
    std::vector<WorkerResult> results(jobs.size());
    std::map<pid_t, Worker> running;
    std::size_t next = 0;
    // Each round starts workers until o.jobs are running or no job is left, then waits for one to
    // end and collects its result, which frees a place for the next.
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < o.jobs) {
            int fds[2];
            if (pipe(fds) != 0) {
                // With workers still running, the pipe is tried again after one has ended and its
                // descriptor is closed. With none running, the outer loop stops too and the
                // remaining jobs stay not ok.
                break;
            }
            // Text still in the buffers would be copied into the child and could be written twice.
            std::fflush(nullptr);
            err.flush();
            pid_t pid = fork();
            if (pid == 0) {
                close(fds[0]);
                WorkerResult r = runJob(game, jobs[next], o.search);
                // The parent reads only after the worker has exited, so the whole struct must fit
                // in the pipe's buffer. A larger one would block here while the parent waits for
                // the exit.
                ssize_t n = write(fds[1], &r, sizeof r);
                // _exit skips destructors and exit handlers. A normal return would run the Scratch
                // cleanup in the child and delete the folder the parent and the other workers
                // still use.
                _exit(n == static_cast<ssize_t>(sizeof r) ? 0 : 1);
            }
            // The parent must drop its copy of the write end: while it is open, reading from a
            // worker that died early would wait for more data and not see the end of the file.
            close(fds[1]);
            if (pid < 0) {
                close(fds[0]);
                std::snprintf(results[next].error, sizeof results[next].error, "fork failed");
                ++next;
                continue;
            }
            running[pid] = {next++, fds[0]};
        }
        if (running.empty()) {
            break;
        }
        int status = 0;
        pid_t pid = waitpid(-1, &status, 0);
        auto it = running.find(pid);
        // Also taken when waitpid returns -1, as when a signal interrupts it; the loop then waits
        // again.
        if (it == running.end()) {
            continue;
        }
        WorkerResult& r = results[it->second.job];
        std::size_t got = 0;
        char* p = reinterpret_cast<char*>(&r);
        ssize_t n = 0;
        // One read may return only part of the bytes, so it repeats until the struct is full, the
        // pipe ends or an error comes.
        while (got < sizeof r && (n = read(it->second.fd, p + got, sizeof r - got)) > 0) {
            got += static_cast<std::size_t>(n);
        }
        close(it->second.fd);
        const Job& job = jobs[it->second.job];
        // The byte count decides whether a result is whole, not the exit status. A partial read
        // has already overwritten some of r, so it is reset before the message goes in.
        if (got != sizeof r) {
            r = WorkerResult();
            std::snprintf(r.error, sizeof r.error, "the worker stopped without a result");
        }
        err << job.scene << " " << job.container + 1 << ": "
            << (!r.ok              ? std::string("error: ") + r.error
                : r.check.beatable ? "beatable"
                                   : "NOT beatable")
            << ", difficulty " << std::fixed << std::setprecision(1) << r.check.difficulty() << " ("
            << r.wallSeconds << " s)\n";
        running.erase(it);
    }
    return results;
}

} // namespace

const char* checkLevelsUsage() {
    return "usage: kickchain check-levels [options]\n"
           "  plays checkpoint containers headless and proves each can be beaten: before each\n"
           "  goal it tries every kick a player can make (power levels 1 to 3, released at each\n"
           "  frame of a waiting window, each pressed, held and let go on the touch area as a\n"
           "  finger does) and follows those that reach the goal. Prints every container's\n"
           "  timing windows and difficulty; exits 1 when one cannot be beaten, 2 on a usage or\n"
           "  data error.\n"
           "  --scene NAME       a play scene to check (repeatable; default: the four areas)\n"
           "  --containers LIST  container numbers, such as 1-10,20 (default: 1-40)\n"
           "  --every N          only every Nth of them: 1, N+1, 2N+1, ...\n"
           "  -j N               worker processes (default 0: one per core)\n"
           "  --window SECONDS   how long a player may wait before each kick (default 4, at\n"
           "                     most 8)\n"
           "  --step FRAMES      releases first tried every FRAMES frames, then every frame\n"
           "                     between two that differ (default 4)\n"
           "  --tries N          successful kicks followed per goal (default 3)\n"
           "  --max-power        the player brings one max power: its button may be tapped\n"
           "                     once, before any kick, and it lasts as long as in the game\n"
           "                     (10 s of play in the areas), so level 4 is tried while it\n"
           "                     runs or can still be switched on\n"
           "  --seed N           the random seed (default 1)\n"
           "  --csv FILE         also writes the table as CSV\n"
           "  --assets DIR       the assets folder (given again: searched after it)\n";
}

// Looks for the checker in the folder of the running executable, found through /proc/self/exe, and
// replaces this process with it. If the path cannot be read, the checker is absent or not
// executable, or this already is the checker, the check runs in this process.
int checkLevelsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::filesystem::path checker = self.parent_path() / kCheckerProgram;
    if (!ec && self.filename() != kCheckerProgram && access(checker.c_str(), X_OK) == 0) {
        std::vector<std::string> words{checker.string()};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& w : words) {
            // These pointers lead into the strings in words, so words must not change or go away
            // before execv.
            argv.push_back(w.data());
        }
        argv.push_back(nullptr);
        // execv discards this process's memory, and with it any output still buffered.
        out.flush();
        err.flush();
        std::fflush(nullptr);
        // Returns only on failure, so the lines below are the fallback; on success the checker's
        // exit code becomes this command's.
        execv(checker.c_str(), argv.data());
        err << "kickchain check-levels: could not start " << checker.string() << " ("
            << std::strerror(errno) << "); checking here\n";
    }
    return runCheckLevels(args, out, err);
}

int runCheckLevels(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    switch (parse(args, o, err)) {
    case Parsed::Help:
        out << checkLevelsUsage();
        return 0;
    case Parsed::Error:
        return kExitError;
    case Parsed::Run:
        break;
    }
    // The runs keep nothing: the stores are in memory, and what else a run writes (the game
    // services' cloud folder) goes to a scratch folder of its own, removed at the end.
    std::string scratch =
        (std::filesystem::temp_directory_path() / "kickchain-check-XXXXXX").string();
    // Creates the folder and writes its real name into scratch, so cleanup and dataDir must be set
    // after this.
    if (!mkdtemp(scratch.data())) {
        err << "kickchain check-levels: no scratch folder in "
            << std::filesystem::temp_directory_path().string() << "\n";
        return kExitError;
    }
    // Declared before the game so that it is destroyed after it: the Game closes first, then the
    // log echo comes back on, then the folder is removed. Early returns below clean up the same
    // way.
    struct Scratch {
        std::filesystem::path path;
        ~Scratch() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } cleanup{scratch};
    GameOptions game;
    game.dataDir = scratch;
    game.assetsDir = o.assets;
    game.assetSearchDirs = o.moreAssets;
    game.seed = o.seed;
    game.inMemoryStores = true;
    std::string error;
    // The game's own log lines stay out of the report, the copies' too.
    struct QuietLog {
        QuietLog() { engine::Log::setEchoToStderr(false); }
        ~QuietLog() { engine::Log::setEchoToStderr(true); }
    } quiet;
    auto g = Game::create(game, error);
    if (!g) {
        err << "kickchain check-levels: " << error << "\n";
        return kExitError;
    }
    std::vector<Job> jobs;
    for (const std::string& scene : o.scenes) {
        // Loading each scene here makes a wrong name end the command with an error before any
        // worker is started.
        if (!g->engine().resources().loadScene(scene, &error)) {
            err << "kickchain check-levels: " << error << "\n";
            return kExitError;
        }
        for (std::size_t i = 0; i < o.containers.size(); ++i) {
            // Counts by container number, not by place in the list. --every 10 over 1-40 keeps 1,
            // 11, 21 and 31; over 5-15 it keeps only 11.
            if (o.containers[i] % o.every == 0) {
                jobs.push_back({scene, o.containers[i]});
            }
        }
    }
    auto start = std::chrono::steady_clock::now();
    std::vector<WorkerResult> results = runAll(*g, jobs, o, err);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The last level is the max power one, so its column is shown only when --max-power allows it.
    int levels = o.search.maxPower ? kSearchLevels : kSearchLevels - 1;
    printTable(out, jobs, results, levels);
    long long frames = 0;
    int unbeatable = 0;
    int failed = 0;
    for (const WorkerResult& r : results) {
        frames += r.check.simulatedFrames;
        // A container counts as not beatable only if its check finished; one that failed goes into
        // failed alone.
        unbeatable += r.ok && !r.check.beatable;
        failed += !r.ok;
    }
    // Frames summed over all workers, turned into game time. Divided by the wall time below, it
    // shows how much faster than real play the whole run was.
    double simulated = static_cast<double>(frames) * g->engine().config().headlessFrameSeconds;
    out << jobs.size() << " containers, " << unbeatable << " not beatable, " << failed
        << " not checked; " << std::fixed << std::setprecision(1) << wall << " s on " << o.jobs
        << " workers, " << simulated << " simulated s (" << std::setprecision(0)
        << (wall > 0 ? simulated / wall : 0.0) << " simulated s per wall-clock s)\n";
    if (!o.csv.empty() && !writeCsv(o.csv, jobs, results, err)) {
        return kExitError;
    }
    // Tested before the unbeatable count, so an incomplete check wins: one failed and two
    // unbeatable containers exit with 2, not 1.
    if (failed > 0) {
        return kExitError;
    }
    return unbeatable > 0 ? kExitUnbeatable : 0;
}
