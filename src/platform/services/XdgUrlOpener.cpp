/*
 * Starts the handler as a child process for each accepted address and collects it later without
 * stalling the frame. openUrl() checks the address, searches PATH, spawns the program and notes
 * its pid in children_, which frameEnd() polls. A true result means only that the handler started;
 * a failing exit code shows up later, as a log line from reap().
 */
#include "platform/services/XdgUrlOpener.h"

#include "platform/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace engine {

XdgUrlOpener::XdgUrlOpener(std::string handler) : handler_(std::move(handler)) {}

XdgUrlOpener::~XdgUrlOpener() {
    // A handler still running is left to finish on its own.
    reap(false);
}

std::filesystem::path XdgUrlOpener::findHandler() const {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "";
    while (!dirs.empty()) {
        std::string_view dir = dirs.substr(0, dirs.find(':'));
        // The + 1 drops the colon too, and min() covers the last entry, which has none: "/a:/b"
        // loses 3 characters, then 2.
        dirs.remove_prefix(std::min(dirs.size(), dir.size() + 1));
        // An empty entry would mean the current directory: never looked in.
        if (dir.empty()) {
            continue;
        }
        std::filesystem::path candidate = std::filesystem::path(dir) / handler_;
        std::error_code ec;
        // The error_code overload reports a failed lookup as false instead of throwing.
        // Directories can pass X_OK as well, hence the regular-file test.
        if (std::filesystem::is_regular_file(candidate, ec) &&
            ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

bool XdgUrlOpener::openUrl(const std::string& url) {
    std::string why;
    if (!isSafeWebAddress(url, &why)) {
        Log::warning("Not opening \"" + url + "\": " + why);
        return false;
    }
    std::filesystem::path program = findHandler();
    if (program.empty()) {
        Log::warning("No handler for web addresses on this machine (" + handler_ +
                     " is not on PATH); " + url + " was not opened");
        return false;
    }
    // argv needs writable strings, so both are copied into locals that outlive the spawn call.
    std::string arg0 = handler_;
    std::string arg1 = url;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    int rc = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawn returns the error number itself, so strerror gets rc and not errno.
    if (rc != 0) {
        Log::warning("Could not start " + program.string() + " for " + url + ": " +
                     std::strerror(rc));
        return false;
    }
    Log::info("Opening " + url + " with " + handler_);
    children_.push_back({pid, url});
    return true;
}

void XdgUrlOpener::frameEnd(float /*realDeltaSeconds*/) {
    if (!children_.empty()) {
        reap(false);
    }
}

void XdgUrlOpener::waitForHandlers() {
    reap(true);
}

void XdgUrlOpener::reap(bool block) {
    for (auto it = children_.begin(); it != children_.end();) {
        int status = 0;
        // With WNOHANG, 0 means the child is still running, so its entry stays for a later frame.
        pid_t done = ::waitpid(it->pid, &status, block ? 0 : WNOHANG);
        if (done == 0) {
            ++it;
            continue;
        }
        if (done == it->pid && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
            Log::warning(handler_ + " could not open " + it->url + " (exit code " +
                         std::to_string(WEXITSTATUS(status)) + ")");
        }
        // A collected pid may be reused by the system, so its entry must go. erase() returns the
        // next entry, which is why the loop header does not advance.
        it = children_.erase(it);
    }
}

} // namespace engine
