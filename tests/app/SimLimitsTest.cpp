// A sim script or option that asks for a count or value the game cannot honour (negative, not
// whole, past its range, not finite, nested without end) stops the sim with exit code 2 and a
// message, instead of wrapping round or running for ever.
#include "app/Sim.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// What the checks need of one run: the exit code and the error text. The normal output is dropped.
struct SimRun {
    int code;
    std::string err;
};

// Runs one script text through runSim from a file in a temporary folder, which lasts until the
// function returns. The options go in front of the script's path.
SimRun sim(const std::string& script, std::vector<std::string> options = {}) {
    testing_support::TempDir dir;
    auto file = dir.path() / "script.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before runSim reads it.
    std::ofstream(file) << script;
    std::vector<std::string> args{"--assets", KC_TEST_ASSETS, "--assets", KC_TEST_DATA};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(file.string());
    std::ostringstream out, err;
    int code = runSim(args, out, err);
    return {code, err.str()};
}

TEST(SimLimits, CountsAndStoredValuesOutsideTheirRangeStopTheScript) {
    // Several counts sit just past a type's range: 4294967296 is 2^32 and would wrap to 0 in 32
    // bits, and 18446744073709551615 is 2^64 - 1, which reads as -1 when taken as signed. 1e39
    // fits a double but not a float, whose largest value is about 3.4e38.
    const std::pair<const char*, const char*> cases[] = {
        {R"([{"frames": -1}])", "\"frames\" is a whole number from 0 to 33554432, not -1"},
        {R"([{"frames": 2.5}])", "not 2.5"},
        {R"([{"frames": 4294967296}])", "not 4294967296"},
        {R"([{"frames": 18446744073709551615}])", "not 18446744073709551615"},
        {R"([{"frames": "10"}])", "not \"10\""},
        {R"([{"seconds": -0.5}])", "\"seconds\" is a number from 0 to"},
        {R"([{"seconds": 1e300}])", "\"seconds\" is a number from 0 to"},
        {R"([{"settings": {"Campinho": {"int": 2147483648}}}])",
         "key Campinho: 2147483648 is outside the 32-bit range"},
        {R"([{"settings": {"volumeMusic": {"float": 1e39}}}])",
         "key volumeMusic: 1e+39 is outside a float's range"},
        {R"([{"save": {"muchCoins": {"int": -2147483649}}}])",
         "key muchCoins: -2147483649 is outside the 32-bit range"},
    };
    for (const auto& [script, message] : cases) {
        SimRun r = sim(script);
        EXPECT_EQ(r.code, 2) << script;
        EXPECT_NE(r.err.find(message), std::string::npos) << script << ": " << r.err;
    }
    // The largest stored values themselves are fine.
    SimRun fine = sim(R"([{"settings": {"Campinho": {"int": 2147483647}}}, {"frames": 0}])");
    EXPECT_EQ(fine.code, 0) << fine.err;
}

TEST(SimLimits, OptionsAreReadTheSameInEveryLocaleAndWithinTheirRange) {
    // The whole text has to be a number: "0.05s" and "0,05" both begin with one and are still
    // refused, the second even where the comma is the decimal sign.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--dt", "0"}, "'0' is not a number of seconds from 0.0001 to 1"},
        {{"--dt", "-0.01"}, "is not a number of seconds"},
        {{"--dt", "inf"}, "is not a number of seconds"},
        {{"--dt", "nan"}, "is not a number of seconds"},
        {{"--dt", "2"}, "is not a number of seconds"},
        {{"--dt", "0,05"}, "is not a number of seconds"},
        {{"--dt", "0.05s"}, "is not a number of seconds"},
        {{"--seed", "-1"}, "'-1' is not a whole number from 0 to 4294967295"},
        {{"--seed", "4294967296"}, "is not a whole number"},
    };
    for (const auto& [options, message] : cases) {
        SimRun r = sim("[]", options);
        EXPECT_EQ(r.code, 2) << options[1];
        EXPECT_NE(r.err.find(message), std::string::npos) << options[1] << ": " << r.err;
    }
    // 4294967295 is the largest seed allowed, so this also checks that the range includes its
    // upper end.
    SimRun fine = sim(R"([{"frames": 1}])", {"--dt", "0.05", "--seed", "4294967295"});
    EXPECT_EQ(fine.code, 0) << fine.err;
}

TEST(SimLimits, AScriptNestedPastTheLimitIsRefused) {
    std::string deep = "[{\"dump\": ";
    for (int i = 0; i < 300; ++i) {
        deep += "[";
    }
    // The brackets are all closed, so the text is well-formed JSON and depth is its one fault: 300
    // arrays inside an object inside an array make 302 levels against a limit of 256.
    deep += std::string(300, ']') + "}]";
    SimRun r = sim(deep);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("nested deeper than 256 levels"), std::string::npos) << r.err;
}

} // namespace
