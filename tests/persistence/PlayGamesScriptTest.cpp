/*
 * Exercises the component that keeps the number stored as "SavePower" in step between the local
 * settings and a saved game on a scripted account. `CloudGame` bundles a game, its account and its
 * settings, and the account's folder can be read directly to see what reached the cloud. A typical
 * test calls `start()`, plants a local and a cloud value, calls `LoadData` or `SaveData`, and runs
 * `settle()` before checking, because the requests are answered over several frames. Conflicts,
 * failed requests, a signed-out account, a destroyed component and the account's own screens are
 * covered as well.
 */
#include "persistence/PlayGamesScript.h"

#include "persistence/CloudReports.h"
#include "platform/services/GameServicesScreen.h"
#include "platform/services/Localization.h"
#include "platform/services/ScriptedGameServices.h"
#include "platform/storage/SettingsStore.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace {

namespace fs = std::filesystem;
using engine::SavedGameRequestStatus;

// Read in binary so the bytes compare as written. A file that cannot be opened gives an empty
// string, the same as an empty file.
std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A game on a fresh data directory with the scripted account.
struct CloudGame {
    // The component as the menu holds it, started by the first frame.
    PlayGamesScript* start() {
        auto* c = h.engine().createObject("GameServices")->addComponent<PlayGamesScript>();
        // The component starts in this frame, so by the return its default keys are written and
        // its calls to the account are made. Tests that need other stored values must set them
        // after this.
        h.frames(1);
        return c;
    }
    engine::ScriptedGameServices& account() {
        return *h.engine().module<engine::ScriptedGameServices>();
    }
    engine::SettingsStore& settings() { return h.game().settings(); }
    fs::path cloudFile() { return account().folder() / "SavePower.save"; }
    // A load or save path runs through open, read (and commit) in a few frames.
    void settle() { h.frames(8); }
    // Counts only lines of level Warning whose text contains `part`. Each line adds 0 or 1, the
    // value of the combined condition.
    int warnings(const std::string& part) {
        int n = 0;
        for (const auto& line : h.log().lines()) {
            n += line.level == engine::LogLevel::Warning &&
                 line.text.find(part) != std::string::npos;
        }
        return n;
    }

    testing_support::GameHarness h;
};

// Gives each test one `CloudGame`. Table tests that need a new game for every row use plain `TEST`
// and build a `CloudGame` inside the loop.
class PlayGamesScriptTest : public ::testing::Test, public CloudGame {};

TEST_F(PlayGamesScriptTest, FirstStartCreatesTheLocalCopyAndSignsIn) {
    auto* c = start();
    EXPECT_EQ(PlayGamesScript::Instance, c);
    EXPECT_EQ(settings().getString("SavePower"), "0");
    EXPECT_EQ(settings().getInt("IsFirstTime"), 1);
    // The whole call list is compared, so both the order and the absence of further calls are
    // checked.
    EXPECT_EQ(account().calls(),
              (std::deque<std::string>{"configure savedGames", "activate", "signIn"}));
    EXPECT_TRUE(account().isSignedIn());
    EXPECT_FALSE(c->isSaving);
    EXPECT_FALSE(c->isCloudDataLoaded);

    // A later start keeps what is stored.
    settings().setString("SavePower", "12");
    // Neither value is a default ("0" and 1), so a start that rewrote existing keys would show.
    settings().setInt("IsFirstTime", 0);
    // A second component starts while the first still exists, and `Instance` moves to the newer
    // one.
    auto* second = start();
    EXPECT_EQ(PlayGamesScript::Instance, second);
    EXPECT_EQ(settings().getString("SavePower"), "12");
    EXPECT_EQ(settings().getInt("IsFirstTime"), 0);
}

