// A full disk or a read-only folder never costs the player's progress: the store files stay
// byte for byte where they are, what they hold is read, the game plays on from memory with one
// warning per store, and the first save after the disk allows it again writes everything.
#include "platform/core/Log.h"
#include "platform/storage/DataDirLock.h"
#include "platform/storage/FaultVfs.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/StorageTestDir.h"
#include "support/PrivateExt4.h"
#include "support/PrivateTmpfs.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace engine {
namespace {

using test::StorageTestDir;

std::vector<std::string> warnings(const LogCapture& log) {
    std::vector<std::string> found;
    for (const auto& line : log.lines()) {
        if (line.level == LogLevel::Warning) {
            found.push_back(line.text);
        }
    }
    return found;
}

// The player's progress as both stores hold it.
void writeProgress(const std::filesystem::path& dir, int32_t checkpoint) {
    SettingsStore settings(dir / "settings.db");
    settings.setInt("Campinho", checkpoint);
    settings.setString("Big", std::string(20000, 'b'));
    ASSERT_TRUE(settings.save());
    SaveFile save(dir / "save.db");
    ASSERT_TRUE(save.save("Campinho", checkpoint));
}

std::map<std::string, std::string> filesIn(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename() != "filler") {
            files[entry.path().filename().string()] = test::readBytes(entry.path());
        }
    }
    return files;
}

// Plays a launch on a disk that refuses writing: progress reads back, saves fail with one warning
// per store, nothing in the folder changes. Then `allowWrites` frees the disk, and the next flush
// of each store writes the new progress.
void launchOnRefusingDisk(const std::filesystem::path& dir, const std::function<void()>& refuse,
                          const std::function<void()>& allowWrites, const std::string& reason) {
    writeProgress(dir, 12);
    auto before = filesIn(dir);
    ASSERT_EQ(before.size(), 2u);

    LogCapture log;
    refuse();
    {
        SettingsStore settings(dir / "settings.db");
        SaveFile save(dir / "save.db");
        EXPECT_EQ(settings.getInt("Campinho"), 12);
        EXPECT_EQ(settings.getString("Big").size(), 20000u);
        EXPECT_EQ(save.loadAs<int32_t>("Campinho"), 12);

        settings.setInt("Campinho", 13);
        EXPECT_FALSE(settings.save());
        settings.frameEnd(6.0f);
        EXPECT_FALSE(save.save("Campinho", 13));
        EXPECT_FALSE(save.save("muchCoins", 5));
        EXPECT_EQ(settings.getInt("Campinho"), 13);
        EXPECT_EQ(save.loadAs<int32_t>("Campinho"), 13);

        auto lines = warnings(log);
        ASSERT_EQ(lines.size(), 2u);
        for (const auto& line : lines) {
            EXPECT_NE(line.find("progress cannot be saved"), std::string::npos) << line;
            EXPECT_NE(line.find(reason), std::string::npos) << line;
            EXPECT_EQ(line.find("damaged"), std::string::npos) << line;
        }
        EXPECT_TRUE(filesIn(dir) == before) << "the store files changed while writes failed";

        allowWrites();
        EXPECT_TRUE(settings.save());
        EXPECT_TRUE(save.flush());
        EXPECT_EQ(warnings(log).size(), 2u);
    }
    EXPECT_EQ(filesIn(dir).size(), 2u) << "a file was moved aside or left behind";
    SettingsStore settings(dir / "settings.db");
    SaveFile save(dir / "save.db");
    EXPECT_EQ(settings.getInt("Campinho"), 13);
    EXPECT_EQ(settings.getString("Big").size(), 20000u);
    EXPECT_EQ(save.loadAs<int32_t>("Campinho"), 13);
    EXPECT_EQ(save.loadAs<int32_t>("muchCoins"), 5);
}

class InjectedDiskFault : public testing::TestWithParam<test::DiskFault> {};

TEST_P(InjectedDiskFault, KeepsTheFilesAndSavesOnceTheDiskAllows) {
    StorageTestDir dir;
    std::unique_ptr<test::InjectedFault> fault;
    launchOnRefusingDisk(
        dir.path(), [&] { fault = std::make_unique<test::InjectedFault>(GetParam()); },
        [&] { fault.reset(); }, GetParam() == test::DiskFault::Full ? "disk is full" : "");
}

TEST_P(InjectedDiskFault, ANewStoreWaitsForTheDiskWithOneWarning) {
    StorageTestDir dir;
    LogCapture log;
    {
        test::InjectedFault fault(GetParam());
        SaveFile save(dir / "save.db");
        EXPECT_FALSE(save.save("Campinho", 3));
        EXPECT_FALSE(save.save("Beach", 4));
        EXPECT_EQ(warnings(log).size(), 1u);
        EXPECT_TRUE(filesIn(dir.path()).empty()) << "a failed first save left a file behind";
    }
    SaveFile save(dir / "save.db");
    EXPECT_TRUE(save.load("Campinho").has_value() == false);
}

