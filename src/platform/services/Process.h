#pragma once
// Helper programs of the desktop services (the notifier, the user-timer tool), started with an
// argument vector and never through a shell, so a title or a URL is passed as it is.
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace engine {

// The absolute path of an executable `name` in the colon-separated `searchPath` (PATH's form);
// empty when there is none.
std::string findProgram(std::string_view name, std::string_view searchPath);
// The PATH of this process ("" when unset).
std::string processSearchPath();

// A started helper; its standard input and output go to /dev/null, its errors to ours.
class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(ChildProcess&& o) noexcept : pid_(o.pid_) { o.pid_ = -1; }
    ChildProcess& operator=(ChildProcess&& o) noexcept {
        std::swap(pid_, o.pid_);
        return *this;
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // argv[0] is the program's absolute path. False and `error` set when it could not start.
    bool start(const std::vector<std::string>& argv, std::string& error);
    // True once the program has ended; `exitCode` is its code (-1 when it was killed).
    bool poll(int& exitCode);
    // Waits for the end; its exit code.
    int wait();
    bool running() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

} // namespace engine
