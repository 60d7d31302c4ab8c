/*
 * Finds helper programs on a search path and runs them as child processes through posix_spawn. A
 * caller turns a bare name into an absolute path with findProgram, hands it to start as argv[0],
 * then collects the child with poll or wait. pid_ links these steps: start sets it, and whichever
 * of poll or wait sees the end puts it back to -1, so an exit code is handed out once.
 */
#include "platform/services/Process.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace engine {

std::string findProgram(std::string_view name, std::string_view searchPath) {
    if (name.empty() || name.find('/') != std::string_view::npos) {
        return {};
    }
    std::size_t begin = 0;
    // The bound is <= so that the last entry needs no colon after it: for "/bin", end is 4, begin
    // becomes 5 and the loop stops.
    while (begin <= searchPath.size()) {
        std::size_t end = searchPath.find(':', begin);
        if (end == std::string_view::npos) {
            end = searchPath.size();
        }
        std::string_view dir = searchPath.substr(begin, end - begin);
        // An empty entry would mean the working directory; a helper is never taken from there.
        if (!dir.empty() && dir.front() == '/') {
            std::string candidate = std::string(dir) + "/" + std::string(name);
            struct stat st {};
            if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                access(candidate.c_str(), X_OK) == 0) {
                return candidate;
            }
        }
        begin = end + 1;
    }
    return {};
}

std::string processSearchPath() {
    const char* p = std::getenv("PATH");
    return p ? p : "";
}

bool ChildProcess::start(const std::vector<std::string>& argv, std::string& error) {
    if (argv.empty() || argv[0].empty() || argv[0].front() != '/') {
        error = "no program to start";
        return false;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) {
        // The pointers borrow the strings of argv, which outlive the spawn call.
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so the message comes from rc and not from
    // errno.
    if (rc != 0) {
        error = argv[0] + ": " + std::strerror(rc);
        return false;
    }
    pid_ = pid;
    return true;
}

namespace {
int exitCodeOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

bool ChildProcess::poll(int& exitCode) {
    if (pid_ <= 0) {
        return false;
    }
    int status = 0;
    pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == 0) {
        return false;
    }
    // A waitpid error also counts as the end, with code -1, so a caller that keeps polling does
    // not poll forever.
    exitCode = r == pid_ ? exitCodeOf(status) : -1;
    pid_ = -1;
    return true;
}

int ChildProcess::wait() {
    if (pid_ <= 0) {
        return -1;
    }
    int status = 0;
    pid_t r;
    // A signal handled during the wait interrupts waitpid with EINTR while the child still runs,
    // so the call is repeated.
    do {
        r = waitpid(pid_, &status, 0);
    } while (r < 0 && errno == EINTR);
    pid_ = -1;
    return r > 0 ? exitCodeOf(status) : -1;
}

} // namespace engine
