// Crash test of the settings store and the save file. Each cycle forks a writer that runs a fixed
// sequence of flushes on both stores and reports each flush that returned through a pipe; the
// writer is killed with SIGKILL at a random moment. The stores are then reopened and must hold
// exactly the state of the last reported flush, or of the one under way when the kill came, and
// open without any warning (no damaged file moved aside). The next writer continues from there.
// With --game, the loop kills the game itself right after it reaches a checkpoint instead
// (CheckpointKill.h).
//
//   kc_storestress [--cycles N] [--dir D] [--seed S] [--max-kill-ms M]
//   kc_storestress --game KICKCHAIN [--cycles N] [--dir D]
#include "CheckpointKill.h"

#include "platform/core/Log.h"
#include "platform/storage/DataDirLock.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/SettingsStore.h"

#include <bit>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <variant>
#include <vector>

namespace {

using engine::SaveRecord;
using engine::SaveValue;
using Setting = std::variant<int32_t, float, std::string>;

// Settings keys come from a fixed space so that the checker can look at every one of them.
constexpr int kSettingsKeySpace = 400;
constexpr int kSaveKeySpace = 40;
// Written by every flush, so two neighbouring states of the settings differ in at least this key
// and the checker can tell them apart.
constexpr const char* kSequenceKey = "seq";

std::string settingsKey(int i) {
    return "key" + std::to_string(i);
}
std::string saveKey(int i) {
    return "save" + std::to_string(i);
}

// One settings flush of the sequence: what it sets, deletes and whether it starts from empty.
struct SettingsStep {
    bool deleteAll = false;
    std::vector<std::pair<std::string, Setting>> sets;
    // Applied after the sets: flush 300 sets key100 first and then deletes it, so the key must end
    // up missing.
    std::vector<std::string> deletes;
};

// Depends on `n` alone, so writer and checker build the same step in separate processes and the
// pipe has to carry just the number. Flush 1 has 1 + 1 % 12 = 2 values, key7 as a float and key20
// as a string, followed by the sequence key.
SettingsStep settingsStep(uint32_t n) {
    SettingsStep step;
    step.deleteAll = n % 97 == 0;
    // Every 50th flush is a big one, so that kills land inside long transactions too.
    uint32_t count = n % 50 == 0 ? 300 : 1 + n % 12;
    for (uint32_t j = 0; j < count; ++j) {
        // 13 shares no factor with 400, so the keys of one flush are all different even when it
        // sets 300.
        std::string key = settingsKey(static_cast<int>((n * 7 + j * 13) % kSettingsKeySpace));
        switch ((n + j) % 3) {
        case 0:
            step.sets.emplace_back(key, static_cast<int32_t>(n * 31 + j));
            break;
        case 1:
            // The raw bits can form a NaN, which is unequal to itself; settingMatches() compares
            // floats by their bits for that reason.
            step.sets.emplace_back(key, std::bit_cast<float>(n * 2654435761u + j));
            break;
        default:
            step.sets.emplace_back(key,
                                   std::string((n + j) % 200, static_cast<char>('a' + n % 26)) +
                                       std::to_string(n));
            break;
        }
    }
    if (n % 3 == 0) {
        step.deletes.push_back(settingsKey(static_cast<int>((n * 11) % kSettingsKeySpace)));
    }
    step.sets.emplace_back(kSequenceKey, static_cast<int32_t>(n));
    return step;
}

// Follows the same order as applyToModel(): clear, set, delete. Changing one without the other
// makes the check fail on steps that delete what they set.
void applyToStore(const SettingsStep& step, engine::SettingsStore& store) {
    if (step.deleteAll) {
        store.deleteAll();
    }
    for (const auto& [key, value] : step.sets) {
        if (const auto* i = std::get_if<int32_t>(&value)) {
            store.setInt(key, *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            store.setFloat(key, *f);
        } else {
            store.setString(key, std::get<std::string>(value));
        }
    }
    for (const auto& key : step.deletes) {
        store.deleteKey(key);
    }
}

void applyToModel(const SettingsStep& step, std::map<std::string, Setting>& model) {
    if (step.deleteAll) {
        model.clear();
    }
    for (const auto& [key, value] : step.sets) {
        model.insert_or_assign(key, value);
    }
    for (const auto& key : step.deletes) {
        model.erase(key);
    }
}

// One save-file save of the sequence: a key and a value of each type in turn.
std::pair<std::string, SaveValue> saveStep(uint32_t m) {
    auto i = static_cast<int32_t>(m);
    float f = std::bit_cast<float>(m * 2246822519u);
    // A key comes round every 40 saves, and 40 % 9 = 4, so its new value has another type than its
    // old one. Each save therefore changes the file's content, and the states before and after it
    // can be told apart.
    std::string key = saveKey(static_cast<int>(m % kSaveKeySpace));
    switch (m % 9) {
    case 0:
        return {key, m % 2 == 0};
    case 1:
        return {key, i};
    case 2:
        return {key, f};
    case 3:
        return {key, std::string(m % 300, 'x') + std::to_string(m)};
    case 4:
        return {key, glm::vec2(f, -f)};
    case 5:
        return {key, glm::vec3(f, 1.0f, static_cast<float>(i))};
    case 6:
        return {key, glm::ivec2(i, -i)};
    case 7:
        return {key, glm::ivec3(i, i + 1, i + 2)};
    default:
        return {key,
                SaveRecord{"Record" + std::to_string(m % 5), "{\"n\":" + std::to_string(m) + "}"}};
    }
}

// Numbers and vectors are compared as bytes because a NaN is unequal to itself and 0.0 equals
// -0.0. Strings and records compare by content, since their bytes may include pointers.
bool sameBits(const SaveValue& a, const SaveValue& b) {
    if (a.index() != b.index()) {
        return false;
    }
    return std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            const auto& y = std::get<T>(b);
            if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, SaveRecord>) {
                return x == y;
            } else {
                return std::memcmp(&x, &y, sizeof x) == 0;
            }
        },
        a);
}

