/*
 * Finds the versions of one file that a sync tool has left side by side in a folder, and clears
 * away the temporary files of interrupted writes. versionsOf walks the folder, picks names through
 * isConflictCopyName, stamps each version with modifiedMs and sorts them. removeLeftTemporaries
 * makes a walk of its own and weighs the writer's process id against the file's age. Nothing is
 * remembered between calls.
 */
#include "platform/services/CloudFolder.h"

#include "platform/services/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <limits>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

constexpr const char* kConflictMarkers[] = {".sync-conflict-", "conflicted copy"};

bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Whether the process that wrote a temporary file may still be writing it: a process of that id
// runs here, and it is not this one (whose writes are all done whenever the folder is opened).
bool writerRunning(long pid) {
    // kill gives 0 and negative ids a meaning of their own (process groups), and an id beyond
    // pid_t would change in the cast below, so none of these reaches it.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max() ||
        pid == static_cast<long>(::getpid())) {
        return false;
    }
    // Signal 0 delivers nothing and just asks whether the process exists. EPERM also means yes: it
    // runs, but as a user this process may not signal.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

// The 0 of an unreadable time matters to both callers here: versionsOf sorts such a file as the
// oldest, and removeLeftTemporaries finds it far past its age limit.
int64_t modifiedMs(const std::filesystem::path& file) {
    std::error_code ec;
    auto t = std::filesystem::last_write_time(file, ec);
    if (ec) {
        return 0;
    }
    using namespace std::chrono;
#if defined(_LIBCPP_VERSION)
    // libc++'s file clock counts from the Unix epoch as the system clock does (the release the
    // web build compiles with has no to_sys yet).
    return duration_cast<milliseconds>(t.time_since_epoch()).count();
#else
    auto system = file_clock::to_sys(t);
    return duration_cast<milliseconds>(system.time_since_epoch()).count();
#endif
}

bool setModifiedMs(const std::filesystem::path& file, int64_t ms) {
    using namespace std::chrono;
#if defined(_LIBCPP_VERSION)
    auto t = std::filesystem::file_time_type(
        duration_cast<std::filesystem::file_time_type::duration>(milliseconds(ms)));
#else
    auto t = file_clock::from_sys(system_clock::time_point(milliseconds(ms)));
#endif
    std::error_code ec;
    std::filesystem::last_write_time(file, t, ec);
    return !ec;
}

// For "SavePower" and ".save", "SavePower.sync-conflict-1.save" passes: a dot follows the stem,
// the ending fits and a marker is in it. "SavePower.save" is refused as the file itself,
// "SavePower.old.save" because it holds no marker.
bool isConflictCopyName(const std::string& fileName, const std::string& stem,
                        const std::string& extension) {
    // "SavePowerX.sync-conflict-..." belongs to another file: the stem ends at a dot or a space.
    if (fileName.size() <= stem.size() || fileName.compare(0, stem.size(), stem) != 0) {
        return false;
    }
    char next = fileName[stem.size()];
    if ((next != '.' && next != ' ') || !endsWith(fileName, extension) ||
        fileName == stem + extension) {
        return false;
    }
    return std::any_of(std::begin(kConflictMarkers), std::end(kConflictMarkers),
                       [&](const char* m) { return fileName.find(m) != std::string::npos; });
}

std::vector<FileVersion> versionsOf(const std::filesystem::path& folder, const std::string& stem,
                                    const std::string& extension, std::string& error) {
    std::vector<FileVersion> versions;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) {
        error = "cannot list " + folder.string() + ": " + ec.message();
        return versions;
    }
    const std::string mainName = stem + extension;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) {
            error = "cannot list " + folder.string() + ": " + ec.message();
            return {};
        }
        std::string name = it->path().filename().string();
        bool isMain = name == mainName;
        if (!isMain && !isConflictCopyName(name, stem, extension)) {
            continue;
        }
        if (!it->is_regular_file(ec)) {
            continue;
        }
        versions.push_back({it->path(), isMain, modifiedMs(it->path())});
    }
    // Ties are broken down to the file name, which is unique within a folder, so the order does
    // not depend on how the directory happens to be listed.
    std::sort(versions.begin(), versions.end(), [](const FileVersion& a, const FileVersion& b) {
        if (a.modifiedMs != b.modifiedMs) {
            return a.modifiedMs > b.modifiedMs;
        }
        if (a.isMain != b.isMain) {
            return a.isMain;
        }
        return a.path.filename() < b.path.filename();
    });
    return versions;
}

std::vector<std::string>
removeLeftTemporaries(const std::filesystem::path& folder,
                      const std::function<bool(const std::string& target)>& isOurs,
                      int64_t olderThanMs) {
    std::vector<std::string> removed;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    const int64_t now = nowMs();
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::optional<TemporaryName> temporary = parseTemporaryName(name);
        if (!temporary || !isOurs(temporary->target)) {
            continue;
        }
        // With a limit of 60000, a running process's file stays at an age of 20 s and goes at 90
        // s; a dead writer's file goes at either age.
        if (writerRunning(temporary->pid) && now - modifiedMs(it->path()) <= olderThanMs) {
            continue;
        }
        std::error_code removeError;
        // A file that cannot be removed, or has gone in the meantime, is left out of the result
        // and the walk goes on.
        if (std::filesystem::remove(it->path(), removeError)) {
            removed.push_back(name);
        }
    }
    return removed;
}

} // namespace engine