// The account sees the local copy already made when it is configured: a first start that
// signs in at once must never merge against a missing "SavePower".
TEST(PlayGamesScript, TheLocalCopyExistsBeforeTheAccountIsConfigured) {
    // Notes what the settings hold at the moment `configure` is called, then passes the call on so
    // the account still works. The initial "(not configured)" separates a call that never came
    // from one that found no key, which leaves an empty string.
    struct Probe : engine::ScriptedGameServices {
        using ScriptedGameServices::ScriptedGameServices;
        engine::SettingsStore* settings = nullptr;
        std::string savePower = "(not configured)";
        int firstTime = -1;
        int configured = 0;
        void configure(const engine::GameServicesConfig& config) override {
            ++configured;
            savePower = settings->hasKey("SavePower") ? settings->getString("SavePower") : "";
            firstTime = settings->hasKey("IsFirstTime") ? settings->getInt("IsFirstTime") : -1;
            ScriptedGameServices::configure(config);
        }
    };
    // Declared before the engine and so destroyed after it: the directory outlives the modules
    // that use it.
    testing_support::TempDir dir;
    engine::Engine eng{engine::EngineConfig{}};
    auto* settings = eng.addModule<engine::SettingsStore>();
    engine::DesktopGameServicesOptions options;
    options.folder = dir.path() / "cloud";
    options.createFolder = true;
    // The harness brings its own `ScriptedGameServices`, so this test builds the engine by hand to
    // put the probe in that place.
    auto* probe = eng.addModule<Probe>(options);
    // Must be set before the frame runs, because `configure` dereferences it.
    probe->settings = settings;
    eng.createObject("GameServices")->addComponent<PlayGamesScript>();
    eng.runFrame();
    EXPECT_EQ(probe->configured, 1);
    EXPECT_EQ(probe->savePower, "0");
    EXPECT_EQ(probe->firstTime, 1);
}

