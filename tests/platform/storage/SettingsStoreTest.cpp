/*
 * Checks that SettingsStore answers from memory at once, and that its changes reach the file at a
 * flush: on save, focus loss, quitting, destruction or after five seconds of frame time. OnDisk
 * looks at the file through a separate store while the tested one may still be open, which is how
 * the cases tell unsaved from saved. Sample values test exact round trips under two locales.
 * StoreWrites records the SQL a flush runs, and FileSizeLimit makes writing fail so that retries
 * and warnings can be checked.
 */
#include "platform/storage/SettingsStore.h"

#include "platform/core/Log.h"
#include "platform/storage/StorageTestDir.h"
#include "support/StoreFileCopy.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <csignal>
#include <functional>
#include <limits>
#include <locale>
#include <sqlite3.h>
#include <sys/resource.h>

namespace engine {
namespace {

using test::StorageTestDir;
using OnDisk = testing_support::StoreOnDisk<SettingsStore>;

// Keeps the order in which the warnings were logged; tests below rely on it when they check a line
// by its index.
std::vector<std::string> warnings(const LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& line : log.lines()) {
        if (line.level == LogLevel::Warning) {
            out.push_back(line.text);
        }
    }
    return out;
}

float floatFromBits(uint32_t bits) {
    return std::bit_cast<float>(bits);
}

// The type held by value decides which setter writes the sample and which getter reads it back.
struct Sample {
    std::string key;
    std::variant<int32_t, float, std::string> value;
};

// Values that break naive encodings: extremes, NaN payloads, signed zero, denormals, texts with
// separators and embedded zero bytes.
std::vector<Sample> samples() {
    // The text with an embedded zero is given its length of 3, as building it from the bare
    // literal would stop at the zero and leave just "a". The pattern 0xffa00001 is a NaN with its
    // quiet bit clear, which a conversion to double and back may change, so it shows whether
    // floats are kept as raw bits.
    return {
        {"int zero", 0},
        {"int min", std::numeric_limits<int32_t>::min()},
        {"int max", std::numeric_limits<int32_t>::max()},
        {"int minus one", -1},
        {"float decimal", 0.1f},
        {"float negative zero", -0.0f},
        {"float smallest denormal", std::numeric_limits<float>::denorm_min()},
        {"float negative denormal", floatFromBits(0x80000001u)},
        {"float quiet NaN payload", floatFromBits(0x7fc12345u)},
        {"float negative NaN payload", floatFromBits(0xffa00001u)},
        {"float infinity", std::numeric_limits<float>::infinity()},
        {"float max", std::numeric_limits<float>::max()},
        {"text empty", std::string()},
        {"text comma decimal", std::string("1,5")},
        {"text unicode", std::string("Campinho \xe2\x9a\xbd \xc3\xa7\xc3\xa3o")},
        {"text embedded zero", std::string("a\0b", 3)},
        {"text long", std::string(20000, 'x')},
        {"", std::string("the empty key")},
    };
}

void writeSamples(SettingsStore& store) {
    for (const auto& s : samples()) {
        // The branch is chosen at compile time for each held type, so a sample goes to its own
        // setter without a conversion between int and float.
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int32_t>) {
                    store.setInt(s.key, v);
                } else if constexpr (std::is_same_v<T, float>) {
                    store.setFloat(s.key, v);
                } else {
                    store.setString(s.key, v);
                }
            },
            s.value);
    }
}

void expectSamples(const SettingsStore& store) {
    for (const auto& s : samples()) {
        SCOPED_TRACE(s.key);
        // Absent keys read as zero or empty text, so without this check a lost "int zero" or "text
        // empty" would still pass the comparison below. A failed ASSERT leaves only this helper,
        // and the calling test goes on.
        ASSERT_TRUE(store.hasKey(s.key));
        if (const auto* i = std::get_if<int32_t>(&s.value)) {
            EXPECT_EQ(store.getInt(s.key), *i);
        } else if (const auto* f = std::get_if<float>(&s.value)) {
            // Compared as bits because a NaN is unequal to itself and -0.0 equals 0.0.
            EXPECT_EQ(std::bit_cast<uint32_t>(store.getFloat(s.key)), std::bit_cast<uint32_t>(*f));
        } else {
            EXPECT_EQ(store.getString(s.key), std::get<std::string>(s.value));
        }
    }
}