// Reads one settings key in the model's type; a type mismatch shows up as a warning.
bool settingMatches(const engine::SettingsStore& store, const std::string& key,
                    const std::optional<Setting>& expected) {
    if (!expected) {
        return !store.hasKey(key);
    }
    // Without this, a missing key would be judged by whatever the getter returns for it.
    if (!store.hasKey(key)) {
        return false;
    }
    if (const auto* i = std::get_if<int32_t>(&*expected)) {
        return store.getInt(key) == *i;
    }
    if (const auto* f = std::get_if<float>(&*expected)) {
        return std::bit_cast<uint32_t>(store.getFloat(key)) == std::bit_cast<uint32_t>(*f);
    }
    return store.getString(key) == std::get<std::string>(*expected);
}

bool settingsMatch(const engine::SettingsStore& store,
                   const std::map<std::string, Setting>& model) {
    auto lookup = [&](const std::string& key) -> std::optional<Setting> {
        auto it = model.find(key);
        return it == model.end() ? std::nullopt : std::optional<Setting>(it->second);
    };
    if (!settingMatches(store, kSequenceKey, lookup(kSequenceKey))) {
        return false;
    }
    for (int i = 0; i < kSettingsKeySpace; ++i) {
        if (!settingMatches(store, settingsKey(i), lookup(settingsKey(i)))) {
            return false;
        }
    }
    return true;
}

bool saveFileMatches(const engine::SaveFile& save, const std::map<std::string, SaveValue>& model) {
    for (int i = 0; i < kSaveKeySpace; ++i) {
        auto loaded = save.load(saveKey(i));
        auto it = model.find(saveKey(i));
        // Presence has to agree in both directions; past this line a loaded value implies that
        // `it` points at an entry.
        if (loaded.has_value() != (it != model.end())) {
            return false;
        }
        if (loaded && !sameBits(*loaded, it->second)) {
            return false;
        }
    }
    return true;
}

// Crosses the pipe as raw bytes between two copies of the same program. A write this small is
// atomic on a pipe, so the kill leaves whole reports behind and no fragments.
struct Report {
    char store; // 'S' settings flush, 'F' save-file save
    uint32_t sequence;
};

// The writer: never returns. Reports each flush that returned, after it returned.
[[noreturn]] void runWriter(const std::filesystem::path& dir, int reportFd, uint32_t settingsDone,
                            uint32_t savesDone) {
    // The lock is taken before either store is opened and held until the kill, since the loop
    // below has no way out. Settings flushes and saves alternate, so at most one of these calls is
    // under way at a time.
    std::string error;
    auto lock = engine::DataDirLock::acquire(dir, error);
    if (!lock) {
        std::fprintf(stderr, "writer: %s\n", error.c_str());
        // _exit() skips the buffers and handlers inherited from the parent; the parent sees a
        // normal exit and counts the cycle as failed.
        _exit(3);
    }
    engine::SettingsStore settings(dir / "settings.db");
    engine::SaveFile save(dir / "save.db");
    for (;;) {
        applyToStore(settingsStep(++settingsDone), settings);
        if (settings.save()) {
            Report report{'S', settingsDone};
            // A kill between save() and this write leaves a flush that landed without a report,
            // which is why the checker also accepts the state after the last reported one. The
            // parent reads after the kill, so a full pipe makes the writer wait here.
            [[maybe_unused]] ssize_t n = write(reportFd, &report, sizeof report);
        }
        auto [key, value] = saveStep(++savesDone);
        if (save.save(key, value)) {
            Report report{'F', savesDone};
            [[maybe_unused]] ssize_t n = write(reportFd, &report, sizeof report);
        }
    }
}

