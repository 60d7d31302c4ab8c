// The stores' files as a person reads them with any SQLite tool, and files of earlier builds.
#include "platform/core/Log.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/StorageTestDir.h"
#include "support/StoreFileCopy.h"

#include <gtest/gtest.h>

#include <bit>
#include <sqlite3.h>
#include <string>

namespace engine {
namespace {

using test::StorageTestDir;

// What SQLite itself holds for a key on the disk: its storage class and its value as text.
struct Stored {
    // As SQLite's typeof names it, such as "integer", "real" or "text"; empty when the key has no
    // row.
    std::string storageClass;
    std::string text;
};

Stored stored(const std::filesystem::path& file, const std::string& key) {
    // An open store holds its file to itself: read a copy.
    testing_support::StoreFileCopy copy(file);
    sqlite3* db = nullptr;
    Stored out;
    // Read-only without the create flag, so a missing copy fails to open instead of becoming a
    // new, empty database.
    if (sqlite3_open_v2(copy.path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT typeof(value), CAST(value AS TEXT) FROM entries WHERE key = ?1",
                           -1, &q, nullptr);
        sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(q) == SQLITE_ROW) {
            out.storageClass = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
            const unsigned char* t = sqlite3_column_text(q, 1);
            // A NULL value comes back as a null pointer. The text belongs to the statement, so it
            // is copied before the finalize below.
            out.text = t ? reinterpret_cast<const char*>(t) : "";
        }
        sqlite3_finalize(q);
    }
    // Also reached when the open failed: SQLite usually hands out a handle even then, and closing
    // a null one does nothing.
    sqlite3_close(db);
    return out;
}

// A store file as the first builds wrote it: floats as their bit patterns, records as blobs.
void writeOlderFile(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // The value column has no declared type, so SQLite keeps each value in the class it was given:
    // a float's bit pattern stays an integer.
    std::string all =
        std::string("PRAGMA journal_mode=WAL; CREATE TABLE entries(key TEXT PRIMARY KEY "
                    "NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID; ") +
        sql;
    ASSERT_EQ(sqlite3_exec(db, all.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_close(db);
}

constexpr float kTime = 22.599827f;

TEST(StoredForm, NumbersAndTextsAreSqlitesOwnIntegersRealsAndTexts) {
    StorageTestDir dir;
    {
        SettingsStore settings(dir / "settings.db");
        settings.setFloat("TempoGlobal", kTime);
        settings.setFloat("volumeMusic", 1.0f);
        // Negative zero equals 0.0f under ==, so only the comparison of bits further down can tell
        // whether the sign was kept.
        settings.setFloat("odd", -0.0f);
        settings.setInt("Moedas", 1250);
        settings.setString("LevelSalvo", "Campinho");
        ASSERT_TRUE(settings.save());
        SaveFile save(dir / "save.db");
        save.save("Floating", kTime);
        save.save("muchCoins", 1250);
        save.save("FacebookPosted", true);
        save.save("CustomClass", SaveRecord{"CustomClassExample", R"({"intData":9})"});
    }
    EXPECT_EQ(stored(dir / "settings.db", "TempoGlobal").storageClass, "real");
    // The float nearest to 22.599827 is about 22.5998268, and widened to a double its text starts
    // with 22.599826. The digits after that are left out of the comparison.
    EXPECT_EQ(stored(dir / "settings.db", "TempoGlobal").text.substr(0, 9), "22.599826");
    // The ".0" shows a real: a whole number kept as an integer would read "1".
    EXPECT_EQ(stored(dir / "settings.db", "volumeMusic").text, "1.0");
    EXPECT_EQ(stored(dir / "settings.db", "Moedas").storageClass, "integer");
    EXPECT_EQ(stored(dir / "settings.db", "Moedas").text, "1250");
    EXPECT_EQ(stored(dir / "settings.db", "LevelSalvo").storageClass, "text");
    EXPECT_EQ(stored(dir / "save.db", "Floating").storageClass, "real");
    EXPECT_EQ(stored(dir / "save.db", "muchCoins").text, "1250");
    EXPECT_EQ(stored(dir / "save.db", "FacebookPosted").text, "1");
    // A record is kept as its class name, one space and its JSON.
    EXPECT_EQ(stored(dir / "save.db", "CustomClass").text, R"(CustomClassExample {"intData":9})");

    // The stores that wrote the values were closed at the end of the block, so these new ones have
    // to get them from the files.
    SettingsStore settings(dir / "settings.db");
    EXPECT_EQ(std::bit_cast<uint32_t>(settings.getFloat("TempoGlobal")),
              std::bit_cast<uint32_t>(kTime));
    EXPECT_EQ(std::bit_cast<uint32_t>(settings.getFloat("odd")), std::bit_cast<uint32_t>(-0.0f));
    SaveFile save(dir / "save.db");
    EXPECT_EQ(save.loadAs<SaveRecord>("CustomClass"),
              (SaveRecord{"CustomClassExample", R"({"intData":9})"}));
}

TEST(StoredForm, FilesOfEarlierBuildsOpenAndAreWrittenAgainInTheNewForm) {
    StorageTestDir dir;
    // For kTime this is 1102367858, the number an older file holds in place of 22.599827.
    uint32_t bits = std::bit_cast<uint32_t>(kTime);
    // The settings file has type codes of its own: here 2 marks a float and 1 an int, while in the
    // save file a float is 3.
    std::string floatRow = "'TempoGlobal', 2, " + std::to_string(bits);
    writeOlderFile(dir / "settings.db",
                   ("INSERT INTO entries VALUES(" + floatRow + "), ('Moedas', 1, 40);").c_str());
    // Save-file codes: 3 a float, 9 a record (a blob of the name's length, the name, the JSON).
    std::string saveFloat = "'Floating', 3, " + std::to_string(bits);
    writeOlderFile(
        dir / "save.db",
        ("INSERT INTO entries VALUES(" + saveFloat +
         "), ('CustomClass', 9, X'140000003138437573746F6D436C6173734578616D706C657B7D');")
            .c_str());
    LogCapture log;
    {
        SettingsStore settings(dir / "settings.db");
        EXPECT_EQ(settings.getFloat("TempoGlobal"), kTime);
        EXPECT_EQ(settings.getInt("Moedas"), 40);
        SaveFile save(dir / "save.db");
        EXPECT_EQ(save.loadAs<float>("Floating"), kTime);
        EXPECT_EQ(save.loadAs<SaveRecord>("CustomClass"),
                  (SaveRecord{"18CustomClassExample", "{}"}));
        // Reading alone converts nothing on the disk: after getFloat the row is still the old
        // integer.
        EXPECT_EQ(stored(dir / "settings.db", "TempoGlobal").storageClass, "integer");
        // Any save brings every value of the older form along.
        save.save("muchCoins", 1);
        // Neither of these keys was saved again; saving "muchCoins" rewrote them. The store is
        // still open, so this does not wait for it to close.
        EXPECT_EQ(stored(dir / "save.db", "Floating").storageClass, "real");
        EXPECT_EQ(stored(dir / "save.db", "CustomClass").text, "18CustomClassExample {}");
    }
    // An older file must not be taken for a damaged one, which would log a warning. The front line
    // is looked at only if the check fails, when there is one.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    // The test never calls save on the settings, so it was closing the store at the end of the
    // block that wrote the new form.
    EXPECT_EQ(stored(dir / "settings.db", "TempoGlobal").storageClass, "real");
    SettingsStore again(dir / "settings.db");
    // A double holds every float exactly, so going from bit pattern to real and back gives the
    // same 32 bits.
    EXPECT_EQ(std::bit_cast<uint32_t>(again.getFloat("TempoGlobal")), bits);
}

} // namespace
} // namespace engine
