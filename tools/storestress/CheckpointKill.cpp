#include "CheckpointKill.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* kContainerItem = "tag:Controller#IDGoalController.IdContainer";
constexpr const char* kCheckpointKey = "Campinho";
constexpr int kCheckpoint = 1; // the first checkpoint: container 0 completed
// Dumps after the last kick; the checkpoint comes a few dozen frames after it.
constexpr int kWatchedFrames = 120;
// A game that reports nothing for this long is stuck.
constexpr auto kGameTimeout = std::chrono::seconds(120);

// Five kicks held 2.2 s (power 2) beat the first container of Campinho. After the last one the
// game dumps its container every frame, and the loop kills it at the first dump past the
// checkpoint. The idle minute after that is far longer than the settings store takes to flush
// on its own (five seconds): the game is always killed before it ends.
Json playScript() {
    Json steps = Json::array({{{"load", "Campinho"}}, {{"frames", 70}}});
    for (int kick = 0; kick < 5; ++kick) {
        steps.push_back({{"down", "type:ToqueGameplay"}});
        steps.push_back({{"seconds", 2.2}});
        steps.push_back({{"up", "type:ToqueGameplay"}});
        if (kick < 4) {
            steps.push_back({{"frames", 80}});
        }
    }
    for (int i = 0; i < kWatchedFrames; ++i) {
        steps.push_back({{"frames", 1}});
        steps.push_back({{"dump", {kContainerItem}}});
    }
    steps.push_back({{"seconds", 60}});
    return steps;
}

// The next start: the run begins at the stored checkpoint.
Json nextStartScript() {
    return Json::array(
        {{{"load", "Campinho"}},
         {{"frames", 1}},
         {{"dump", {kContainerItem, std::string("settings:") + kCheckpointKey, "log"}}}});
}

bool writeJson(const fs::path& file, const Json& json) {
    std::ofstream out(file, std::ios::trunc);
    out << json.dump() << '\n';
    out.close();
    return static_cast<bool>(out);
}

// The game with its standard output on a pipe; -1 when it could not be started.
pid_t startGame(const fs::path& game, const fs::path& dataDir, const fs::path& script,
                int& readFd) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return -1;
    }
    std::vector<std::string> args = {game.string(), "sim", "--data-dir", dataDir.string(),
                                     script.string()};
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        int null = open("/dev/null", O_RDONLY);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
        }
        execv(argv[0], argv.data());
        std::fprintf(stderr, "cannot run %s: %s\n", argv[0], std::strerror(errno));
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return -1;
    }
    readFd = fds[0];
    return pid;
}