struct Options {
    long cycles = 0; // 0: the default of the case
    std::filesystem::path dir;
    std::filesystem::path game; // the game's case: the kickchain program
    // Printed at the start, so a later run can repeat the kill delays with --seed; where each kill
    // lands still depends on the machine's timing.
    uint64_t seed = std::random_device{}();
    long maxKillMs = 30;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc) {
            return false;
        }
        const char* value = argv[++i];
        if (arg == "--cycles") {
            options.cycles = std::strtol(value, nullptr, 10);
        } else if (arg == "--dir") {
            options.dir = value;
        } else if (arg == "--seed") {
            options.seed = std::strtoull(value, nullptr, 10);
        } else if (arg == "--game") {
            options.game = value;
        } else if (arg == "--max-kill-ms") {
            options.maxKillMs = std::strtol(value, nullptr, 10);
        } else {
            return false;
        }
    }
    return options.cycles >= 0 && options.maxKillMs > 0;
}

// Each kills a whole game, so the game's case runs fewer cycles.
constexpr long kDefaultCycles = 1000;
constexpr long kDefaultGameCycles = 20;

std::filesystem::path makeTempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kc-storestress-XXXXXX").string();
    // mkdtemp() writes the chosen name over the X's in `pattern`, which is why the string is
    // mutable and turned into the path afterwards. An empty path reports failure.
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

int runGameCase(Options& options, bool ownDir) {
    if (ownDir && (options.dir = makeTempDir()).empty()) {
        std::perror("mkdtemp");
        return 2;
    }
    CheckpointKillOptions game{options.game, options.dir,
                               options.cycles > 0 ? options.cycles : kDefaultGameCycles};
    int code = runCheckpointKills(game);
    // The folder goes only if it was made here and every checkpoint survived; after a failure it
    // stays for inspection.
    if (ownDir && code == 0) {
        std::error_code ec;
        std::filesystem::remove_all(options.dir, ec);
    }
    return code;
}

