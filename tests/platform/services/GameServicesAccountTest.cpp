/*
 * Runs the achievements and leaderboards of DesktopGameServices against real files in a test
 * folder. Most tests go through the Account fixture, which writes the definitions, starts the
 * service and signs in; a test then makes changes, ends a frame and reads the records back. Each
 * change is given a handler whose result lands in a shared list, so a test can compare what the
 * caller was told with what was stored. Changes the cloud folder cannot take go to a pending file
 * outside it, and the tests follow them from there back into the folder, either after a relaunch
 * or in a later frame. The last tests cover the definitions file and the text of scores.
 */
#include "platform/services/DesktopGameServices.h"

#include "platform/core/Log.h"
#include "platform/storage/StorageTestDir.h"
#include "support/PrivateTmpfs.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The tests count on these shapes: one achievement without steps, one that unlocks at 10 steps,
// and two leaderboards that sort in opposite directions. Changing the 10 changes the expected
// numbers in the step tests below.
const char* const kDefinitions = R"({
  "achievements": [
    {"id": "area_campinho", "name": {"en": "Campinho champion"}},
    {"id": "knockdowns", "steps": 10, "name": {"en": "Bowling ball"}}
  ],
  "leaderboards": [
    {"id": "best_total_time", "order": "lower", "format": "time"},
    {"id": "coins", "order": "higher"}
  ]
})";

// One player's machine: the test folder, the service running on it and what it reported. The
// folder comes first because the two paths after it are built from it, and because members are
// destroyed in reverse order, so the service is gone before its files are.
struct Account {
    test::StorageTestDir dir;
    fs::path folder = dir / "cloud";
    // Lies beside the cloud folder, not in it, so it can still be written when the cloud folder is
    // missing, full or read-only.
    fs::path pendingFile = dir / "cloud-pending.json";
    std::unique_ptr<DesktopGameServices> services;
    LogCapture log;
    // What the handlers from keep() were told, in the order they were called. It is not cleared by
    // launch(), so results from before and after a restart stand in one list.
    std::vector<bool> results;

    Account() {
        test::writeBytes(dir / "Account.json", kDefinitions);
        launch();
    }
    // Puts only the cloud folder elsewhere. The definitions and the pending file stay in the test
    // folder, so a failing disk under the cloud folder does not touch them.
    explicit Account(fs::path cloud) : folder(std::move(cloud)) {
        test::writeBytes(dir / "Account.json", kDefinitions);
        launch();
    }
    // A new start of the game on the same folders.
    void launch() {
        // The old service must be gone before the new one is made. Without the reset, make_unique
        // would build the second while the first was still alive, and both would work on the same
        // files.
        services.reset();
        services = std::make_unique<DesktopGameServices>(
            DesktopGameServicesOptions{folder, true, dir / "Account.json", {}, {}, pendingFile});
        services->configure({true});
        services->activate();
        services->signIn(nullptr);
    }
    // The handler holds a pointer to this Account, so the Account must stay in place and outlive
    // each call made through it.
    SuccessHandler keep() {
        return [this](bool ok) { results.push_back(ok); };
    }
    // Ends a frame of zero length before reading, so the records are seen after the service has
    // had its turn at the changes, while no time passes for its retry delay.
    AccountRecords served() {
        services->frameEnd(0.0f);
        return services->readRecords();
    }
};

TEST(GameServicesAccount, UnlocksAndCountsStepsUpToTheAchievementsTotal) {
    Account a;
    // An achievement without steps has no halfway state to show: 50 percent is accepted but leaves
    // it locked, and 100 unlocks it.
    a.services->reportProgress("area_campinho", 50.0, a.keep());
    EXPECT_FALSE(a.served().achievements["area_campinho"].unlocked);
    a.services->reportProgress("area_campinho", 100.0, a.keep());
    a.services->incrementAchievement("knockdowns", 4, a.keep());
    a.services->incrementAchievement("knockdowns", 5, a.keep());
    AccountRecords r = a.served();
    EXPECT_TRUE(r.achievements["area_campinho"].unlocked);
    // 4 + 5 = 9 of 10 steps, one short of the total, so it must still be locked.
    EXPECT_EQ(r.achievements["knockdowns"], (AchievementProgress{9, false}));

    // Far more than the one step missing: the count stops at the total of 10 instead of reaching
    // 1,000,009, and reaching the total unlocks.
    a.services->incrementAchievement("knockdowns", 1'000'000, a.keep());
    EXPECT_EQ(a.served().achievements["knockdowns"], (AchievementProgress{10, true}));
    // All five calls count as successes, including the 50 percent that unlocked nothing and the
    // increment that was cut down to the total.
    EXPECT_EQ(a.results, std::vector<bool>(5, true));
}