// The game's output, a line at a time, until it ends or the time is up.
class LineReader {
public:
    explicit LineReader(int fd)
        : fd_(fd), deadline_(std::chrono::steady_clock::now() + kGameTimeout) {}
    ~LineReader() { close(fd_); }
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    std::optional<std::string> next() {
        for (;;) {
            if (auto end = buffer_.find('\n'); end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline_ - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                timedOut = true;
                return std::nullopt;
            }
            pollfd p{fd_, POLLIN, 0};
            int ready = poll(&p, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR) {
                continue;
            }
            if (ready <= 0) {
                continue;
            }
            char chunk[4096];
            ssize_t n = read(fd_, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                return std::nullopt;
            }
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    bool timedOut = false;

private:
    int fd_;
    std::chrono::steady_clock::time_point deadline_;
    std::string buffer_;
};

// The dumped values of one output line; null when it is not a dump.
Json dumpedValues(const std::string& line) {
    Json j = Json::parse(line, nullptr, false);
    if (!j.is_object() || !j.contains("values") || !j["values"].is_object()) {
        return nullptr;
    }
    return j["values"];
}

// Plays until the game reports the checkpoint, then kills it at once. False, and `problem` set,
// when the game ended or stopped talking first.
bool killAtCheckpoint(const fs::path& game, const fs::path& dataDir, const fs::path& script,
                      std::string& problem) {
    int fd = -1;
    pid_t pid = startGame(game, dataDir, script, fd);
    if (pid < 0) {
        problem = "cannot start " + game.string();
        return false;
    }
    bool killed = false;
    {
        LineReader lines(fd);
        while (auto line = lines.next()) {
            Json values = dumpedValues(*line);
            if (values.is_object() && values.value(kContainerItem, Json()) == kCheckpoint) {
                kill(pid, SIGKILL);
                killed = true;
                break;
            }
        }
        if (!killed) {
            kill(pid, SIGKILL);
            problem = lines.timedOut ? "the game reported nothing for two minutes"
                                     : "the game ended without reporting the checkpoint";
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (killed && !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
        problem = "the game ended by itself before the kill reached it";
        return false;
    }
    return killed;
}

// What the next start of the game shows, as its one dump; null and `problem` set when it fails.
Json nextStart(const fs::path& game, const fs::path& dataDir, const fs::path& script,
               std::string& problem) {
    int fd = -1;
    pid_t pid = startGame(game, dataDir, script, fd);
    if (pid < 0) {
        problem = "cannot start " + game.string();
        return nullptr;
    }
    Json values;
    {
        LineReader lines(fd);
        while (auto line = lines.next()) {
            if (Json v = dumpedValues(*line); v.is_object()) {
                values = v;
            }
        }
        if (lines.timedOut) {
            kill(pid, SIGKILL);
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !values.is_object()) {
        problem = "the next start failed (exit status " + std::to_string(status) + ")";
        return nullptr;
    }
    return values;
}

} // namespace

int runCheckpointKills(const CheckpointKillOptions& options) {
    fs::create_directories(options.dir);
    const fs::path play = options.dir / "play-to-checkpoint.json";
    const fs::path next = options.dir / "next-start.json";
    if (!writeJson(play, playScript()) || !writeJson(next, nextStartScript())) {
        std::printf("cannot write the scripts in %s\n", options.dir.c_str());
        return 2;
    }
    std::printf("checkpoint kills: %ld cycles of %s in %s\n", options.cycles, options.game.c_str(),
                options.dir.c_str());
    std::fflush(stdout);
    long lost = 0;
    for (long cycle = 1; cycle <= options.cycles; ++cycle) {
        const fs::path dataDir = options.dir / ("cycle-" + std::to_string(cycle));
        std::error_code ec;
        fs::remove_all(dataDir, ec);
        std::string problem;
        if (!killAtCheckpoint(options.game, dataDir, play, problem)) {
            std::printf("cycle %ld: %s\n", cycle, problem.c_str());
            return 2;
        }
        Json shown = nextStart(options.game, dataDir, next, problem);
        if (shown.is_null()) {
            std::printf("cycle %ld: %s\n", cycle, problem.c_str());
            return 2;
        }
        std::vector<std::string> faults;
        const Json container = shown.value(kContainerItem, Json());
        if (container != kCheckpoint) {
            faults.push_back("the next start is at container " + container.dump() + ", not " +
                             std::to_string(kCheckpoint) + ": the checkpoint was lost");
        }
        const Json stored = shown.value(std::string("settings:") + kCheckpointKey, Json());
        if (stored != kCheckpoint) {
            faults.push_back("the settings store holds checkpoint " + stored.dump());
        }
        for (const auto& line : shown.value("log", Json::array())) {
            if (line.is_string() && line.get<std::string>().find("damaged") != std::string::npos) {
                faults.push_back(line.get<std::string>());
            }
        }
        if (faults.empty()) {
            fs::remove_all(dataDir, ec);
            continue;
        }
        ++lost;
        for (const auto& f : faults) {
            std::printf("cycle %ld: %s\n", cycle, f.c_str());
        }
    }
    std::printf("checkpoint kills: %ld cycles, %ld checkpoints lost\n", options.cycles, lost);
    return lost == 0 ? 0 : 1;
}
