/*
 * Covers which web addresses may be opened and how XdgUrlOpener hands them to xdg-open. The
 * fixture points PATH at a folder of its own, where a test may install a script that records its
 * arguments in place of the real handler. A test opens an address, waits for the handlers to
 * finish, and then compares the recorded arguments and the log. The scripted opener at the end
 * keeps lists of opened and refused addresses and starts nothing.
 */
#include "platform/core/Log.h"
#include "platform/services/ScriptedUrlOpener.h"
#include "platform/services/XdgUrlOpener.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

TEST(UrlOpener, OnlyHttpsAddressesWithAHostAndNothingThatSplitsAnArgumentAreSafe) {
    struct Case {
        const char* url;
        bool safe;
    };
    // Characters that mean something to a shell are accepted in the path, while a space or a line
    // break is not. The scheme must be lower-case https, and a host may not be empty or begin with
    // a dash.
    for (Case c :
         {Case{"https://example.com/store?id=kick.chain&ref=app", true},
          Case{"https://example.com", true}, Case{"https://example.com/a;b$(c)`d`'e'", true},
          Case{"http://example.com/store", false}, Case{"HTTPS://example.com", false},
          Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
          Case{"--help", false}, Case{"https://", false}, Case{"https:///path", false},
          Case{"https://-x.example.com", false}, Case{"https://example.com/a b", false},
          Case{"https://example.com/\nsecond", false}, Case{"", false}}) {
        std::string why;
        EXPECT_EQ(engine::isSafeWebAddress(c.url, &why), c.safe) << c.url;
        // The reason is filled in exactly when the address is refused.
        EXPECT_EQ(why.empty(), c.safe) << c.url;
    }
}

namespace {

// PATH points at a folder of our own for the test's length, optionally holding a fake
// xdg-open that writes each argument it gets on a line of its own.
class FakeHandler : public ::testing::Test {
protected:
    FakeHandler() {
        // An array and not a pointer to a literal, because mkdtemp writes the final name into it.
        char pattern[] = "/tmp/kc-url-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        ::setenv("PATH", dir_.c_str(), 1);
    }
    ~FakeHandler() override {
        ::setenv("PATH", oldPath_.c_str(), 1);
        fs::remove_all(dir_);
    }
    // The script writes the number of arguments first and then each on its own line, so an address
    // split in two would show as a 2. It needs only commands built into the usual shells, as PATH
    // holds nothing else.
    void installHandler(int exitCode = 0) {
        fs::path script = dir_ / "xdg-open";
        std::ofstream out(script);
        out << "#!/bin/sh\n"
            << "printf '%s\\n' \"$#\" > '" << argsFile().string() << "'\n"
            << "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << argsFile().string()
            << "'; done\n"
            << "exit " << exitCode << "\n";
        // The script must be complete and closed before it is run; Linux refuses to execute a file
        // that is still open for writing.
        out.close();
        // A newly written file has no execute permission, and without it the script could not be
        // started.
        fs::permissions(script, fs::perms::owner_all);
    }
    fs::path argsFile() const { return dir_ / "args.txt"; }
    // Gives an empty text if the handler never ran, as the file does not exist then.
    std::string recorded() const {
        std::ifstream in(argsFile());
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    fs::path dir_;
    std::string oldPath_;
    engine::LogCapture log_;
};

} // namespace

TEST_F(FakeHandler, TheAddressReachesTheHandlerVerbatimAsItsOneArgument) {
    installHandler();
    engine::XdgUrlOpener opener;
    // Quotes, a command substitution, a semicolon, a pipe and a redirection: a shell on the way
    // would not pass these on unchanged.
    const std::string url = "https://example.com/p?a=1&b='2'\"$(touch${IFS}pwned)\";c|d>x";
    EXPECT_TRUE(opener.openUrl(url));
    // openUrl() does not wait for the handler, so the file may be read only after this.
    opener.waitForHandlers();
    EXPECT_EQ(recorded(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(dir_ / "pwned"));
    EXPECT_TRUE(log_.contains("Opening " + url + " with xdg-open"));
}

TEST_F(FakeHandler, ARefusedAddressNeverStartsTheHandler) {
    installHandler();
    engine::XdgUrlOpener opener;
    EXPECT_FALSE(opener.openUrl("http://example.com/store"));
    EXPECT_FALSE(opener.openUrl("--version"));
    // Nothing should be running, but if a handler had been started this gives it time to leave its
    // file.
    opener.waitForHandlers();
    EXPECT_FALSE(fs::exists(argsFile()));
    EXPECT_EQ(log_.count("Not opening \"http://example.com/store\": only https:// addresses are "
                         "opened"),
              1);
}

TEST_F(FakeHandler, NoHandlerOnPathIsAClearLogLineNotACrash) {
    engine::XdgUrlOpener opener;
    EXPECT_FALSE(opener.openUrl("https://example.com/store"));
    // An ASSERT, since the next line reads the first entry.
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.texts()[0], "No handler for web addresses on this machine (xdg-open is not "
                               "on PATH); https://example.com/store was not opened");
}

TEST_F(FakeHandler, AHandlerThatFailsIsReportedWhenItIsReaped) {
    installHandler(3);
    engine::XdgUrlOpener opener;
    // True means the handler was started. Its exit code 3 is known only once it has ended, so the
    // failure reaches the log and not the caller.
    EXPECT_TRUE(opener.openUrl("https://example.com/store"));
    opener.waitForHandlers();
    EXPECT_TRUE(log_.contains("xdg-open could not open https://example.com/store (exit code 3)"));
}

TEST(ScriptedUrlOpener, RecordsWhatItOpensAndRefusesWhatTheDesktopWould) {
    engine::ScriptedUrlOpener opener;
    EXPECT_TRUE(opener.openUrl("https://example.com/store"));
    EXPECT_FALSE(opener.openUrl("ftp://example.com"));
    // Plays a desktop without a handler: even a good address is now refused, and it joins the list
    // of refused ones in the order of the calls.
    opener.setHandlerPresent(false);
    EXPECT_FALSE(opener.openUrl("https://example.com/other"));
    EXPECT_EQ(opener.scriptState(),
              (nlohmann::json{{"opened", {"https://example.com/store"}},
                              {"refused", {"ftp://example.com", "https://example.com/other"}},
                              {"handler", false}}));
}