TEST(GameServicesAccount, RefusesUnknownIdsAndIncrementsThatMakeNoSense) {
    Account a;
    a.services->reportProgress("no_such", 100.0, a.keep());
    a.services->incrementAchievement("area_campinho", 1, a.keep()); // not incremental
    a.services->incrementAchievement("knockdowns", 0, a.keep());
    a.services->incrementAchievement("knockdowns", -3, a.keep());
    a.services->reportScore(5, "no_such", a.keep());
    // Compared with empty records, so a refused change may not leave even an entry with zero steps
    // behind.
    EXPECT_EQ(a.served(), AccountRecords{});
    // A refusal still calls the handler, with false; a caller waiting for an answer gets one.
    EXPECT_EQ(a.results, std::vector<bool>(5, false));
    EXPECT_TRUE(a.log.contains("GameServices: no achievement \"no_such\""));
    EXPECT_TRUE(a.log.contains("GameServices: no leaderboard \"no_such\""));
}

TEST(GameServicesAccount, LeaderboardsKeepTheBestScoresInTheirOwnOrder) {
    Account a;
    // 300 is sent twice to show that an equal score takes only one place: the lower-is-better
    // board ends as 300, 600, 900.
    for (int64_t s : {900, 300, 600, 300}) {
        a.services->reportScore(s, "best_total_time", a.keep());
        a.services->reportScore(s, "coins", a.keep());
    }
    // Twenty more scores give this board 23 different ones, more than it keeps. The best are 1019
    // down to 1010, which is ten places, so 900 and below drop out along with 1000 to 1009.
    for (int64_t s = 1000; s < 1020; ++s) {
        a.services->reportScore(s, "coins", a.keep());
    }
    AccountRecords r = a.served();
    EXPECT_EQ(r.scores["best_total_time"], (std::vector<int64_t>{300, 600, 900}));
    // An ASSERT, because front() and back() on an empty list would be undefined.
    ASSERT_EQ(r.scores["coins"].size(), kScoresKept);
    EXPECT_EQ(r.scores["coins"].front(), 1019);
    EXPECT_EQ(r.scores["coins"].back(), 1010);
}

// Changes made while the folder is gone wait in the data folder (they used to be dropped), with
// one warning for the spell, and reach the folder at the next start that can use it.
TEST(GameServicesAccount, ChangesMadeWithoutTheFolderWaitForTheNextStartThatHasIt) {
    Account a;
    a.services->incrementAchievement("knockdowns", 2, a.keep());
    a.served();
    // Takes the two steps already written with it; only what is reported from here on can come
    // back.
    fs::remove_all(a.folder);
    // Drops earlier lines, so that the count of one line below covers just the time without the
    // folder.
    a.log.clear();
    a.services->reportProgress("area_campinho", 100.0, a.keep());
    a.services->incrementAchievement("knockdowns", 3, a.keep());
    a.services->incrementAchievement("knockdowns", 1, a.keep());
    a.services->reportScore(70, "coins", a.keep());
    a.services->frameEnd(0.0f);
    // The first result is from before the folder went. The other four are false although the
    // changes are kept: the handler tells whether the folder has the change, not whether it is
    // lost.
    EXPECT_EQ(a.results, (std::vector<bool>{true, false, false, false, false}));
    // A running service does not make the folder anew by itself; that is left to the next start.
    EXPECT_FALSE(fs::exists(a.folder));
    EXPECT_TRUE(fs::exists(a.pendingFile));
    EXPECT_EQ(a.log.count("GameServices: achievements and leaderboards cannot be written to the "
                          "cloud folder now (the cloud folder " +
                          a.folder.string() + " does not exist); the changes are kept in " +
                          a.pendingFile.string() + " and written once it can take them"),
              1);
    EXPECT_EQ(a.log.lines().size(), 1u);

    a.launch();
    a.services->frameEnd(0.0f);
    AccountRecords r = a.services->readRecords();
    EXPECT_TRUE(r.achievements["area_campinho"].unlocked);
    // 3 + 1 = 4. The two steps from before the folder went are not in the pending file, since they
    // had already been delivered.
    EXPECT_EQ(r.achievements["knockdowns"].steps, 4) << "the steps counted before the folder went "
                                                        "are lost with it";
    EXPECT_EQ(r.scores["coins"], std::vector<int64_t>{70});
    EXPECT_FALSE(fs::exists(a.pendingFile));
    EXPECT_TRUE(a.services->undelivered().empty());
}

