/*
 * Checks how JsonLocalization chooses a language, loads its table and reports what is wrong with
 * it. The first tests feed it locale names and environment variables; the next write tables into a
 * temporary folder, capture the log, build the object and compare its texts and warnings. When the
 * table asked for cannot be used, the other language takes over, and the tests plant several kinds
 * of bad file to show it. The last test reads the tables shipped with the game and checks the
 * files themselves.
 */
#include "platform/core/Log.h"
#include "platform/services/JsonLocalization.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>

using engine::JsonLocalization;

namespace {

namespace fs = std::filesystem;

// A fresh folder for language files that is deleted with the object. Declare it before the
// JsonLocalization that reads from it.
class LanguageDir {
public:
    LanguageDir() {
        std::string pattern = (fs::temp_directory_path() / "kc-lang-XXXXXX").string();
        // mkdtemp replaces the six X in the string's own buffer, so afterwards the pattern is the
        // name of the folder it made.
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("mkdtemp failed");
        }
        path_ = pattern;
    }
    ~LanguageDir() {
        // The form with an error code does not throw, which a destructor must not do. Links inside
        // are removed themselves and not followed, which matters for the one to /dev/zero below.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    void write(const std::string& code, const std::string& text) const {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete when write() returns.
        std::ofstream(path_ / (code + ".json"), std::ios::binary) << text;
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// True if a single warning holds all the parts. Parts spread over two lines do not count, nor do
// lines of another level.
bool anyLineHas(const engine::LogCapture& log, std::initializer_list<std::string> parts) {
    for (const auto& line : log.lines()) {
        bool all = line.level == engine::LogLevel::Warning;
        for (const auto& p : parts) {
            all = all && line.text.find(p) != std::string::npos;
        }
        if (all) {
            return true;
        }
    }
    return false;
}

// Sets an environment variable for the test's lifetime, restoring the old value.
class EnvVar {
public:
    // A null value removes the variable for the time being, which is not the same as setting it to
    // an empty text. The name is kept as a pointer, so it must outlive the object; the tests pass
    // literals.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied at once, because the pointer from getenv may no longer hold after the setenv
            // below.
            old_ = old;
            had_ = true;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvVar() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::string old_;
    // Tells a variable that was unset from one that was empty, so each is put back as it was.
    bool had_ = false;
};

} // namespace

TEST(Localization, LocaleNamesPickTheLanguage) {
    // Only the language part counts, so Brazil and Portugal share one table. Names without a table
    // of their own, such as fr_FR, an empty name and the single letter "p", all end at English.
    const std::pair<const char*, const char*> cases[] = {
        {"pt_BR.UTF-8", "pt"}, {"pt_PT", "pt"}, {"pt", "pt"}, {"en_US.UTF-8", "en"}, {"C", "en"},
        {"POSIX", "en"},       {"fr_FR", "en"}, {"", "en"},   {"p", "en"},
    };
    for (const auto& [locale, code] : cases) {
        EXPECT_EQ(JsonLocalization::languageForLocale(locale), code) << locale;
    }
}

// LC_ALL beats LC_MESSAGES, which beats LANG. The fifth case shows that an empty variable counts
// as unset: two empty ones are passed over and LANG decides.
TEST(Localization, LocaleVariablesRankAsTheCLibraryRanksThem) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "pt_BR.UTF-8", "pt"},
        {nullptr, "en_GB", "pt_BR", "en"},
        {nullptr, "pt_PT", "en_US", "pt"},
        {"en_US", "pt_PT", "pt_BR", "en"},
        {"", "", "pt_BR", "pt"},
        {nullptr, nullptr, nullptr, "en"},
    };
    for (const auto& c : cases) {
        // All three are set or removed in every round, so the locale of the machine running the
        // test cannot leak into a case. They are restored at the end of each round.
        EnvVar all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
        EXPECT_EQ(JsonLocalization::languageFromEnvironment(), c.expected)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

TEST(Localization, KnownKeysReadTheirTextUnknownOnesWarnOncePerKey) {
    LanguageDir dir;
    dir.write("pt", R"({"moedas": "moedas", "segundos": "segundos"})");
    dir.write("en", R"({"moedas": "coins"})");
    engine::LogCapture log;
    JsonLocalization texts(dir.path(), "pt");
    EXPECT_EQ(texts.language(), "pt");
    EXPECT_EQ(texts.text("moedas"), "moedas");
    EXPECT_EQ(texts.text("nada"), "");
    EXPECT_EQ(texts.text("nada"), "");
    EXPECT_EQ(texts.text("outra"), "");
    // Three lookups missed but only two keys, so two lines: the second miss of "nada" stays
    // silent.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(anyLineHas(log, {"\"nada\"", "pt"}));
    EXPECT_TRUE(anyLineHas(log, {"\"outra\""}));

    ASSERT_TRUE(texts.setLanguage("en"));
    EXPECT_EQ(texts.text("moedas"), "coins");
    // The Portuguese table has this key, the English one does not. The text is empty rather than
    // borrowed from the other language, and the warning names the language that lacks it.
    EXPECT_EQ(texts.text("segundos"), "");
    EXPECT_TRUE(anyLineHas(log, {"\"segundos\"", "en"}));
    EXPECT_FALSE(texts.setLanguage("fr"));
    // The refused switch to a language without a file leaves the current one in use.
    EXPECT_EQ(texts.language(), "en");
}

TEST(Localization, ADamagedFileNamesFileAndPlaceAndTheOtherLanguageIsUsed) {
    struct Case {
        std::string text;
        std::initializer_list<std::string> warning;
    };
    // In the first case the third line is a space, "b" in quotes, a space and then 3, so the 3
    // where a colon belongs stands at column 6. The later cases are sound JSON of the wrong kind,
    // an empty file, and values beyond the limits, such as 300 nested lists where 256 are allowed.
    const Case cases[] = {
        {"{\n \"a\": \"x\",\n \"b\" 3\n}", {"pt.json", "line 3, column 6"}},
        {"{\"a\": \"x\",", {"pt.json", "line 1"}},
        {"[\"a\"]", {"pt.json", "line 1"}},
        {"{\"a\": \"x\", \"b\": 4}", {"pt.json", "key \"b\""}},
        {"", {"pt.json"}},
        // Past a double's range, and nested past the data limits.
        {"{\"a\": \"x\", \"b\": 1e999}", {"pt.json", "number overflow parsing '1e999'"}},
        {"{\"a\": " + std::string(300, '[') + std::string(300, ']') + "}",
         {"pt.json", "nested deeper than 256 levels"}},
    };
    for (const auto& c : cases) {
        LanguageDir dir;
        dir.write("pt", c.text);
        dir.write("en", R"({"b": "bee"})");
        engine::LogCapture log;
        JsonLocalization texts(dir.path(), "pt");
        // The damaged file holds some usable entries in several cases, but none are taken: the
        // whole table is refused and English is used.
        EXPECT_EQ(texts.language(), "en") << c.text;
        EXPECT_EQ(texts.text("b"), "bee") << c.text;
        EXPECT_TRUE(anyLineHas(log, c.warning)) << c.text;
        // Switching to the damaged language later is refused and keeps the sound one.
        EXPECT_FALSE(texts.setLanguage("pt"));
        EXPECT_EQ(texts.text("b"), "bee");
    }
}

// A language file that is a link to a device, a pipe or simply huge is refused unread (it was
// read whole, until the machine ran out of memory), and the other language is used.
TEST(Localization, AFileThatIsNoPlainFileOrTooLargeIsRefusedUnread) {
    struct Case {
        const char* what;
        // Creates the bad file at the given path. An ASSERT inside it leaves only the function,
        // not the test.
        std::function<void(const fs::path&)> plant;
        const char* why;
    };
    const Case cases[] = {
        {"link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         "not a regular file"},
        {"pipe", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); },
         "not a regular file"},
        {"huge",
         [](const fs::path& f) {
             std::ofstream(f) << "{\"a\": \"";
             // Stretches the short text to 64 MiB, four times the limit. The added part is usually
             // a hole that takes no disk space, so the case is quick to set up.
             fs::resize_file(f, 64u << 20);
         },
         "larger than 16 MB"},
    };
    for (const auto& c : cases) {
        LanguageDir dir;
        c.plant(dir.path() / "pt.json");
        dir.write("en", R"({"b": "bee"})");
        engine::LogCapture log;
        // Reading the planted file would never end for /dev/zero, and opening a pipe nobody writes
        // to can block, so a missing check shows up here as a test that hangs.
        JsonLocalization texts(dir.path(), "pt");
        EXPECT_EQ(texts.language(), "en") << c.what;
        EXPECT_EQ(texts.text("b"), "bee") << c.what;
        EXPECT_TRUE(anyLineHas(log, {(dir.path() / "pt.json").string() + ": " + c.why})) << c.what;
    }
}

