/*
 * Damages a store file in one of several ways, opens it through a store, and checks that the
 * damaged bytes survive under another name while the store carries on with a new file. The log
 * ties the steps together: the new name is known only from the warning, so movedPathIn depends on
 * its exact wording. The original bytes have to be read before the store opens, because opening
 * moves the file.
 */
#include "platform/core/Log.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/StorageTestDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <sqlite3.h>

namespace engine {
namespace {

using test::StorageTestDir;

// Both stores share the damage handling; each case runs against each store.
struct StoreKind {
    // Becomes part of the generated test name, so it may hold only letters and digits.
    const char* name;
    // Opens the store, returns whether "Moedas" was there, then writes "Moedas" = 7 and saves.
    std::function<bool(const std::filesystem::path&)> openAndWrite;
    // Opens the store again and returns "Moedas".
    std::function<int32_t(const std::filesystem::path&)> read;
};

const StoreKind kSettings{
    "Settings",
    [](const std::filesystem::path& file) {
        SettingsStore store(file);
        // Asked before setInt, which would make the answer true in every case.
        bool had = store.hasKey("Moedas");
        store.setInt("Moedas", 7);
        store.save();
        return had;
    },
    [](const std::filesystem::path& file) { return SettingsStore(file).getInt("Moedas"); }};

const StoreKind kSave{
    "SaveFile",
    [](const std::filesystem::path& file) {
        SaveFile save(file);
        bool had = save.keyExists("Moedas");
        // No separate save step follows, unlike the settings store: the value has to reach the
        // file from this call alone.
        save.save("Moedas", 7);
        return had;
    },
    [](const std::filesystem::path& file) { return SaveFile(file).loadAs<int32_t>("Moedas"); }};

void writeGarbage(const std::filesystem::path& file) {
    std::string bytes;
    for (int i = 0; i < 9000; ++i) {
        // Gives the same bytes on every run: 7, 138, 13 and so on. The first is not the "S" that a
        // SQLite file starts with, so the header is already wrong.
        bytes.push_back(static_cast<char>((i * 131 + 7) % 256));
    }
    test::writeBytes(file, bytes);
}

// A real store file with many pages, cut in half as a crash during a copy would leave it.
void writeTruncatedDatabase(const std::filesystem::path& file) {
    {
        SettingsStore store(file);
        // 400 values of 200 characters make about 80,000 bytes, so halving the file is sure to cut
        // away pages that hold data.
        for (int i = 0; i < 400; ++i) {
            store.setString("GolSalvoCampinho" + std::to_string(i), std::string(200, 'g'));
        }
        store.setInt("Moedas", 3);
        store.save();
    }
    // The block above has closed the store, so nothing writes to the file after the cut. The start
    // of the file stays whole and still looks like SQLite.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
}

// A sound SQLite file, but not one of ours: its table has other columns.
void writeForeignDatabase(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // The table has the name the stores use, so finding "entries" is not enough to accept the
    // file; the columns have to be looked at.
    sqlite3_exec(db, "CREATE TABLE entries(a, b); INSERT INTO entries VALUES(1, 2);", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
}

struct Damage {
    const char* name;
    void (*make)(const std::filesystem::path&);
};

class DamagedStore : public testing::TestWithParam<std::tuple<StoreKind, Damage>> {};

// Returns the text between the two phrases: "moved it to /tmp/a.db.damaged-1 and starting from
// defaults" gives "/tmp/a.db.damaged-1". Empty when either phrase is missing.
std::string movedPathIn(const std::string& warning) {
    const std::string from = "moved it to ";
    const std::string to = " and starting from defaults";
    auto start = warning.find(from);
    auto end = warning.find(to);
    if (start == std::string::npos || end == std::string::npos) {
        return {};
    }
    return warning.substr(start + from.size(), end - start - from.size());
}

TEST_P(DamagedStore, IsMovedAsideIntactAndTheStoreStartsFromDefaults) {
    const auto& [kind, damage] = GetParam();
    StorageTestDir dir;
    auto file = dir / "store.db";
    damage.make(file);
    std::string original = test::readBytes(file);
    // Catches a damage helper that wrote nothing: a missing file also reads as empty, and
    // comparing two empty strings would prove nothing.
    ASSERT_FALSE(original.empty());

    // Starts after the damage is made, so the count below covers only what the stores log from
    // here on.
    LogCapture log;
    // The truncated file was written with "Moedas" = 3, so true here would mean that old values
    // had leaked into the new store.
    EXPECT_FALSE(kind.openAndWrite(file));
    ASSERT_EQ(log.lines().size(), 1u);
    const LogLine& line = log.lines()[0];
    EXPECT_EQ(line.level, LogLevel::Warning);
    std::string moved = movedPathIn(line.text);
    ASSERT_FALSE(moved.empty()) << line.text;
    EXPECT_TRUE(moved.starts_with(file.string() + ".damaged-")) << moved;
    // Not EXPECT_EQ: a mismatch would print both files.
    EXPECT_TRUE(test::readBytes(moved) == original)
        << "the moved file differs from the damaged one";

    // A second opening finds the 7 and logs nothing more, which shows that the replacement file is
    // itself sound.
    EXPECT_EQ(kind.read(file), 7);
    EXPECT_EQ(log.lines().size(), 1u);
}

// Two stores times three kinds of damage give six tests, with names such as SettingsGarbage.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStore,
    testing::Combine(testing::Values(kSettings, kSave),
                     testing::Values(Damage{"Garbage", writeGarbage},
                                     Damage{"Truncated", writeTruncatedDatabase},
                                     Damage{"Foreign", writeForeignDatabase})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

TEST(DamagedStore, SecondDamageInTheSameSecondGetsItsOwnName) {
    StorageTestDir dir;
    auto file = dir / "settings.db";
    LogCapture log;
    // Each pass damages the same path, and its store is closed before the next pass writes there
    // again.
    for (int i = 0; i < 2; ++i) {
        writeGarbage(file);
        SettingsStore store(file);
    }
    ASSERT_EQ(log.lines().size(), 2u);
    std::string first = movedPathIn(log.lines()[0].text);
    std::string second = movedPathIn(log.lines()[1].text);
    // With one name for both, the second move would collide with the first copy; both files must
    // still exist.
    EXPECT_NE(first, second);
    EXPECT_TRUE(std::filesystem::exists(first));
    EXPECT_TRUE(std::filesystem::exists(second));
}

} // namespace
} // namespace engine