// A full disk and a read-only folder under the cloud folder: every change is kept, the warning
// comes once per spell of failures, and everything lands once the folder takes writes again,
// within the run.
TEST(GameServicesAccount, ChangesTheFolderCannotTakeAreKeptAndDeliveredOnceItCan) {
    std::string why;
    // A small file system of 256 KiB that the test can fill or make read-only without harm to the
    // machine. Where it cannot be set up, the test is skipped with the reason.
    auto disk = testing_support::PrivateTmpfs::open(256 << 10, why);
    if (!disk) {
        GTEST_SKIP() << "no private tmpfs here: " << why;
    }
    // Declared after the disk, so the service is destroyed before the file system under it goes.
    Account a(disk->path() / "cloud");
    a.services->incrementAchievement("knockdowns", 1, a.keep());
    a.services->reportScore(500, "best_total_time", a.keep());
    a.served();
    // Only the start of the warning, because the reason that follows it is not the same for a full
    // disk and a read-only one.
    const std::string cannot = "GameServices: achievements and leaderboards cannot be written";
    const std::string again = "GameServices: achievements and leaderboards written to " +
                              a.folder.string() + " again after earlier failures";
    for (bool full : {true, false}) {
        SCOPED_TRACE(full ? "full disk" : "read-only");
        a.log.clear();
        a.results.clear();
        full ? disk->fill() : disk->setReadOnly(true);
        a.services->incrementAchievement("knockdowns", 2, a.keep());
        a.services->incrementAchievement("knockdowns", 3, a.keep());
        a.services->reportScore(400, "best_total_time", a.keep());
        // Two long frames, enough for further attempts that fail too. The single warning counted
        // below must cover them as well.
        a.services->frameEnd(10.0f);
        a.services->frameEnd(10.0f);
        EXPECT_EQ(a.results, std::vector<bool>(3, false));
        int warnings = 0;
        for (const auto& line : a.log.lines()) {
            // rfind with position 0 looks for the text at the very start of the line only; the
            // comparison adds 1 for each match.
            warnings += line.text.rfind(cannot, 0) == 0;
        }
        EXPECT_EQ(warnings, 1);
        EXPECT_TRUE(fs::exists(a.pendingFile));

        full ? disk->freeSpace() : disk->setReadOnly(false);
        // Only one second after the last frame, too soon for a retry although the disk is fine
        // again. The five seconds of the next frame bring it to six, which is enough.
        a.services->frameEnd(1.0f);
        EXPECT_EQ(a.log.count(again), 0) << "tried again only every few seconds";
        a.services->frameEnd(5.0f);
        EXPECT_EQ(a.log.count(again), 1);
        AccountRecords r = a.services->readRecords();
        // First round: 1 step from before, then 2 + 3, gives 6. Second round: 6 + 2 + 3 would be
        // 11 and stops at the total of 10.
        EXPECT_EQ(r.achievements["knockdowns"].steps, full ? 6 : 10);
        // The same list in both rounds, as the second 400 equals one already stored.
        EXPECT_EQ(r.scores["best_total_time"], (std::vector<int64_t>{400, 500}));
        EXPECT_FALSE(fs::exists(a.pendingFile));
    }
}