bool hasDamagedFiles(const std::filesystem::path& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

// Returns 0 when every cycle passed, 1 when some failed and 2 for a usage or setup error. The
// stores on disk, the two models and the two counters carry over from cycle to cycle and must stay
// in step, or later cycles compare against the wrong state.
int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: kc_storestress [--cycles N] [--dir D] [--seed S] [--max-kill-ms M]\n"
                     "       kc_storestress --game KICKCHAIN [--cycles N] [--dir D]\n");
        return 2;
    }
    bool ownDir = options.dir.empty();
    if (!options.game.empty()) {
        return runGameCase(options, ownDir);
    }
    if (options.cycles == 0) {
        options.cycles = kDefaultCycles;
    }
    if (ownDir && (options.dir = makeTempDir()).empty()) {
        std::perror("mkdtemp");
        return 2;
    }
    std::filesystem::create_directories(options.dir);
    // A fresh start: the model begins with empty stores.
    for (const char* name : {"settings.db", "save.db"}) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            // The side files go as well, since one left from an earlier run would belong to a
            // database that no longer exists.
            std::filesystem::remove(options.dir / (std::string(name) + suffix));
        }
    }
    engine::Log::setEchoToStderr(false);
    std::printf("store stress: %ld cycles in %s, seed %llu\n", options.cycles, options.dir.c_str(),
                static_cast<unsigned long long>(options.seed));
    std::fflush(stdout);

    std::mt19937_64 random(options.seed);
    // In microseconds, 0 to 30000 by default. A very short delay can kill the writer before it has
    // opened the stores, which then still match the old models.
    std::uniform_int_distribution<long> killDelayUs(0, options.maxKillMs * 1000);
    // The last step known to be in each store. The writer gets copies through fork() and goes on
    // from there, while these change once the checker has matched a state.
    uint32_t settingsDone = 0;
    uint32_t savesDone = 0;
    std::map<std::string, Setting> settingsModel;
    std::map<std::string, SaveValue> saveModel;
    long failed = 0;
    long underWay = 0;
    uint64_t flushes = 0;

    for (long cycle = 1; cycle <= options.cycles; ++cycle) {
        int fds[2];
        if (pipe(fds) != 0) {
            std::perror("pipe");
            return 2;
        }
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            runWriter(options.dir, fds[1], settingsDone, savesDone);
        }
        // The parent's copy of the write end has to go, or the read loop below would never see the
        // end of the pipe.
        close(fds[1]);
        usleep(static_cast<useconds_t>(killDelayUs(random)));
        kill(pid, SIGKILL);
        int status = 0;
        // Once this returns the writer is gone, so no report can still arrive and nothing changes
        // the stores while they are checked.
        waitpid(pid, &status, 0);

        uint32_t lastSettings = settingsDone;
        uint32_t lastSave = savesDone;
        Report report{};
        // Data written before the kill stays readable in the pipe. The last report of each kind
        // wins; a store without a report keeps its old number.
        while (read(fds[0], &report, sizeof report) == sizeof report) {
            (report.store == 'S' ? lastSettings : lastSave) = report.sequence;
            ++flushes;
        }
        close(fds[0]);
        if (WIFEXITED(status)) {
            std::printf("cycle %ld: writer exited by itself (code %d)\n", cycle,
                        WEXITSTATUS(status));
            ++failed;
            continue;
        }

        // Expected states: after the last reported flush, and after the one that may have been
        // under way.
        for (uint32_t n = settingsDone + 1; n <= lastSettings; ++n) {
            // With settingsDone at 40 and 43 reported last, this applies flushes 41 to 43;
            // settingsNext then adds 44, the one the kill may have caught.
            applyToModel(settingsStep(n), settingsModel);
        }
        auto settingsNext = settingsModel;
        applyToModel(settingsStep(lastSettings + 1), settingsNext);
        for (uint32_t m = savesDone + 1; m <= lastSave; ++m) {
            auto [key, value] = saveStep(m);
            saveModel.insert_or_assign(key, value);
        }
        auto saveNext = saveModel;
        {
            auto [key, value] = saveStep(lastSave + 1);
            saveNext.insert_or_assign(key, value);
        }

        std::vector<std::string> problems;
        {
            // Set up before the stores open, so warnings from opening and from reading are both
            // captured.
            engine::LogCapture log;
            std::string error;
            // Declared before the stores, so it is released after they close and before the next
            // writer asks for it.
            auto lock = engine::DataDirLock::acquire(options.dir, error);
            if (!lock) {
                problems.push_back("lock still held after the kill: " + error);
            }
            engine::SettingsStore settings(options.dir / "settings.db");
            engine::SaveFile save(options.dir / "save.db");
            if (settingsMatch(settings, settingsModel)) {
                settingsDone = lastSettings;
            } else if (settingsMatch(settings, settingsNext)) {
                // The flush landed but its report did not get out. The model moves on with the
                // store, so the next writer starts at the step after it.
                settingsDone = lastSettings + 1;
                settingsModel = std::move(settingsNext);
                ++underWay;
            } else {
                problems.push_back("settings match neither flush " + std::to_string(lastSettings) +
                                   " nor " + std::to_string(lastSettings + 1));
            }
            if (saveFileMatches(save, saveModel)) {
                savesDone = lastSave;
            } else if (saveFileMatches(save, saveNext)) {
                savesDone = lastSave + 1;
                saveModel = std::move(saveNext);
                ++underWay;
            } else {
                problems.push_back("save file matches neither save " + std::to_string(lastSave) +
                                   " nor " + std::to_string(lastSave + 1));
            }
            for (const auto& line : log.lines()) {
                if (line.level == engine::LogLevel::Warning) {
                    problems.push_back("warning: " + line.text);
                }
            }
        }
        if (hasDamagedFiles(options.dir)) {
            problems.push_back("a store was moved aside as damaged");
        }
        if (problems.empty()) {
            continue;
        }
        ++failed;
        for (const auto& problem : problems) {
            std::printf("cycle %ld: %s\n", cycle, problem.c_str());
        }
        // Start over from empty stores so that one fault does not fail every later cycle.
        std::filesystem::remove_all(options.dir);
        std::filesystem::create_directories(options.dir);
        // Both counters return to 0 together with the models; the next writer then starts the
        // sequence at step 1 on empty stores.
        settingsDone = savesDone = 0;
        settingsModel.clear();
        saveModel.clear();
    }

    std::printf("cycles run: %ld, failed: %ld, flushes reported: %llu, kills that caught a flush "
                "under way and it landed: %ld\n",
                options.cycles, failed, static_cast<unsigned long long>(flushes), underWay);
    // A cycle with problems resets these numbers, so they cover the stretch since the last fresh
    // start.
    std::printf("settings flushes reached: %u, save-file saves reached: %u\n", settingsDone,
                savesDone);
    if (ownDir && failed == 0) {
        std::filesystem::remove_all(options.dir);
    }
    return failed == 0 ? 0 : 1;
}
