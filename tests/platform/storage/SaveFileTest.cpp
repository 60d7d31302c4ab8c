/*
 * Saves values of the supported types and checks what a SaveFile gives back from memory and from
 * its file, including absent keys, wrong types, deletion and a save that fails. The cases work in
 * their own temporary folder and count the warnings in a LogCapture. Persistence is checked
 * through a second store on the same path: either after the first has been destroyed, or through
 * StoreOnDisk while the first is still open.
 */
#include "platform/storage/SaveFile.h"

#include "platform/core/Log.h"
#include "platform/storage/StorageTestDir.h"
#include "support/StoreFileCopy.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>

namespace engine {
namespace {

using test::StorageTestDir;

int warningCount(const LogCapture& log) {
    int n = 0;
    for (const auto& line : log.lines()) {
        n += line.level == LogLevel::Warning ? 1 : 0;
    }
    return n;
}

// Same value, bit for bit: NaN compares unequal to itself and -0.0 equal to 0.0.
bool sameBits(const SaveValue& a, const SaveValue& b) {
    // The held type must match first: an int 1 is not the same as true, and std::get below would
    // throw if b held another type than a.
    if (a.index() != b.index()) {
        return false;
    }
    return std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            const auto& y = std::get<T>(b);
            // Strings and records keep text on the heap, so their raw bytes hold pointers that
            // differ between equal values. They are compared with == and the plain numbers and
            // vectors by their bytes.
            if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, SaveRecord>) {
                return x == y;
            } else {
                return std::memcmp(&x, &y, sizeof x) == 0;
            }
        },
        a);
}

// Sets an exact pattern, which a float literal cannot do for a NaN payload such as the one in
// 0x7fc0beef.
float fromBits(uint32_t bits) {
    return std::bit_cast<float>(bits);
}

const std::vector<std::pair<std::string, SaveValue>>& samples() {
    // The floats include values that a detour through text or a comparison by value would lose:
    // NaN payloads, -0.0 and denormals such as 1e-40, which lies below the smallest normal float
    // of about 1.2e-38.
    static const std::vector<std::pair<std::string, SaveValue>> values = {
        {"Boolean", true},
        {"FacebookPosted", false},
        {"Integer", std::numeric_limits<int32_t>::min()},
        {"muchCoins", 123456},
        {"Floating", fromBits(0x7fc0beefu)},
        {"Negative zero", -0.0f},
        {"Denormal", std::numeric_limits<float>::denorm_min()},
        {"String", std::string("ExampleText \xe2\x9a\xbd")},
        {"Vector2", glm::vec2(0.5f, -0.0f)},
        {"Vector3", glm::vec3(1.0f, fromBits(0xffc00001u), 1e-40f)},
        {"Vector2Int", glm::ivec2(-1, std::numeric_limits<int32_t>::max())},
        {"Vector3Int", glm::ivec3(7, 0, std::numeric_limits<int32_t>::min())},
        {"CustomClass",
         SaveRecord{"CustomClassExample", R"({"intData":1,"floatData":0.5,"stringData":"é"})"}},
        {"Empty record", SaveRecord{}},
    };
    return values;
}

TEST(SaveFile, EveryTypeRoundTripsThroughTheFile) {
    StorageTestDir dir;
    LogCapture log;
    {
        // The scope destroys the first store before the second opens, so the values below can only
        // come from the file.
        SaveFile save(dir / "save.db");
        for (const auto& [key, value] : samples()) {
            ASSERT_TRUE(save.save(key, value)) << key;
        }
    }
    SaveFile save(dir / "save.db");
    for (const auto& [key, value] : samples()) {
        auto loaded = save.load(key);
        ASSERT_TRUE(loaded.has_value()) << key;
        EXPECT_TRUE(sameBits(*loaded, value)) << key;
    }
    EXPECT_EQ(save.loadAs<glm::ivec3>("Vector3Int"),
              glm::ivec3(7, 0, std::numeric_limits<int32_t>::min()));
    EXPECT_EQ(save.loadAs<SaveRecord>("CustomClass").type, "CustomClassExample");
    EXPECT_EQ(warningCount(log), 0);
}