// The waiting changes fold as the folder would have taken them one by one, whatever their order.
TEST(GameServicesAccount, WaitingChangesLandAsTheyWouldHaveOneByOne) {
    Account online;
    Account offline;
    for (Account* a : {&online, &offline}) {
        // Both accounts start with one delivered step, so the later difference comes only from the
        // missing folder.
        a->services->incrementAchievement("knockdowns", 1, a->keep());
        a->served();
    }
    fs::remove_all(offline.folder);
    struct Step {
        bool increment;
        double amount; // steps, or a percent
    };
    // With the folder: 1 + 2 = 3, 50 percent of 10 lifts it to 5, + 1 = 6, 30 percent is 3 and
    // lowers nothing, + 3 = 9. Adding up the increments alone would give 7, so the order of steps
    // and percents matters.
    const Step steps[] = {{true, 2}, {false, 50}, {true, 1}, {false, 30}, {true, 3}};
    for (const Step& s : steps) {
        for (Account* a : {&online, &offline}) {
            s.increment ? a->services->incrementAchievement("knockdowns", int(s.amount), a->keep())
                        : a->services->reportProgress("knockdowns", s.amount, a->keep());
            // A frame after each step, so that the online account takes them one at a time and the
            // offline one folds each into what already waits.
            a->services->frameEnd(0.0f);
        }
    }
    EXPECT_EQ(online.services->readRecords().achievements["knockdowns"].steps, 9);
    // The waiting change holds two numbers: 2 + 1 + 3 = 6 steps to add, and a floor of 9, which is
    // the 5 from the 50 percent raised by the 1 and the 3 that came after it.
    EXPECT_EQ(offline.services->undelivered().achievements().at("knockdowns"),
              (PendingRecords::Achievement{6, 9, false}));
    // The folder comes back holding one step (from before): 1 + 6, at least 9, within 10.
    fs::create_directories(offline.folder);
    test::writeBytes(offline.folder / "achievements.json",
                     R"({"achievements": {"knockdowns": {"steps": 1, "unlocked": false}}})");
    offline.launch();
    offline.services->frameEnd(0.0f);
    EXPECT_EQ(offline.services->readRecords().achievements["knockdowns"].steps, 9);
}

// A pending file that is damaged is moved aside with a warning, and its changes are not applied.
TEST(GameServicesAccount, ADamagedPendingFileIsMovedAside) {
    // Three kinds of damage: valid JSON with a negative count, valid JSON with a list where an
    // object belongs, and text cut off in the middle.
    for (const char* text : {R"({"achievements": {"knockdowns": {"added": -1}}})",
                             R"({"achievements": [], "leaderboards": {}})", "{\"ach"}) {
        SCOPED_TRACE(text);
        Account a;
        // Planted after the first start, so it is the relaunch that finds and reads it.
        test::writeBytes(a.pendingFile, text);
        a.launch();
        EXPECT_TRUE(a.services->undelivered().empty());
        // The rest of the name varies, so the file is found by its beginning, and exactly one must
        // match.
        auto aside = a.dir.filesStartingWith("cloud-pending.json.damaged-2");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_FALSE(fs::exists(a.pendingFile));
    }
}

// Two machines reported while the sync tool was away: the merged records keep both.
TEST(GameServicesAccount, RecordsConflictCopiesAreMergedInAndRemoved) {
    Account a;
    fs::create_directories(a.folder);
    test::writeBytes(a.folder / "achievements.json",
                     R"({"achievements": {"knockdowns": {"steps": 3, "unlocked": false}}})");
    // The two conflict copies are named in different styles, and both must be recognised as
    // belonging to their records file.
    test::writeBytes(a.folder / "achievements.sync-conflict-20240501-1-X.json",
                     R"({"achievements": {"knockdowns": {"steps": 7, "unlocked": false},
                                          "area_campinho": {"steps": 0, "unlocked": true}}})");
    test::writeBytes(a.folder / "leaderboards.json",
                     R"({"leaderboards": {"best_total_time": [300, 500]}})");
    test::writeBytes(a.folder / "leaderboards (laptop's conflicted copy).json",
                     R"({"leaderboards": {"best_total_time": [300, 400]}})");
    AccountRecords r = a.services->readRecords();
    // The larger count wins, 7 over 3. Adding them to 10 would count steps twice that both
    // machines already had, and would unlock the achievement.
    EXPECT_EQ(r.achievements["knockdowns"], (AchievementProgress{7, false}));
    EXPECT_TRUE(r.achievements["area_campinho"].unlocked);
    // The score both copies share is kept once.
    EXPECT_EQ(r.scores["best_total_time"], (std::vector<int64_t>{300, 400, 500}));
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(a.folder)) {
        files.push_back(e.path().filename().string());
    }
    // A directory is listed in no particular order, so the names are sorted before comparing.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"achievements.json", "leaderboards.json"}));
    // The copies are gone by now, so equal records show that the merged result was saved in the
    // main files and not just returned.
    EXPECT_EQ(a.services->readRecords(), r);
}

