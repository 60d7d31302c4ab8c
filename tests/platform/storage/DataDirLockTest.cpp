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

// A link (or a second name of another file) planted as the lock file is never written through:
// it is replaced by a plain file of the game's own, which then locks as any other.
TEST(DataDirLock, APlantedLinkIsReplacedNotWrittenThrough) {
    test::StorageTestDir dir;
    auto dataDir = dir / "kickchain";
    std::filesystem::create_directories(dataDir);
    const auto victim = dir / "victim.txt";
    using Plant = void (*)(const std::filesystem::path&, const std::filesystem::path&);
    const std::pair<const char*, Plant> plants[] = {
        {"symbolic link",
         [](const std::filesystem::path& v, const std::filesystem::path& l) {
             std::filesystem::create_symlink(v, l);
         }},
        {"dangling link",
         [](const std::filesystem::path& v, const std::filesystem::path& l) {
             std::filesystem::create_symlink(v.string() + ".none", l);
         }},
        {"hard link",
         [](const std::filesystem::path& v, const std::filesystem::path& l) {
             std::filesystem::create_hard_link(v, l);
         }},
    };
    for (const auto& [what, plant] : plants) {
        SCOPED_TRACE(what);
        test::writeBytes(victim, "keep me");
        std::filesystem::remove(dataDir / "kickchain.lock");
        plant(victim, dataDir / "kickchain.lock");
        std::string error;
        auto lock = DataDirLock::acquire(dataDir, error);
        ASSERT_TRUE(lock) << error;
        EXPECT_TRUE(lock->held());
        EXPECT_EQ(test::readBytes(victim), "keep me");
        EXPECT_FALSE(std::filesystem::exists(victim.string() + ".none"));
        auto status = std::filesystem::symlink_status(dataDir / "kickchain.lock");
        EXPECT_EQ(status.type(), std::filesystem::file_type::regular);
        EXPECT_EQ(std::filesystem::hard_link_count(dataDir / "kickchain.lock"), 1u);
        EXPECT_EQ(test::readBytes(dataDir / "kickchain.lock"), std::to_string(getpid()) + "\n");
        EXPECT_EQ(acquireInChild(dataDir), 1);
    }
}

} // namespace
} // namespace engine