// The stores must not depend on the process locale (a decimal comma would break text numbers).
class SettingsStoreInLocale : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // setlocale returns null for a locale the machine lacks. This must come before std::locale
        // is built from the same name, which would throw, and skipping here keeps the test body
        // from running.
        if (!std::setlocale(LC_ALL, GetParam())) {
            GTEST_SKIP() << "locale " << GetParam() << " is not installed";
        }
        // The C functions and newly made C++ streams take their locale from different places, so
        // both are switched.
        std::locale::global(std::locale(GetParam()));
    }
    // The locale belongs to the whole process, so it is put back or later tests would run with
    // German number formats. This also runs after a skip in SetUp.
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        std::locale::global(std::locale::classic());
    }
    StorageTestDir dir;
};

TEST_P(SettingsStoreInLocale, EveryValueComesBackBitForBitFromMemoryAndFromTheFile) {
    LogCapture log;
    {
        SettingsStore store(dir / "settings.db");
        writeSamples(store);
        // Checked before the save too, so a value damaged on its way into memory is told apart
        // from one damaged by the file.
        expectSamples(store);
        ASSERT_TRUE(store.save());
    }
    SettingsStore reopened(dir / "settings.db");
    expectSamples(reopened);
    EXPECT_TRUE(warnings(log).empty());
}

INSTANTIATE_TEST_SUITE_P(Locales, SettingsStoreInLocale, testing::Values("C", "de_DE.UTF-8"),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "de_DE.UTF-8" cannot serve as one.
                             return std::string(info.param[0] == 'C' ? "C" : "German");
                         });

TEST(SettingsStore, AbsentKeysReadAsZeroAndOtherTypedKeysAsZeroWithOneWarning) {
    StorageTestDir dir;
    SettingsStore store(dir / "settings.db");
    LogCapture log;
    EXPECT_EQ(store.getInt("Moedas"), 0);
    EXPECT_EQ(store.getFloat("volumeMusic"), 0.0f);
    EXPECT_EQ(store.getString("LevelSalvo"), "");
    EXPECT_FALSE(store.hasKey("Moedas"));
    EXPECT_TRUE(warnings(log).empty());

    store.setFloat("TempoGlobal", 12.5f);
    store.setString("SavePower", "7");
    // Three reads of the wrong type give three warnings in order: two for TempoGlobal, which holds
    // a float, then one for SavePower. The text "7" is not converted to a number, so it reads as
    // 0.
    EXPECT_EQ(store.getInt("TempoGlobal"), 0);
    EXPECT_EQ(store.getString("TempoGlobal"), "");
    EXPECT_EQ(store.getFloat("SavePower"), 0.0f);
    auto lines = warnings(log);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("\"TempoGlobal\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[2].find("\"SavePower\""), std::string::npos) << lines[2];

    // A write of another type replaces the key's type.
    store.setInt("TempoGlobal", 3);
    EXPECT_EQ(store.getInt("TempoGlobal"), 3);
    EXPECT_EQ(warnings(log).size(), 3u);
}

TEST(SettingsStore, DeletedKeysStayDeletedInTheFile) {
    StorageTestDir dir;
    {
        SettingsStore store(dir / "settings.db");
        store.setInt("Moedas", 10);
        store.setInt("Dinheiro", 2);
        ASSERT_TRUE(store.save());
        // Moedas is already in the file here, so the deletion has to be written as a change of its
        // own; forgetting the key in memory would let it return on reopening.
        store.deleteKey("Moedas");
        ASSERT_TRUE(store.save());
    }
    {
        SettingsStore store(dir / "settings.db");
        EXPECT_FALSE(store.hasKey("Moedas"));
        EXPECT_EQ(store.getInt("Dinheiro"), 2);
        // Keys written after delete-all, in the same flush, survive it.
        store.deleteAll();
        // deleteAll shows in memory at once, before any flush, and covers keys that were loaded
        // from the file.
        EXPECT_FALSE(store.hasKey("Dinheiro"));
        store.setString("LevelSalvo", "Beach");
        ASSERT_TRUE(store.save());
    }
    SettingsStore store(dir / "settings.db");
    EXPECT_FALSE(store.hasKey("Dinheiro"));
    EXPECT_EQ(store.getString("LevelSalvo"), "Beach");
}

// One way of making the store flush. The name is also the test's name, and the test compares it to
// recognize "Destroyed".
struct FlushTrigger {
    const char* name;
    std::function<void(SettingsStore&)> fire;
};

class SettingsStoreFlush : public testing::TestWithParam<FlushTrigger> {};

