#include "platform/storage/DataDirLock.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

constexpr std::string_view kLockFileName = "kickchain.lock";

// Errors that say the folder cannot be written to now, not that it is the wrong place.
bool isUnwritable(int error) {
    return error == EROFS || error == EACCES || error == EPERM || error == ENOSPC ||
           error == EDQUOT;
}

// The lock file is opened without following a link, and only a plain file of its own is used:
// whatever else was put under its name (a link, a second name of another file, a pipe) is never
// written to.
int openOwnFile(const std::filesystem::path& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        return fd;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
        ::close(fd);
        errno = ELOOP;
        return -1;
    }
    return fd;
}

// Puts a new, empty lock file in the place of what stood under its name (renamed over it, so the
// thing itself is only unlinked); false when the folder does not allow it.
bool replaceWithOwnFile(const std::filesystem::path& path) {
    std::filesystem::path fresh = path;
    fresh += ".new-" + std::to_string(::getpid());
    ::unlink(fresh.c_str());
    int fd = ::open(fresh.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    if (::rename(fresh.c_str(), path.c_str()) != 0) {
        int renameError = errno;
        ::unlink(fresh.c_str());
        errno = renameError;
        return false;
    }
    return true;
}

} // namespace

std::unique_ptr<DataDirLock> DataDirLock::acquire(const std::filesystem::path& dataDir,
                                                  std::string& error) {
    std::filesystem::path path = dataDir / kLockFileName;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec && isUnwritable(ec.value())) {
        return std::unique_ptr<DataDirLock>(new DataDirLock(
            std::move(path), -1, "cannot create " + dataDir.string() + ": " + ec.message()));
    }
    if (ec) {
        error = "Cannot create the data directory " + dataDir.string() + ": " + ec.message();
        return nullptr;
    }
    // Close-on-exec, so that a program the game starts (a browser) does not keep the lock.
    int fd = openOwnFile(path, O_RDWR | O_CREAT);
    if (fd < 0 && errno == ELOOP) {
        Log::warning("Data directory: " + path.string() +
                     " is not a plain file of its own (a link?); replacing it with one");
        fd = replaceWithOwnFile(path) ? openOwnFile(path, O_RDWR | O_CREAT) : -1;
        if (fd < 0 && errno == ELOOP) {
            error = "Cannot use the lock file " + path.string() +
                    ": something keeps standing in its place; remove it and start again";
            return nullptr;
        }
    }
    if (fd < 0 && isUnwritable(errno)) {
        int openError = errno;
        // A lock works as well through a handle that only reads.
        fd = openOwnFile(path, O_RDONLY);
        if (fd < 0) {
            return std::unique_ptr<DataDirLock>(new DataDirLock(
                std::move(path), -1,
                "cannot create " + path.string() + ": " + std::strerror(openError)));
        }
    }
    if (fd < 0) {
        error = "Cannot open the lock file " + path.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        int lockError = errno;
        ::close(fd);
        if (lockError == EWOULDBLOCK) {
            error = "Another Kick Chain is already running on " + dataDir.string();
        } else {
            error = "Cannot lock " + path.string() + ": " + std::strerror(lockError);
        }
        return nullptr;
    }
    // The holder's process id, for whoever looks at the file; the lock itself is what counts.
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] ssize_t written = ::write(fd, pid.data(), pid.size());
    }
    return std::unique_ptr<DataDirLock>(new DataDirLock(std::move(path), fd));
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }
}

} // namespace engine
