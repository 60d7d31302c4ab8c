#include "platform/storage/DataDirLock.h"

#include "platform/storage/StorageTestDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

// Tries the lock in a child process, as a second copy of the game would. The exit code says
// what happened: 0 acquired, 1 refused with the expected message, 2 refused otherwise.
int acquireInChild(const std::filesystem::path& dataDir) {
    pid_t pid = fork();
    if (pid == 0) {
        std::string error;
        auto lock = DataDirLock::acquire(dataDir, error);
        int code = lock                                                                      ? 0
                   : error == "Another Kick Chain is already running on " + dataDir.string() ? 1
                                                                                             : 2;
        _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DataDirLock, RefusesASecondHolderUntilTheFirstLetsGo) {
    test::StorageTestDir dir;
    auto dataDir = dir / "kickchain";
    std::string error;
    auto lock = DataDirLock::acquire(dataDir, error);
    ASSERT_TRUE(lock) << error;
    EXPECT_TRUE(std::filesystem::exists(dataDir / "kickchain.lock"));

    EXPECT_EQ(acquireInChild(dataDir), 1);
    lock.reset();
    EXPECT_EQ(acquireInChild(dataDir), 0);
}

TEST(DataDirLock, ReportsADirectoryThatCannotBeCreated) {
    test::StorageTestDir dir;
    test::writeBytes(dir / "file", "x");
    std::string error;
    EXPECT_FALSE(DataDirLock::acquire(dir / "file" / "kickchain", error));
    EXPECT_NE(error.find(dir.path().string()), std::string::npos) << error;
}

} // namespace
} // namespace engine
