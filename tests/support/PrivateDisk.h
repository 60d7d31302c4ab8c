#pragma once
// A small disk mounted for one test, inside a mount namespace of the test process alone, so that
// a full disk and a read-only folder are real and the mount goes away with the process. The kinds
// of disk (PrivateTmpfs, PrivateExt4) derive from it. Header only: the engine folders' tests,
// which link no test helpers, use it too.
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sched.h>
#include <stdexcept>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace testing_support {

class PrivateDisk {
public:
    virtual ~PrivateDisk() {
        ::umount2(mountPoint_.c_str(), MNT_DETACH);
        ::rmdir(mountPoint_.c_str());
    }
    PrivateDisk(const PrivateDisk&) = delete;
    PrivateDisk& operator=(const PrivateDisk&) = delete;

    // An empty folder on the disk for the test's files.
    const std::filesystem::path& path() const { return path_; }

    // Writes a filler file until the disk has no byte left.
    void fill() {
        int fd = ::open(filler().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) {
            throw std::runtime_error("cannot create the filler file");
        }
        char block[4096] = {};
        for (size_t size = sizeof block; size > 0; size /= 2) {
            while (::write(fd, block, size) == static_cast<ssize_t>(size)) {
            }
        }
        ::close(fd);
    }
    // Fills the disk, then gives back about `bytes` of it.
    void fillLeaving(size_t bytes) {
        fill();
        auto size = std::filesystem::file_size(filler());
        std::filesystem::resize_file(filler(), size > bytes ? size - bytes : 0);
    }
    void freeSpace() { std::filesystem::remove(filler()); }

    void setReadOnly(bool readOnly) {
        unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        if (::mount(source_.c_str(), mountPoint_.c_str(), type_.c_str(), flags, nullptr) != 0) {
            throw std::runtime_error(std::string("remount: ") + std::strerror(errno));
        }
    }

protected:
    // The disk is mounted at mountPoint; `folder` (relative, may be empty) is the test's folder.
    PrivateDisk(std::filesystem::path mountPoint, std::string source, std::string type,
                const std::filesystem::path& folder)
        : mountPoint_(std::move(mountPoint)),
          path_(folder.empty() ? mountPoint_ : mountPoint_ / folder), source_(std::move(source)),
          type_(std::move(type)) {
        std::filesystem::create_directories(path_);
    }

    // Once per process. False, and `why` set, where the machine refuses (no privilege, no
    // namespaces).
    static bool enterPrivateNamespace(std::string& why) {
        static const std::string failure = [] {
            if (::unshare(CLONE_NEWNS) != 0) {
                return std::string("unshare: ") + std::strerror(errno);
            }
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
                return std::string("private mounts: ") + std::strerror(errno);
            }
            return std::string();
        }();
        why = failure;
        return failure.empty();
    }

    // An empty folder to mount on, in the temporary folder; empty, and `why` set, on failure.
    static std::string makeMountPoint(const char* prefix, std::string& why) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) {
            why = std::string("mkdtemp: ") + std::strerror(errno);
            return {};
        }
        return pattern;
    }

private:
    std::filesystem::path filler() const { return mountPoint_ / "filler"; }

    std::filesystem::path mountPoint_;
    std::filesystem::path path_;
    std::string source_;
    std::string type_;
};

} // namespace testing_support
