#pragma once
// A small ext4 file system with 1 KB blocks (what mkfs picks for any file system under 512 MB: a
// small partition, a memory card) on a loop device, mounted for one test in the test process's
// own mount namespace (PrivateDisk). Its image file is deleted as soon as the loop device holds
// it, and the device frees itself when the mount goes, even when the test process dies. Where the
// machine refuses (no privilege, no loop devices, no mkfs.ext4), open() says why and the test
// skips.
#include "support/PrivateDisk.h"

#include <linux/loop.h>
#include <memory>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <vector>

namespace testing_support {

class PrivateExt4 : public PrivateDisk {
public:
    static constexpr int kBlockBytes = 1024;

    // Null, and `why` set, where the disk cannot be made.
    static std::unique_ptr<PrivateExt4> open(size_t bytes, std::string& why) {
        if (!enterPrivateNamespace(why)) {
            return nullptr;
        }
        std::string mountPoint = makeMountPoint("kc-ext4", why);
        if (mountPoint.empty()) {
            return nullptr;
        }
        std::string device;
        int loop = makeDevice(mountPoint + ".img", bytes, device, why);
        bool mounted =
            loop >= 0 && ::mount(device.c_str(), mountPoint.c_str(), "ext4", 0, nullptr) == 0;
        if (loop >= 0 && !mounted) {
            why = "mount ext4 from " + device + ": " + std::strerror(errno);
        }
        // From here the mount alone holds the device: it frees itself once unmounted.
        if (loop >= 0) {
            ::close(loop);
        }
        if (!mounted) {
            ::rmdir(mountPoint.c_str());
            return nullptr;
        }
        return std::unique_ptr<PrivateExt4>(new PrivateExt4(mountPoint, device));
    }

private:
    explicit PrivateExt4(std::filesystem::path mountPoint, std::string device)
        : PrivateDisk(std::move(mountPoint), std::move(device), "ext4", "data") {}

    // The image formatted and attached to a free loop device, which is left open (closing it
    // before the mount would free it); -1, and `why` set, on failure.
    static int makeDevice(const std::string& image, size_t bytes, std::string& device,
                          std::string& why) {
        int fd = ::open(image.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            why = "create " + image + ": " + std::strerror(errno);
            return -1;
        }
        int loop = -1;
        if (::ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
            why = std::string("size the image: ") + std::strerror(errno);
        } else if (format(image, why)) {
            loop = attach(fd, device, why);
        }
        ::close(fd);
        ::unlink(image.c_str());
        return loop;
    }

    static bool format(const std::string& image, std::string& why) {
        std::string blockSize = std::to_string(kBlockBytes);
        std::vector<const char*> args = {"mkfs.ext4",       "-q",          "-F",   "-b",
                                         blockSize.c_str(), image.c_str(), nullptr};
        // The system folders first: a test's PATH often lacks them.
        const std::string programs[] = {"/usr/sbin/mkfs.ext4", "/sbin/mkfs.ext4"};
        pid_t child = ::fork();
        if (child < 0) {
            why = std::string("fork: ") + std::strerror(errno);
            return false;
        }
        if (child == 0) {
            int devNull = ::open("/dev/null", O_WRONLY);
            ::dup2(devNull, STDOUT_FILENO);
            ::dup2(devNull, STDERR_FILENO);
            for (const std::string& program : programs) {
                ::execv(program.c_str(), const_cast<char* const*>(args.data()));
            }
            ::execvp(args[0], const_cast<char* const*>(args.data()));
            ::_exit(127);
        }
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            why = WIFEXITED(status) && WEXITSTATUS(status) == 127
                      ? std::string("mkfs.ext4 not found")
                      : "mkfs.ext4 failed (status " + std::to_string(status) + ")";
            return false;
        }
        return true;
    }

    static int attach(int imageFd, std::string& device, std::string& why) {
        int control = ::open("/dev/loop-control", O_RDWR | O_CLOEXEC);
        if (control < 0) {
            why = std::string("/dev/loop-control: ") + std::strerror(errno);
            return -1;
        }
        int attached = -1;
        // Another process may take the free device between asking and attaching.
        for (int attempt = 0; attempt < 8 && attached < 0; ++attempt) {
            int number = ::ioctl(control, LOOP_CTL_GET_FREE);
            if (number < 0) {
                why = std::string("no free loop device: ") + std::strerror(errno);
                break;
            }
            std::string candidate = "/dev/loop" + std::to_string(number);
            int loop = ::open(candidate.c_str(), O_RDWR | O_CLOEXEC);
            if (loop < 0) {
                why = candidate + ": " + std::strerror(errno);
                break;
            }
            loop_config config{};
            config.fd = static_cast<uint32_t>(imageFd);
            config.info.lo_flags = LO_FLAGS_AUTOCLEAR;
            if (::ioctl(loop, LOOP_CONFIGURE, &config) == 0) {
                device = candidate;
                attached = loop;
                break;
            }
            int error = errno;
            ::close(loop);
            if (error != EBUSY) {
                why = "attach " + candidate + ": " + std::strerror(error);
                break;
            }
        }
        ::close(control);
        if (attached < 0 && why.empty()) {
            why = "every free loop device was taken meanwhile";
        }
        return attached;
    }
};

} // namespace testing_support
