#include "platform/services/DesktopGameServices.h"

#include "platform/core/Log.h"
#include "platform/storage/StorageTestDir.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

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

struct Account {
    test::StorageTestDir dir;
    fs::path folder = dir / "cloud";
    std::unique_ptr<DesktopGameServices> services;
    LogCapture log;
    std::vector<bool> results;

    Account() {
        test::writeBytes(dir / "Account.json", kDefinitions);
        services = std::make_unique<DesktopGameServices>(
            DesktopGameServicesOptions{folder, true, dir / "Account.json", {}, {}});
        services->configure({true});
        services->activate();
        services->signIn(nullptr);
    }
    SuccessHandler keep() {
        return [this](bool ok) { results.push_back(ok); };
    }
    AccountRecords served() {
        services->frameEnd(0.0f);
        return services->readRecords();
    }
};

TEST(GameServicesAccount, UnlocksAndCountsStepsUpToTheAchievementsTotal) {
    Account a;
    a.services->reportProgress("area_campinho", 50.0, a.keep());
    EXPECT_FALSE(a.served().achievements["area_campinho"].unlocked);
    a.services->reportProgress("area_campinho", 100.0, a.keep());
    a.services->incrementAchievement("knockdowns", 4, a.keep());
    a.services->incrementAchievement("knockdowns", 5, a.keep());
    AccountRecords r = a.served();
    EXPECT_TRUE(r.achievements["area_campinho"].unlocked);
    EXPECT_EQ(r.achievements["knockdowns"], (AchievementProgress{9, false}));

    a.services->incrementAchievement("knockdowns", 1'000'000, a.keep());
    EXPECT_EQ(a.served().achievements["knockdowns"], (AchievementProgress{10, true}));
    EXPECT_EQ(a.results, std::vector<bool>(5, true));
}

TEST(GameServicesAccount, RefusesUnknownIdsAndIncrementsThatMakeNoSense) {
    Account a;
    a.services->reportProgress("no_such", 100.0, a.keep());
    a.services->incrementAchievement("area_campinho", 1, a.keep()); // not incremental
    a.services->incrementAchievement("knockdowns", 0, a.keep());
    a.services->incrementAchievement("knockdowns", -3, a.keep());
    a.services->reportScore(5, "no_such", a.keep());
    EXPECT_EQ(a.served(), AccountRecords{});
    EXPECT_EQ(a.results, std::vector<bool>(5, false));
    EXPECT_TRUE(a.log.contains("GameServices: no achievement \"no_such\""));
    EXPECT_TRUE(a.log.contains("GameServices: no leaderboard \"no_such\""));
}

TEST(GameServicesAccount, LeaderboardsKeepTheBestScoresInTheirOwnOrder) {
    Account a;
    for (int64_t s : {900, 300, 600, 300}) {
        a.services->reportScore(s, "best_total_time", a.keep());
        a.services->reportScore(s, "coins", a.keep());
    }
    for (int64_t s = 1000; s < 1020; ++s) {
        a.services->reportScore(s, "coins", a.keep());
    }
    AccountRecords r = a.served();
    EXPECT_EQ(r.scores["best_total_time"], (std::vector<int64_t>{300, 600, 900}));
    ASSERT_EQ(r.scores["coins"].size(), kScoresKept);
    EXPECT_EQ(r.scores["coins"].front(), 1019);
    EXPECT_EQ(r.scores["coins"].back(), 1010);
}

TEST(GameServicesAccount, SignedOutReportsChangeNothing) {
    Account a;
    fs::remove_all(a.folder);
    a.services->reportProgress("area_campinho", 100.0, a.keep());
    a.services->reportScore(1, "coins", a.keep());
    a.services->frameEnd(0.0f);
    EXPECT_EQ(a.results, std::vector<bool>(2, false));
    EXPECT_FALSE(fs::exists(a.folder));
}

// Two machines reported while the sync tool was away: the merged records keep both.
TEST(GameServicesAccount, RecordsConflictCopiesAreMergedInAndRemoved) {
    Account a;
    fs::create_directories(a.folder);
    test::writeBytes(a.folder / "achievements.json",
                     R"({"achievements": {"knockdowns": {"steps": 3, "unlocked": false}}})");
    test::writeBytes(a.folder / "achievements.sync-conflict-20240501-1-X.json",
                     R"({"achievements": {"knockdowns": {"steps": 7, "unlocked": false},
                                          "area_campinho": {"steps": 0, "unlocked": true}}})");
    test::writeBytes(a.folder / "leaderboards.json",
                     R"({"leaderboards": {"best_total_time": [300, 500]}})");
    test::writeBytes(a.folder / "leaderboards (laptop's conflicted copy).json",
                     R"({"leaderboards": {"best_total_time": [300, 400]}})");
    AccountRecords r = a.services->readRecords();
    EXPECT_EQ(r.achievements["knockdowns"], (AchievementProgress{7, false}));
    EXPECT_TRUE(r.achievements["area_campinho"].unlocked);
    // The score both copies share is kept once.
    EXPECT_EQ(r.scores["best_total_time"], (std::vector<int64_t>{300, 400, 500}));
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(a.folder)) {
        files.push_back(e.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"achievements.json", "leaderboards.json"}));
    EXPECT_EQ(a.services->readRecords(), r);
}

TEST(GameServicesAccount, ADamagedRecordsFileIsMovedAsideAndTheGameGoesOn) {
    Account a;
    fs::create_directories(a.folder);
    test::writeBytes(a.folder / "achievements.json", "{not json");
    a.services->incrementAchievement("knockdowns", 2, a.keep());
    EXPECT_EQ(a.served().achievements["knockdowns"].steps, 2);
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
    for (const auto& [data, message] : cases) {
        std::string error;
        EXPECT_FALSE(AccountDefinitions::fromJson(Json::parse(data), error)) << data;
        EXPECT_EQ(error, message);
    }
}

TEST(GameServicesAccount, AMissingDefinitionsFileLeavesAnAccountWithoutAchievements) {
    test::StorageTestDir dir;
    LogCapture log;
    DesktopGameServices services({dir / "cloud", true, dir / "none.json", {}, {}});
    EXPECT_TRUE(services.definitions().achievements.empty());
    EXPECT_EQ(log.count("GameServices: " + (dir / "none.json").string() +
                        ": cannot be read; the account has no achievements or leaderboards"),
              1);
}

TEST(GameServicesAccount, ScoresReadAsAPlayerExpects) {
    EXPECT_EQ(formatScore(754'321, ScoreFormat::TimeMs), "12:34.321");
    EXPECT_EQ(formatScore(5'007, ScoreFormat::TimeMs), "0:05.007");
    EXPECT_EQ(formatScore(754'321, ScoreFormat::Number), "754321");
    EXPECT_EQ(pickLanguage({{"en", "Best"}, {"pt", "Melhor"}}, "pt"), "Melhor");
    EXPECT_EQ(pickLanguage({{"en", "Best"}}, "xx"), "Best");
}

} // namespace
} // namespace engine