INSTANTIATE_TEST_SUITE_P(Faults, InjectedDiskFault,
                         testing::Values(test::DiskFault::Full, test::DiskFault::ReadOnly),
                         [](const auto& info) {
                             return info.param == test::DiskFault::Full ? "FullDisk" : "ReadOnly";
                         });

// The same on a real small disk, where the machine allows a private mount.
#define SMALL_DISK_OR_SKIP(disk)                                                                   \
    std::string why;                                                                               \
    auto disk = testing_support::PrivateTmpfs::open(512 * 1024, why);                              \
    if (!disk) {                                                                                   \
        GTEST_SKIP() << "no private tmpfs here: " << why;                                          \
    }

TEST(RealDisk, AFullDiskKeepsTheFilesAndTheProgressComesBackWithSpace) {
    SMALL_DISK_OR_SKIP(disk);
    launchOnRefusingDisk(
        disk->path(), [&] { disk->fill(); }, [&] { disk->freeSpace(); }, "disk is full");
}

TEST(RealDisk, AReadOnlyFolderKeepsTheFilesAndSaysSo) {
    SMALL_DISK_OR_SKIP(disk);
    launchOnRefusingDisk(
        disk->path(), [&] { disk->setReadOnly(true); }, [&] { disk->setReadOnly(false); },
        "is read-only");
}

TEST(RealDisk, AReadOnlyFolderStillLocksOrPlaysWithoutALock) {
    SMALL_DISK_OR_SKIP(disk);
    auto withLock = disk->path() / "locked";
    auto withoutLock = disk->path() / "fresh";
    std::string error;
    ASSERT_TRUE(DataDirLock::acquire(withLock, error)) << error;
    std::filesystem::create_directory(withoutLock);
    disk->setReadOnly(true);

    auto lock = DataDirLock::acquire(withLock, error);
    ASSERT_TRUE(lock) << error;
    EXPECT_TRUE(lock->held());

    lock = DataDirLock::acquire(withoutLock, error);
    ASSERT_TRUE(lock) << error;
    EXPECT_FALSE(lock->held());
    EXPECT_NE(lock->unheldReason().find("Read-only file system"), std::string::npos)
        << lock->unheldReason();
    lock.reset();
    disk->setReadOnly(false);
}

// An ext4 with 1 KB blocks gives SQLite's memory-mapped shared files holes in each 4 KB page; a
// write through the map into a hole on a full disk is a SIGBUS, not an error code. Filling the disk
// while the stores are open and saving makes SQLite reach those holes.
#define SMALL_EXT4_OR_SKIP(disk)                                                                   \
    std::string why;                                                                               \
    auto disk = testing_support::PrivateExt4::open(8 << 20, why);                                  \
    if (!disk) {                                                                                   \
        GTEST_SKIP() << "no private ext4 with 1 KB blocks here: " << why;                          \
    }

TEST(RealDisk, AnExt4WithSmallBlocksKeepsTheFilesAndSavesOnceTheDiskAllows) {
    SMALL_EXT4_OR_SKIP(disk);
    launchOnRefusingDisk(
        disk->path(), [&] { disk->fill(); }, [&] { disk->freeSpace(); }, "disk is full");
}

TEST(RealDisk, AnExt4WithSmallBlocksFillingDuringARunLosesNothing) {
    SMALL_EXT4_OR_SKIP(disk);
    const auto& dir = disk->path();
    writeProgress(dir, 1);
    // However little room the disk has left when a save comes, the save fails or succeeds, and
    // the progress reaches the file once there is room again.
    constexpr int kMostKilobytesLeft = 64;
    for (int left = 0; left <= kMostKilobytesLeft; ++left) {
        SCOPED_TRACE(std::to_string(left) + " KB left");
        SettingsStore settings(dir / "settings.db");
        SaveFile save(dir / "save.db");
        disk->fillLeaving(static_cast<size_t>(left) * 1024);
        settings.setInt("Campinho", left);
        settings.save();
        save.save("Campinho", left);
        disk->freeSpace();
        EXPECT_TRUE(settings.save());
        EXPECT_TRUE(save.flush());
    }
    SettingsStore settings(dir / "settings.db");
    SaveFile save(dir / "save.db");
    EXPECT_EQ(settings.getInt("Campinho"), kMostKilobytesLeft);
    EXPECT_EQ(settings.getString("Big").size(), 20000u);
    EXPECT_EQ(save.loadAs<int32_t>("Campinho"), kMostKilobytesLeft);
}

} // namespace
} // namespace engine