TEST(GameServicesAccount, ADamagedRecordsFileIsMovedAsideAndTheGameGoesOn) {
    Account a;
    fs::create_directories(a.folder);
    test::writeBytes(a.folder / "achievements.json", "{not json");
    a.services->incrementAchievement("knockdowns", 2, a.keep());
    // The count starts from nothing once the damaged file is out of the way, so the 2 stands
    // alone.
    EXPECT_EQ(a.served().achievements["knockdowns"].steps, 2);
    // The damaged bytes are kept unchanged under the new name, so nothing a player might recover
    // is overwritten.
    EXPECT_EQ(test::readBytes(a.folder / "achievements.json.damaged"), "{not json");
    EXPECT_EQ(a.log.count("GameServices: " + (a.folder / "achievements.json").string() +
                          ": malformed JSON; moved aside as achievements.json.damaged"),
              1);
}

TEST(GameServicesAccount, DefinitionsThatDoNotHoldTogetherAreRefusedWithThePlace) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"achievements": [{"name": {}}]})", "achievements[0]: expected an object with a "
                                                "non-empty \"id\""},
        {R"({"achievements": [{"id": "a"}, {"id": "a"}]})",
         "achievements[1]: the id \"a\" is used twice"},
        {R"({"achievements": [{"id": "a", "steps": -1}]})",
         "achievements[0].steps: expected a whole number from 0"},
        {R"({"achievements": [{"id": "a", "name": {"en": 3}}]})",
         "achievements[0].name.en: expected a text"},
        {R"({"leaderboards": [{"id": "l", "order": "sideways"}]})",
         "leaderboards[0].order: expected \"lower\" or \"higher\""},
        {R"({"leaderboards": [{"id": "l", "format": "money"}]})",
         "leaderboards[0].format: expected \"number\" or \"time\""},
    };
    // Each case has a single error, and the message begins with the path to it, counting list
    // entries from 0, so a duplicate id is reported at its second use.
    for (const auto& [data, message] : cases) {
        std::string error;
        EXPECT_FALSE(AccountDefinitions::fromJson(Json::parse(data), error)) << data;
        EXPECT_EQ(error, message);
    }
}

TEST(GameServicesAccount, AMissingDefinitionsFileLeavesAnAccountWithoutAchievements) {
    // Built by hand because Account would write the definitions file. The log capture stands
    // before the service, as the warning comes from its constructor.
    test::StorageTestDir dir;
    LogCapture log;
    DesktopGameServices services({dir / "cloud", true, dir / "none.json", {}, {}, {}});
    EXPECT_TRUE(services.definitions().achievements.empty());
    EXPECT_EQ(log.count("GameServices: " + (dir / "none.json").string() +
                        ": cannot be read (No such file or directory); the account has no "
                        "achievements or leaderboards"),
              1);
}

TEST(GameServicesAccount, ScoresReadAsAPlayerExpects) {
    // 754,321 ms is 12 minutes (720,000), 34 seconds and 321 ms. The next line shows the padding:
    // seconds to two digits and thousandths to three, but minutes as they are.
    EXPECT_EQ(formatScore(754'321, ScoreFormat::TimeMs), "12:34.321");
    EXPECT_EQ(formatScore(5'007, ScoreFormat::TimeMs), "0:05.007");
    EXPECT_EQ(formatScore(754'321, ScoreFormat::Number), "754321");
    EXPECT_EQ(pickLanguage({{"en", "Best"}, {"pt", "Melhor"}}, "pt"), "Melhor");
    // A language without a text of its own falls back to one that exists instead of showing
    // nothing.
    EXPECT_EQ(pickLanguage({{"en", "Best"}}, "xx"), "Best");
}

} // namespace
} // namespace engine