TEST(SaveFile, LoadAsGivesZeroForAbsentKeysAndForOtherTypesWithOneWarning) {
    StorageTestDir dir;
    SaveFile save(dir / "save.db");
    LogCapture log;
    // Absent keys give a zero, empty or false value without a warning, whatever type is asked for.
    EXPECT_FALSE(save.keyExists("Boleta2"));
    EXPECT_FALSE(save.load("Boleta2").has_value());
    EXPECT_FALSE(save.loadAs<bool>("Boleta2"));
    EXPECT_EQ(save.loadAs<int32_t>("muchCoins"), 0);
    EXPECT_EQ(save.loadAs<float>("Floating"), 0.0f);
    EXPECT_EQ(save.loadAs<std::string>("String"), "");
    EXPECT_EQ(save.loadAs<glm::vec3>("Vector3"), glm::vec3(0.0f));
    EXPECT_EQ(save.loadAs<glm::ivec2>("Vector2Int"), glm::ivec2(0));
    EXPECT_EQ(save.loadAs<SaveRecord>("CustomClass"), SaveRecord{});
    EXPECT_EQ(warningCount(log), 0);

    save.save("muchCoins", 40);
    EXPECT_TRUE(save.keyExists("muchCoins"));
    // The key now exists as an int, so asking for a bool and then for a vec2 gives zero values and
    // one warning per read, two in all. The stored 40 must survive both reads, as the last line of
    // the test checks.
    EXPECT_FALSE(save.loadAs<bool>("muchCoins"));
    EXPECT_EQ(save.loadAs<glm::vec2>("muchCoins"), glm::vec2(0.0f));
    ASSERT_EQ(warningCount(log), 2);
    EXPECT_NE(log.lines().back().text.find("\"muchCoins\""), std::string::npos);
    EXPECT_EQ(save.loadAs<int32_t>("muchCoins"), 40);
}

TEST(SaveFile, DeleteFileRemovesFileAndKeysUntilTheNextSave) {
    StorageTestDir dir;
    auto file = dir / "save.db";
    SaveFile save(file);
    EXPECT_FALSE(save.fileExists());
    ASSERT_TRUE(save.save("Boleta2", true));
    ASSERT_TRUE(save.save("Campinho", 12));
    EXPECT_TRUE(save.fileExists());

    save.deleteFile();
    EXPECT_FALSE(save.fileExists());
    EXPECT_FALSE(save.keyExists("Boleta2"));
    // Matching by prefix also covers the files SQLite puts beside a database, such as save.db-wal
    // or save.db-journal.
    EXPECT_TRUE(dir.filesStartingWith("save.db").empty());

    // The store stays usable after deleteFile. This save has to make a new file holding muchCash
    // alone; Campinho would show up again if the old keys were still kept for writing.
    ASSERT_TRUE(save.save("muchCash", 3));
    EXPECT_TRUE(save.fileExists());
    testing_support::StoreOnDisk<SaveFile> reopened(file);
    EXPECT_FALSE(reopened->keyExists("Campinho"));
    EXPECT_EQ(reopened->loadAs<int32_t>("muchCash"), 3);
}

TEST(SaveFile, FailedSaveKeepsTheValueInMemoryAndWritesItWithTheNextSave) {
    StorageTestDir dir;
    // A file where the folder should be: creating the database fails even for root.
    test::writeBytes(dir / "data", "not a folder");
    auto file = dir / "data" / "save.db";
    SaveFile save(file);
    LogCapture log;
    EXPECT_FALSE(save.save("Boleta2", true));
    EXPECT_EQ(warningCount(log), 1);
    // The failed save is visible to readers at once: memory is updated even though save returned
    // false.
    EXPECT_TRUE(save.loadAs<bool>("Boleta2"));

    std::filesystem::remove(dir / "data");
    // Saving another key must also write the pending Boleta2, and has to create the missing folder
    // first. The warning count stays at 1 from the earlier failure.
    EXPECT_TRUE(save.save("muchCoins", 9));
    testing_support::StoreOnDisk<SaveFile> reopened(file);
    EXPECT_TRUE(reopened->loadAs<bool>("Boleta2"));
    EXPECT_EQ(reopened->loadAs<int32_t>("muchCoins"), 9);
    EXPECT_EQ(warningCount(log), 1);
}

} // namespace
} // namespace engine