// The load path end to end: open, read, merge, and for a later merge with the local copy ahead,
// the save path raising the cloud copy.
TEST(PlayGamesScript, TheLoadPathMergesTheCloudCopyIntoTheLocalOne) {
    struct Case {
        const char* what;
        int firstTime;
        std::optional<std::string> cloud; // nothing: no saved game yet
        std::string local;
        std::string localAfter;
        std::string cloudAfter; // "" when no saved game is written
        bool uploaded;
        int notNumbers; // texts logged as holding no number
    };
    // The flag decides the direction of a merge. With 1, a larger cloud number comes down (25 over
    // 0) and nothing goes up; with 0, a larger local number goes up (7 over 3) and nothing comes
    // down, so 9 in the cloud leaves a local 7 alone. A text that is no number loses to one that
    // is, again only in the direction the flag allows. The last row is one more than 2147483647,
    // the largest 32-bit value.
    const Case cases[] = {
        {"first read, cloud ahead", 1, "25", "0", "25", "25", false, 0},
        {"first read, local ahead: no upload", 1, "3", "7", "7", "3", false, 0},
        {"later read, local ahead: uploaded", 0, "3", "7", "7", "7", true, 0},
        {"later read, cloud ahead: nothing", 0, "9", "7", "7", "9", false, 0},
        {"equal numbers: nothing", 0, "7", "7", "7", "7", false, 0},
        {"equal numbers on the first read", 1, "7", "7", "7", "7", false, 0},
        {"an empty saved game is 0", 1, "", "5", "5", "", false, 0},
        {"no saved game yet", 1, std::nullopt, "5", "5", "", false, 0},
        {"garbage cloud never replaces a number", 1, "12abc", "5", "5", "12abc", false, 1},
        {"a number replaces a garbage local copy", 1, "12", "lots", "12", "12", false, 1},
        {"a later merge pushes a number over garbage", 0, "x", "5", "5", "5", true, 1},
        {"a garbage local copy is never pushed", 0, "5", "x", "x", "5", false, 1},
        {"two garbage texts change nothing", 0, "x", "y", "y", "x", false, 2},
        {"out of the 32-bit range is no number", 1, "2147483648", "1", "1", "2147483648", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloudGame g;
        auto* script = g.start();
        // Overrides the flag that `start()` just set to 1, so a row can play a first or a later
        // merge without a second launch.
        g.settings().setInt("IsFirstTime", c.firstTime);
        g.settings().setString("SavePower", c.local);
        if (c.cloud) {
            ASSERT_TRUE(g.account().writeCloud("SavePower", *c.cloud));
        }
        script->LoadData();
        g.settle();
        EXPECT_EQ(g.settings().getString("SavePower"), c.localAfter);
        // A finished load ends the first-time state whichever side won, even when no saved game
        // existed.
        EXPECT_EQ(g.settings().getInt("IsFirstTime"), 0);
        // A missing file is read as "", which is why the row without a saved game expects an empty
        // `cloudAfter`.
        EXPECT_EQ(fs::exists(g.cloudFile()) ? fileText(g.cloudFile()) : "", c.cloudAfter);
        EXPECT_EQ(script->isCloudDataLoaded, c.uploaded);
        // The load opens the saved game once. An upload then goes through the save path, which
        // opens it a second time and commits once.
        EXPECT_EQ(g.account().callCount("open"), c.uploaded ? 2 : 1);
        EXPECT_EQ(g.account().callCount("commit"), c.uploaded ? 1 : 0);
        EXPECT_EQ(g.warnings("is not a whole number"), c.notNumbers);
    }
}

// A fake resolver records the version chosen.
struct Choice : engine::ConflictResolver {
    std::string chosen;
    void chooseMetadata(const engine::SavedGameMetadata& m) override { chosen = m.version; }
};

// Calls `ResolveConflict` directly, with no account request in between. The version field serves
// as a label, so the recorded text tells which side was picked.
TEST_F(PlayGamesScriptTest, AConflictKeepsTheLargerNumberAndOnATieTheOriginal) {
    auto* script = start();
    struct Case {
        // Nothing here means the version has no data and is passed as a null pointer, unlike "",
        // which is passed as an empty buffer.
        std::optional<std::string> original, unmerged;
        const char* chosen;
    };
    // The unmerged version wins only when it is strictly better: 12 beats 10, but 12 against 12
    // keeps the original. A number beats a text that holds none, and two such texts count as a
    // tie.
    const Case cases[] = {
        {"10", "12", "unmerged"},        {"12", "12", "original"},
        {"12", "10", "original"},        {std::nullopt, "3", "unmerged"},
        {"3", std::nullopt, "original"}, {"", "1", "unmerged"}, // an empty version counts as 0
        {"abc", "3", "unmerged"},        {"3", "abc", "original"},
        {"abc", "def", "original"},
    };
    engine::SavedGameMetadata original{"SavePower", "original", 0, false, 0};
    engine::SavedGameMetadata unmerged{"SavePower", "unmerged", 0, false, 0};
    for (const Case& c : cases) {
        // Both buffers are built even for an absent version; the call below decides between the
        // buffer's address and null.
        std::string textA = c.original.value_or(""), textB = c.unmerged.value_or("");
        engine::Bytes a(textA.begin(), textA.end()), b(textB.begin(), textB.end());
        Choice choice;
        script->ResolveConflict(choice, original, c.original ? &a : nullptr, unmerged,
                                c.unmerged ? &b : nullptr);
        EXPECT_EQ(choice.chosen, c.chosen)
            << c.original.value_or("(none)") << " vs " << c.unmerged.value_or("(none)");
    }
}

// The same rule through the account: 10 in the saved game against 12 in the copy leaves a single
// file holding 12. The merge that follows is a first one with "0" stored locally, so 12 also
// becomes the local value.
TEST_F(PlayGamesScriptTest, ASyncToolsConflictCopyResolvesToTheLargerNumberAndTheLoserGoes) {
    auto* script = start();
    ASSERT_TRUE(account().writeCloud("SavePower", "10"));
    ASSERT_TRUE(account().plantConflict("SavePower", "12", false, true));
    script->LoadData();
    settle();
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(account().folder())) {
        files.push_back(e.path().filename().string());
    }
    EXPECT_EQ(files, std::vector<std::string>{"SavePower.save"});
    EXPECT_EQ(fileText(cloudFile()), "12");
    EXPECT_EQ(settings().getString("SavePower"), "12");
}

