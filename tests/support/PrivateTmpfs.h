#pragma once
// A small tmpfs mounted for one test, inside a mount namespace of the test process alone, so that
// a full disk and a read-only folder are real. Where the machine refuses (no privilege, no
// namespaces), open() says why and the test skips. Header only: the engine folders' tests, which
// link no test helpers, use it too.
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sched.h>
#include <stdexcept>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace testing_support {

class PrivateTmpfs {
public:
    // Null, and `why` set, where the mount cannot be made.
    static std::unique_ptr<PrivateTmpfs> open(size_t bytes, std::string& why) {
        if (!enterPrivateNamespace(why)) {
            return nullptr;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "kc-tmpfs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            why = std::string("mkdtemp: ") + std::strerror(errno);
            return nullptr;
        }
        std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (::mount("kc-test", pattern.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            why = std::string("mount tmpfs: ") + std::strerror(errno);
            ::rmdir(pattern.c_str());
            return nullptr;
        }
        return std::unique_ptr<PrivateTmpfs>(new PrivateTmpfs(pattern));
    }

    ~PrivateTmpfs() {
        ::umount2(path_.c_str(), MNT_DETACH);
        ::rmdir(path_.c_str());
    }
    PrivateTmpfs(const PrivateTmpfs&) = delete;
    PrivateTmpfs& operator=(const PrivateTmpfs&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes a filler file until the disk has no byte left.
    void fill() {
        int fd = ::open((path_ / kFiller).c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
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
    void freeSpace() { std::filesystem::remove(path_ / kFiller); }

    void setReadOnly(bool readOnly) {
        unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        if (::mount("kc-test", path_.c_str(), "tmpfs", flags, nullptr) != 0) {
            throw std::runtime_error(std::string("remount: ") + std::strerror(errno));
        }
    }

private:
    static constexpr const char* kFiller = "filler";

    explicit PrivateTmpfs(std::filesystem::path path) : path_(std::move(path)) {}

    // Once per process: later mounts stay invisible to the rest of the machine.
    static bool enterPrivateNamespace(std::string& why) {
        static std::string failure = [] {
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

    std::filesystem::path path_;
};

} // namespace testing_support