TEST(Localization, WithNoReadableFileEveryTextIsEmpty) {
    LanguageDir dir;
    dir.write("en", "{oops");
    engine::LogCapture log;
    // English is asked for and is damaged, and Portuguese was never written, so both are tried and
    // each leaves its own warning. In {oops the first wrong character is at column 2.
    JsonLocalization texts(dir.path(), "en");
    EXPECT_EQ(texts.text("moedas"), "");
    EXPECT_TRUE(anyLineHas(log, {"pt.json", "cannot be read"}));
    EXPECT_TRUE(anyLineHas(log, {"en.json", "line 1, column 2"}));
}

// The shipped tables: both languages know the same keys, and every file keeps one key per line
// in sorted order, so that features adding their keys merge cleanly.
TEST(Localization, ShippedTablesAreCompleteSortedAndOneKeyPerLine) {
    fs::path folder = fs::path(KC_TEST_ASSETS) / "Languages";
    std::set<std::string> keysOf[2];
    const char* codes[] = {"pt", "en"};
    for (int i = 0; i < 2; ++i) {
        std::ifstream in(folder / (std::string(codes[i]) + ".json"));
        ASSERT_TRUE(in) << codes[i];
        std::string line, previous;
        int keys = 0;
        std::stringstream all;
        while (std::getline(in, line)) {
            all << line << "\n";
            if (line == "{" || line == "}") {
                continue;
            }
            // One line is not JSON by itself, so its trailing comma is cut and braces are put
            // round it: "a": "x", becomes {"a": "x"}. With exceptions off, a bad line yields a
            // value that is no object and fails the check below; two entries on one line fail it
            // by their size.
            auto entry = nlohmann::json::parse(
                "{" + (line.ends_with(",") ? line.substr(0, line.size() - 1) : line) + "}", nullptr,
                false);
            ASSERT_TRUE(entry.is_object() && entry.size() == 1) << codes[i] << ": " << line;
            std::string key = entry.begin().key();
            // Strictly less, so a key repeated on the next line fails too, not just one out of
            // order.
            EXPECT_LT(previous, key) << codes[i] << ": not sorted at " << key;
            previous = key;
            keysOf[i].insert(key);
            ++keys;
        }
        // The file is parsed again as a whole, because the check by line accepts a missing comma
        // between two lines.
        auto whole = nlohmann::json::parse(all.str(), nullptr, false);
        ASSERT_TRUE(whole.is_object()) << codes[i];
        // Repeated keys collapse into one in the parsed object, so the counts differ if there are
        // any.
        EXPECT_EQ(static_cast<int>(whole.size()), keys) << codes[i];
    }
    EXPECT_EQ(keysOf[0], keysOf[1]);
    // Two empty tables would also be equal, so some keys are asked for by name.
    for (const char* key : {"missaotempo", "segundos", "derrube", "obstaculos", "naousepoder"}) {
        EXPECT_TRUE(keysOf[0].count(key)) << key;
    }
}
