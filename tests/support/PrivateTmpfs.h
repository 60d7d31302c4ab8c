#pragma once
// A small tmpfs mounted for one test in the test process's own mount namespace (PrivateDisk).
// Where the machine refuses (no privilege, no namespaces), open() says why and the test skips.
#include "support/PrivateDisk.h"

#include <memory>

namespace testing_support {

class PrivateTmpfs : public PrivateDisk {
public:
    // Null, and `why` set, where the mount cannot be made.
    static std::unique_ptr<PrivateTmpfs> open(size_t bytes, std::string& why) {
        if (!enterPrivateNamespace(why)) {
            return nullptr;
        }
        std::string mountPoint = makeMountPoint("kc-tmpfs", why);
        if (mountPoint.empty()) {
            return nullptr;
        }
        std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (::mount(kSource, mountPoint.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            why = std::string("mount tmpfs: ") + std::strerror(errno);
            ::rmdir(mountPoint.c_str());
            return nullptr;
        }
        return std::unique_ptr<PrivateTmpfs>(new PrivateTmpfs(mountPoint));
    }

private:
    static constexpr const char* kSource = "kc-test";

    explicit PrivateTmpfs(std::filesystem::path mountPoint)
        : PrivateDisk(std::move(mountPoint), kSource, "tmpfs", {}) {}
};

} // namespace testing_support