TEST_P(SettingsStoreFlush, WritesReachTheFileOnlyWhenThePlatformFlushes) {
    StorageTestDir dir;
    auto file = dir / "settings.db";
    // Held by pointer so that the "Destroyed" case can end the store's life in the middle of the
    // test.
    auto store = std::make_unique<SettingsStore>(file);
    store->setInt("Moedas", 5);
    // One second is below the five-second flush, so the key must still be missing from the file.
    store->frameEnd(1.0f);
    EXPECT_FALSE(OnDisk(file)->hasKey("Moedas"));

    GetParam().fire(*store);
    // The "Destroyed" trigger does nothing in fire, which only gets a reference; destroying the
    // store is left to the test that owns it.
    if (std::string(GetParam().name) == "Destroyed") {
        store.reset();
    }
    EXPECT_EQ(OnDisk(file)->getInt("Moedas"), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, SettingsStoreFlush,
    testing::Values(FlushTrigger{"Save", [](SettingsStore& s) { s.save(); }},
                    FlushTrigger{"FocusLost", [](SettingsStore& s) { s.focusLost(); }},
                    FlushTrigger{"Quitting", [](SettingsStore& s) { s.quitting(); }},
                    FlushTrigger{"Destroyed", [](SettingsStore&) {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsStore, PeriodicFlushComesFiveRealSecondsAfterTheFirstUnsavedWrite) {
    StorageTestDir dir;
    auto file = dir / "settings.db";
    SettingsStore store(file);
    store.setInt("Moedas", 1);
    // Eight frames of 0.5 s bring the clock to 4.0 s. The next one makes 4.5 s and must not flush;
    // the one after reaches 5.0 s and must write both keys. Halves add up exactly in binary, so
    // the limit is hit without rounding.
    for (int frame = 0; frame < 8; ++frame) {
        store.frameEnd(0.5f);
    }
    // A later write does not push the flush back.
    store.setInt("Dinheiro", 2);
    store.frameEnd(0.5f);
    EXPECT_FALSE(OnDisk(file)->hasKey("Moedas"));
    store.frameEnd(0.5f);
    {
        OnDisk onDisk(file);
        EXPECT_EQ(onDisk->getInt("Moedas"), 1);
        EXPECT_EQ(onDisk->getInt("Dinheiro"), 2);
    }

    // With nothing unsaved the clock does not run: the next write starts a fresh five seconds.
    for (int frame = 0; frame < 20; ++frame) {
        store.frameEnd(0.5f);
    }
    store.setInt("Moedas", 3);
    store.frameEnd(4.0f);
    EXPECT_EQ(OnDisk(file)->getInt("Moedas"), 1);
    store.frameEnd(1.0f);
    EXPECT_EQ(OnDisk(file)->getInt("Moedas"), 3);
}

// The writes to the entries table that the SQLite connections opened while it lives make, each
// with its values filled in, in the order they ran.
class StoreWrites {
public:
    // SQLite calls attach for connections opened from now on, so this object has to be made before
    // the store whose writes it records. The cast is what sqlite3_auto_extension asks for: it
    // takes a bare function pointer but calls it with the arguments attach declares.
    StoreWrites() {
        current() = this;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&attach));
    }
    ~StoreWrites() {
        // Cancelling affects new connections only. One that is already traced still calls traced,
        // which is why the pointer is cleared and tested there before use.
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&attach));
        current() = nullptr;
    }
    StoreWrites(const StoreWrites&) = delete;
    StoreWrites& operator=(const StoreWrites&) = delete;

    std::vector<std::string> statements;

private:
    // The callbacks are static and get no object passed, so the living recorder is found here. A
    // second recorder made while the first lives would take its place.
    static StoreWrites*& current() {
        static StoreWrites* writes = nullptr;
        return writes;
    }
    static int attach(sqlite3* db, const char**, const sqlite3_api_routines*) {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &traced, nullptr);
        // Any other result would make opening the connection fail.
        return SQLITE_OK;
    }
    static int traced(unsigned, void*, void* statement, void*) {
        // For this trace event the third argument is the prepared statement. The expanded text has
        // the bound values in place, so a test can look for a key's name in it. It is null when
        // memory runs out and must be released with sqlite3_free, after it has been copied.
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        std::string text = sql ? sql : "";
        sqlite3_free(sql);
        // Only statements beginning with exactly these words count, which leaves out transactions
        // and table creation. If the store words its writes differently, for example with INSERT
        // OR REPLACE, this has to change along with it.
        bool write =
            text.starts_with("INSERT INTO entries") || text.starts_with("DELETE FROM entries");
        if (write && current()) {
            current()->statements.push_back(text);
        }
        return 0;
    }
};

