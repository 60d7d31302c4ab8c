// Every script in tests/sim/ runs through `kickchain sim` and its dump lines are compared with
// the script's .expect.json: an array of expected lines, each {"frame": F?, "values": {...}}
// whose values must equal those dumped (numbers within 1e-4; only the items named are compared).
// A script with an "exit" of 2 in its .expect.json must fail with that code and a message. A
// script's .args.json, when there is one, is an array of options given before the script.
#include "app/Sim.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

bool close(const Json& want, const Json& got, std::string& why, const std::string& where) {
    if (want.is_number() && got.is_number()) {
        // Both sides are read as double, so an expected 3 matches a dumped 3.0. Numbers further
        // apart fall through to the message at the end.
        if (std::abs(want.get<double>() - got.get<double>()) <= 1e-4) {
            return true;
        }
    } else if (want.is_array() && got.is_array() && want.size() == got.size()) {
        for (std::size_t i = 0; i < want.size(); ++i) {
            if (!close(want[i], got[i], why, where + "[" + std::to_string(i) + "]")) {
                return false;
            }
        }
        return true;
    } else if (want.is_object() && got.is_object()) {
        for (auto it = want.begin(); it != want.end(); ++it) {
            // This check has to come first: got is const, and operator[] on a const Json must not
            // be given a key that is absent.
            if (!got.contains(it.key())) {
                why = where + "." + it.key() + " missing";
                return false;
            }
            if (!close(it.value(), got[it.key()], why, where + "." + it.key())) {
                return false;
            }
        }
        return true;
    } else if (want == got) {
        return true;
    }
    why = where + ": expected " + want.dump() + ", got " + got.dump();
    return false;
}

std::vector<fs::path> scripts() {
    std::vector<fs::path> out;
    fs::path dir = fs::path(KC_SOURCE_DIR) / "tests" / "sim";
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        // The extension of "a.expect.json" is also ".json", so the companion files have to be left
        // out by name.
        if (e.path().extension() == ".json" && name.find(".expect.json") == std::string::npos &&
            name.find(".args.json") == std::string::npos) {
            out.push_back(e.path());
        }
    }
    // directory_iterator gives no fixed order; sorting keeps the order of the tests the same on
    // every machine.
    std::sort(out.begin(), out.end());
    return out;
}

// Does not throw on bad JSON: the last argument makes parse return a discarded value instead. A
// missing file reads as empty text and ends the same way, so callers check the result.
Json readJson(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return Json::parse(ss.str(), nullptr, false);
}

class SimScript : public ::testing::TestWithParam<fs::path> {};

} // namespace

TEST_P(SimScript, DumpsWhatItExpects) {
    fs::path script = GetParam();
    fs::path expectFile = script;
    // Replaces just the last extension: "goal.json" becomes "goal.expect.json".
    expectFile.replace_extension(".expect.json");
    Json expect = readJson(expectFile);
    ASSERT_FALSE(expect.is_discarded()) << "no or bad " << expectFile;
    std::ostringstream out, err;
    std::vector<std::string> args{"--assets", KC_TEST_ASSETS, "--assets", KC_TEST_DATA};
    fs::path argsFile = script;
    argsFile.replace_extension(".args.json");
    if (fs::exists(argsFile)) {
        Json extra = readJson(argsFile);
        ASSERT_TRUE(extra.is_array()) << "bad " << argsFile;
        for (const Json& a : extra) {
            args.push_back(a.get<std::string>());
        }
    }
    args.push_back(script.string());
    int code = runSim(args, out, err);
    // An object with "exit" describes a run by its code and, if given, a piece of its message; its
    // dump lines are not compared. Otherwise the run must succeed and expect is the array of
    // lines.
    if (expect.is_object() && expect.contains("exit")) {
        EXPECT_EQ(code, expect["exit"].get<int>()) << err.str();
        if (expect.contains("message")) {
            EXPECT_NE(err.str().find(expect["message"].get<std::string>()), std::string::npos)
                << err.str();
        }
        return;
    }
    ASSERT_EQ(code, 0) << err.str();
    std::vector<Json> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
        lines.push_back(Json::parse(line));
    }
    // Has to stop the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(lines.size(), expect.size()) << out.str();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string why;
        EXPECT_TRUE(close(expect[i], lines[i], why, "line " + std::to_string(i + 1))) << why;
    }
}

// Each script found becomes a test of its own. GoogleTest accepts only letters, digits and
// underscores in these names and wants them unique, so "a-b.json" and "a_b.json" could not stand
// side by side: both give "a_b".
INSTANTIATE_TEST_SUITE_P(Scripts, SimScript, ::testing::ValuesIn(scripts()),
                         [](const ::testing::TestParamInfo<fs::path>& info) {
                             std::string n = info.param.stem().string();
                             for (char& c : n) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     c = '_';
                                 }
                             }
                             return n;
                         });

TEST(SimDocs, TheDocumentedExampleRuns) {
    std::ostringstream out, err;
    fs::path example = fs::path(KC_SOURCE_DIR) / "docs" / "sim-example.json";
    ASSERT_EQ(
        runSim({"--assets", KC_TEST_ASSETS, "--assets", KC_TEST_DATA, example.string()}, out, err),
        0)
        << err.str();
    EXPECT_NE(out.str().find("\"values\""), std::string::npos);
}