TEST_F(PlayGamesScriptTest, SignedOutBothPathsStayLocalWithoutCallingTheAccount) {
    auto* script = start();
    settings().setString("SavePower", "7");
    // Without this flag `SaveData` stays local even when signed in, and the test would not show
    // that being signed out is what stops it.
    script->isCloudDataLoaded = true;
    account().setSignedOut(true);
    // Taken after signing out, so only calls caused by the load and the save would raise the
    // count.
    std::size_t before = account().calls().size();
    script->LoadData();
    script->SaveData();
    settle();
    EXPECT_EQ(account().calls().size(), before);
    EXPECT_EQ(settings().getString("SavePower"), "7");
    // A load that never reached the account does not use up the first merge.
    EXPECT_EQ(settings().getInt("IsFirstTime"), 1);
    EXPECT_TRUE(
        h.log().contains("PlayGamesScript: signed out; the local copy \"7\" stays as it is"));
}

TEST(PlayGamesScript, FailedRequestsFallBackAndLoseNothing) {
    struct Case {
        const char* request;
        SavedGameRequestStatus status;
        bool saving;
    };
    // A save reads the cloud copy before it commits, so "read" can fail on both paths while
    // "commit" is only tried when saving.
    const Case cases[] = {
        {"open", SavedGameRequestStatus::TimeoutError, false},
        {"open", SavedGameRequestStatus::AuthenticationError, false},
        {"read", SavedGameRequestStatus::InternalError, false},
        {"open", SavedGameRequestStatus::BadInputError, true},
        {"read", SavedGameRequestStatus::TimeoutError, true},
        {"commit", SavedGameRequestStatus::InternalError, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.request) + (c.saving ? " while saving" : " while loading"));
        CloudGame g;
        auto* script = g.start();
        g.settings().setString("SavePower", "7");
        ASSERT_TRUE(g.account().writeCloud("SavePower", "30"));
        // Arms a failure for the request named in the row. It has to be in place before the load
        // or save begins.
        g.account().failNext(c.request, c.status);
        script->isCloudDataLoaded = c.saving;
        // Each row is set up so that success would be visible. A load faces 30 in the cloud
        // against 7 and would raise the local copy; a save faces 3 against 7 and would raise the
        // cloud copy. An unchanged value therefore proves the failure stopped the merge.
        if (c.saving) {
            ASSERT_TRUE(g.account().writeCloud("SavePower", "3"));
            script->SaveData();
        } else {
            script->LoadData();
        }
        g.settle();
        // The local copy is never emptied; the cloud copy keeps what it had.
        EXPECT_EQ(g.settings().getString("SavePower"), "7");
        EXPECT_EQ(fileText(g.cloudFile()), c.saving ? "3" : "30");
        // Stays 1 after a failed load, so the next load still counts as the first merge and may
        // take the larger cloud number.
        EXPECT_EQ(g.settings().getInt("IsFirstTime"), 1);
    }
}

// Three saves with 20 stored locally: one before the flag is set, one with 15 in the cloud and one
// with 30. Only the second changes the cloud copy.
TEST_F(PlayGamesScriptTest, TheSavePathRaisesTheCloudCopyButNeverLowersIt) {
    auto* script = start();
    settings().setString("SavePower", "20");
    // Not yet merged with the local copy ahead: saves stay local.
    script->SaveData();
    settle();
    // The flag is checked before any request goes out, so not even an open is made.
    EXPECT_EQ(account().callCount("open"), 0);
    EXPECT_EQ(settings().getString("SavePower"), "20");

    script->isCloudDataLoaded = true;
    ASSERT_TRUE(account().writeCloud("SavePower", "15"));
    script->SaveData();
    settle();
    EXPECT_EQ(fileText(cloudFile()), "20");

    // Another machine raised it since.
    ASSERT_TRUE(account().writeCloud("SavePower", "30"));
    script->SaveData();
    settle();
    EXPECT_EQ(fileText(cloudFile()), "30");
    // The save path works in one direction: it finds 30 in the cloud and does not bring it down to
    // the local copy.
    EXPECT_EQ(settings().getString("SavePower"), "20");
}