TEST(SettingsStore, FlushWritesOnlyTheKeysChangedSinceTheLastOne) {
    StorageTestDir dir;
    auto file = dir / "settings.db";
    // Declared before the store, so it is there when the store opens its connection and is
    // destroyed after it.
    StoreWrites writes;
    SettingsStore store(file);
    store.setInt("Moedas", 1);
    store.setInt("Dinheiro", 1);
    store.setInt("Canhoto", 1);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(writes.statements.size(), 3u);

    writes.statements.clear();
    // One changed and one deleted key must give exactly two statements, neither naming the
    // untouched Moedas.
    store.setInt("Dinheiro", 2);
    store.deleteKey("Canhoto");
    ASSERT_TRUE(store.save());
    ASSERT_EQ(writes.statements.size(), 2u);
    for (const auto& statement : writes.statements) {
        EXPECT_EQ(statement.find("Moedas"), std::string::npos) << statement;
    }
    OnDisk onDisk(file);
    EXPECT_EQ(onDisk->getInt("Moedas"), 1);
    EXPECT_EQ(onDisk->getInt("Dinheiro"), 2);
    EXPECT_FALSE(onDisk->hasKey("Canhoto"));
}

// Caps the size of any file this process writes, the way a full disk would; works as root.
class FileSizeLimit {
public:
    // The limit holds for the whole process, so it should live only around the writes that are
    // meant to fail.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it
        // leaves the write to fail with an error that SQLite can report.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit is lowered. The hard one stays, so the destructor may raise the soft
        // limit again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes back first: with the old handler already in place, a write over the limit
        // could still end the process.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

// Files that SQLite keeps beside the database count too. An empty folder gives 0.
uintmax_t largestFile(const StorageTestDir& dir) {
    uintmax_t largest = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        largest = std::max(largest, entry.file_size());
    }
    return largest;
}

TEST(SettingsStore, FailedFlushKeepsThePreviousFileAndIsRetriedWithOneWarning) {
    StorageTestDir dir;
    auto file = dir / "settings.db";
    SettingsStore store(file);
    store.setInt("Moedas", 1);
    ASSERT_TRUE(store.save());

    LogCapture log;
    store.setInt("Moedas", 2);
    // This text of 1,048,576 bytes is far larger than what the small first save left on disk, so
    // the flush cannot fit under the limit set below.
    store.setString("Big", std::string(1 << 20, 'b'));
    {
        FileSizeLimit full(largestFile(dir));
        EXPECT_FALSE(store.save());
        // Ten one-second frames go past the five-second mark while writing still fails, so the
        // store retries on its own and must not warn again.
        for (int frame = 0; frame < 10; ++frame) {
            store.frameEnd(1.0f);
        }
    }
    EXPECT_EQ(warnings(log).size(), 1u);
    EXPECT_EQ(store.getInt("Moedas"), 2);
    {
        OnDisk onDisk(file);
        // The small change to Moedas must not reach the file without Big: a flush is written whole
        // or not at all.
        EXPECT_EQ(onDisk->getInt("Moedas"), 1);
        EXPECT_FALSE(onDisk->hasKey("Big"));
    }

    // The limit is gone, and five seconds in one frame are enough for the next retry however far
    // the clock had come. No new write is needed to set it off.
    store.frameEnd(5.0f);
    OnDisk onDisk(file);
    EXPECT_EQ(onDisk->getInt("Moedas"), 2);
    EXPECT_EQ(onDisk->getString("Big").size(), size_t{1} << 20);
    EXPECT_EQ(warnings(log).size(), 1u);
}

TEST(SettingsStore, UnwritableFolderFailsFlushesUntilItIsFixed) {
    StorageTestDir dir;
    // A file where the folder should be: creating the database fails even for root.
    test::writeBytes(dir / "data", "not a folder");
    SettingsStore store(dir / "data" / "settings.db");
    LogCapture log;
    store.setInt("Moedas", 4);
    EXPECT_FALSE(store.save());
    // The second failure has the same cause and must stay silent, so the count below is 1 and not
    // 2.
    EXPECT_FALSE(store.save());
    EXPECT_EQ(warnings(log).size(), 1u);

    std::filesystem::remove(dir / "data");
    // Nothing is left at that path, so the save must create the folder and the database before it
    // writes the value kept since the first attempt.
    EXPECT_TRUE(store.save());
    EXPECT_EQ(OnDisk(dir / "data" / "settings.db")->getInt("Moedas"), 4);
}

} // namespace
} // namespace engine
