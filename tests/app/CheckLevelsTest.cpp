// The level checker on three test containers (tests/data/Resources/Tests/LevelCheck): the first
// has five empty goals, the second a ring of twelve strength-4 keepers shoulder to shoulder
// round its third goal, which only a max-power kick gets through, the third such rings round its
// first and fifth goals, too far apart in time for one max power.
#include "app/CheckLevels.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

using Row = std::map<std::string, std::string>;

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream ss(line);
    for (std::string cell; std::getline(ss, cell, ',');) {
        cells.push_back(cell);
    }
    if (!line.empty() && line.back() == ',') {
        cells.emplace_back();
    }
    return cells;
}

// The CSV's rows by container number, each cell under its column's name.
std::map<int, Row> readCsv(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    std::vector<std::string> head = split(line);
    std::map<int, Row> rows;
    while (std::getline(in, line)) {
        std::vector<std::string> cells = split(line);
        Row row;
        for (std::size_t i = 0; i < head.size() && i < cells.size(); ++i) {
            row[head[i]] = cells[i];
        }
        rows[std::stoi(row["container"])] = row;
    }
    return rows;
}

struct Check {
    int exit;
    std::string out, err;
    std::map<int, Row> rows;
};

Check check(std::vector<std::string> args, const std::string& scene = "Tests/LevelCheck") {
    testing_support::TempDir dir;
    std::filesystem::path csv = dir.path() / "levels.csv";
    std::vector<std::string> all{"--scene",    scene,   "-j2",       "--window",     "1",
                                 "--step",     "8",     "--assets",  KC_TEST_ASSETS, "--assets",
                                 KC_TEST_DATA, "--csv", csv.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::ostringstream out, err;
    Check c;
    // Run from an empty folder, which the checker must leave empty.
    testing_support::TempDir cwd;
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(cwd.path());
    c.exit = runCheckLevels(all, out, err);
    std::filesystem::current_path(before);
    EXPECT_TRUE(std::filesystem::is_empty(cwd.path())) << "the checker wrote to its folder";
    c.out = out.str();
    c.err = err.str();
    c.rows = readCsv(csv);
    return c;
}

double share(const Row& row, int goal, int level) {
    // Built with append: GCC 12's -O3 warns falsely (-Wrestrict) on the chain of operator+.
    std::string column = "g";
    column.append(std::to_string(goal)).append("_level").append(std::to_string(level));
    std::string cell = row.at(column);
    return cell.empty() ? -1.0 : std::stod(cell);
}

} // namespace

TEST(CheckLevels, AWallOnlyMaxPowerPassesIsUnbeatableAndEmptyGoalsGiveFullWindows) {
    Check c = check({"--containers", "1-2"});
    EXPECT_EQ(c.exit, 1) << c.err;
    ASSERT_EQ(c.rows.size(), 2u) << c.out << c.err;
    const Row& open = c.rows.at(1);
    EXPECT_EQ(open.at("beatable"), "1");
    EXPECT_EQ(std::stod(open.at("difficulty")), 0.0);
    for (int goal = 1; goal <= 5; ++goal) {
        for (int level = 1; level <= 3; ++level) {
            EXPECT_EQ(share(open, goal, level), 1.0) << "goal " << goal << " level " << level;
        }
        EXPECT_EQ(share(open, goal, 4), -1.0) << "level 4 is not tried without max power";
    }
    const Row& wall = c.rows.at(2);
    EXPECT_EQ(wall.at("beatable"), "0");
    EXPECT_EQ(wall.at("goals_reached"), "2");
    EXPECT_EQ(wall.at("hardest_goal"), "3");
    for (int level = 1; level <= 3; ++level) {
        EXPECT_EQ(share(wall, 3, level), 0.0);
        EXPECT_EQ(share(wall, 4, level), -1.0) << "no goal is searched past the wall";
    }
    EXPECT_NE(c.out.find("NO"), std::string::npos) << c.out;
    EXPECT_NE(c.out.find("2 containers, 1 not beatable"), std::string::npos) << c.out;

    // One max power brought along takes level 4 into the search, and it knocks the wall down;
    // it lasts 10 s from its button's tap, not for ever: two walls a container apart need two.
    Check held = check({"--containers", "2-3", "--max-power", "--tries", "1"});
    EXPECT_EQ(held.exit, 1) << held.err;
    ASSERT_EQ(held.rows.count(2), 1u) << held.out << held.err;
    EXPECT_EQ(held.rows.at(2).at("beatable"), "1");
    EXPECT_EQ(share(held.rows.at(2), 3, 3), 0.0);
    EXPECT_EQ(share(held.rows.at(2), 3, 4), 1.0);
    ASSERT_EQ(held.rows.count(3), 1u) << held.out << held.err;
    const Row& twoWalls = held.rows.at(3);
    EXPECT_EQ(twoWalls.at("beatable"), "0");
    EXPECT_EQ(twoWalls.at("goals_reached"), "4");
    EXPECT_EQ(share(twoWalls, 1, 4), 1.0);
    EXPECT_EQ(share(twoWalls, 5, 4), 0.0) << "the max power has run out by the last goal";
}

TEST(CheckLevels, KicksArePressedWhereAPlayerPressesSoACoverOnTheTouchAreaNarrowsTheWindows) {
    // The run's fade taking presses, as it once did: for its first second a press on the touch
    // area's middle lands on the fade, so a third of the first goal's three-second window of
    // releases has no press behind it (the fade lifts 60 frames in; the hold's frames come
    // before the release).
    Check covered = check({"--containers", "1", "--window", "3"}, "Tests/LevelCheckCovered");
    EXPECT_EQ(covered.exit, 0) << covered.err;
    ASSERT_EQ(covered.rows.count(1), 1u) << covered.out << covered.err;
    for (int level = 1; level <= 3; ++level) {
        EXPECT_NEAR(share(covered.rows.at(1), 1, level), 2.0 / 3.0, 0.02) << "level " << level;
        EXPECT_EQ(share(covered.rows.at(1), 2, level), 1.0) << "level " << level;
    }
}

TEST(CheckLevels, HelpPrintsTheUsageAndExitsZero) {
    for (const char* flag : {"--help", "-h"}) {
        std::ostringstream out, err;
        EXPECT_EQ(runCheckLevels({flag}, out, err), 0) << err.str();
        EXPECT_EQ(out.str().rfind("usage: kickchain check-levels", 0), 0u) << out.str();
        EXPECT_NE(out.str().find("--max-power"), std::string::npos) << out.str();
        EXPECT_EQ(err.str(), "");
    }
}

TEST(CheckLevels, UsageAndDataErrorsExitWithTwoAndSayWhy) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--scene", "No/Such"}, "Scene not found: No/Such"},
        {{"--scene", "RenderCheck"}, "no run to check"},
        {{"--containers", "0-3"}, "containers are numbered 1 to 40"},
        {{"--every", "0"}, "--every"},
        {{"--window", "30"}, "--window 0 to 8 seconds"},
        {{"--fast"}, "unknown option --fast"},
        {{"-j"}, "-j needs a value"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{
            "--assets", KC_TEST_ASSETS, "--assets", KC_TEST_DATA, "--containers", "1", "-j1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::ostringstream out, err;
        EXPECT_EQ(runCheckLevels(args, out, err), 2) << c.message;
        EXPECT_NE((out.str() + err.str()).find(c.message), std::string::npos)
            << c.message << ": " << out.str() << err.str();
    }
}
