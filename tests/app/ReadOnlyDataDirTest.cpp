// A data folder the game cannot write to (a read-only mount, with no lock file in it yet) does not
// stop the game: it starts, reads the player's progress, plays, and says why nothing is saved.
#include "platform/storage/SettingsStore.h"
#include "support/GameHarness.h"
#include "support/PrivateTmpfs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using testing_support::GameHarness;

// A file that cannot be opened reads as an empty string. Binary mode keeps the bytes as they are
// on disk, since the test compares the whole file before and after.
std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ReadOnlyDataDir, TheGameStartsPlaysAndKeepsTheProgressInMemory) {
    std::string why;
    auto disk = testing_support::PrivateTmpfs::open(4 << 20, why);
    if (!disk) {
        GTEST_SKIP() << "no private tmpfs here: " << why;
    }
    auto dataDir = disk->path() / "kickchain";
    {
        // The store is destroyed at the end of this block, before the mount turns read-only and
        // the game opens the same file.
        engine::SettingsStore settings(dataDir / "settings.db");
        settings.setInt("Campinho", 7);
        ASSERT_TRUE(settings.save());
    }
    std::string before = bytesOf(dataDir / "settings.db");
    disk->setReadOnly(true);
    {
        GameHarness h(dataDir);
        // A constructor returns nothing to check, so HasFailure() asks whether anything failed
        // while the harness was built.
        ASSERT_FALSE(HasFailure()) << "the game did not start";
        EXPECT_EQ(h.game().settings().getInt("Campinho"), 7);
        h.load("Campinho");
        h.seconds(2.0f);
        h.game().settings().setInt("Moedas", 3);
        // The failed save must not take the value out of memory, so it is read back right after.
        EXPECT_FALSE(h.game().settings().save());
        EXPECT_EQ(h.game().settings().getInt("Moedas"), 3);

        int cannotSave = 0;
        for (const auto& line : h.log().lines()) {
            EXPECT_EQ(line.text.find("damaged"), std::string::npos) << line.text;
            if (line.text.find("progress cannot be saved") != std::string::npos) {
                ++cannotSave;
                EXPECT_NE(line.text.find("read-only"), std::string::npos) << line.text;
            }
        }
        EXPECT_GE(cannotSave, 1);
    }
    // Compared inside EXPECT_TRUE so that a mismatch does not print the raw bytes of the file.
    EXPECT_TRUE(bytesOf(dataDir / "settings.db") == before);
    EXPECT_FALSE(std::filesystem::exists(dataDir / "kickchain.lock"));
    disk->setReadOnly(false);
}

} // namespace