TEST_F(PlayGamesScriptTest, HandlersForADestroyedComponentDoNothing) {
    auto* script = start();
    ASSERT_TRUE(account().writeCloud("SavePower", "25"));
    script->LoadData();
    // Destroyed between the request and its answers, which arrive during `settle()`. A handler
    // that still acted would merge 25 over the local "0".
    h.engine().destroy(&script->gameObject());
    settle();
    EXPECT_EQ(PlayGamesScript::Instance, nullptr);
    EXPECT_EQ(settings().getString("SavePower"), "0");
}

TEST_F(PlayGamesScriptTest, TheAccountsScreensListTheAchievementsAndTheBestTimes) {
    start();
    cloud_reports::areaCompleted(1, 754.321f);
    cloud_reports::checkpointReached(3);
    // Zero knockdowns must send nothing: the counter is incremented once, by the call with 3.
    cloud_reports::checkpointReached(0);
    h.frames(1);
    EXPECT_EQ(account().callCount("reportProgress"), 1);
    EXPECT_EQ(account().callCount("increment"), 1);

    PlayGamesScript::ShowAchievementsUI();
    PlayGamesScript::ShowLeaderboardsUI();
    h.frames(1);
    engine::GameServicesScreen* achievements = nullptr;
    engine::GameServicesScreen* leaderboards = nullptr;
    // The screens are ordinary objects in the scene, told apart by the `kind` of their component.
    for (engine::GameObject* o : h.engine().objects()) {
        if (auto* s = o->getComponent<engine::GameServicesScreen>()) {
            (s->kind == engine::GameServicesScreen::kAchievements ? achievements : leaderboards) =
                s;
        }
    }
    // Stops here if either is missing, since the pointers are dereferenced from now on.
    ASSERT_TRUE(achievements && leaderboards);
    EXPECT_TRUE(achievements->gameObject().activeInHierarchy());
    const std::string& lang = h.engine().module<engine::Localization>()->language();
    // The expected title is looked up in the game's current language, so the test does not depend
    // on which one is set.
    EXPECT_EQ(achievements->title->text, account().definitions().text("achievements", lang));
    EXPECT_FALSE(achievements->title->text.empty());
    EXPECT_EQ(achievements->rowCount(), 5);
    EXPECT_EQ(leaderboards->rowCount(), 2);
    EXPECT_EQ(leaderboards->status->text, "");

    // Every identifier the run reports is one the account defines.
    const auto& defs = account().definitions();
    for (int fase = 0; fase < 4; ++fase) {
        EXPECT_TRUE(defs.achievement(cloud_reports::areaAchievement(fase)))
            << cloud_reports::areaAchievement(fase);
    }
    EXPECT_TRUE(defs.achievement(cloud_reports::kKnockDownsAchievement));
    EXPECT_TRUE(defs.leaderboard(cloud_reports::kBestTotalTimeLeaderboard));
    // Read back from the account itself, so these values went all the way through. The time of
    // 754.321 seconds is kept as 754321 whole milliseconds.
    engine::AccountRecords records = account().readRecords();
    EXPECT_TRUE(records.achievements["area_beach"].unlocked);
    EXPECT_EQ(records.achievements["knockdowns"].steps, 3);
    EXPECT_EQ(records.scores["best_total_time"], std::vector<int64_t>{754'321});

    // Closing hides it; showing again reuses it.
    achievements->Close();
    EXPECT_FALSE(achievements->gameObject().activeInHierarchy());
    PlayGamesScript::ShowAchievementsUI();
    EXPECT_TRUE(achievements->gameObject().activeInHierarchy());
}

} // namespace
