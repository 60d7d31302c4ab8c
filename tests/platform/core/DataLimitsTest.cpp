// No data file can take the game down or read outside it: nesting, chains of templates, numbers
// past their type and resource paths that leave the data folder are refused with a clear error.
#include "Recorder.h"

#include "platform/core/DataLimits.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sys/stat.h>

namespace fs = std::filesystem;
using engine::Json;

namespace {

// Depth counts copies of open, not levels of nesting: an opener such as {"a":[ adds two levels
// each time, so 200 copies make 400.
std::string nested(int depth, const std::string& open, const std::string& inner,
                   const std::string& close) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += open;
    }
    text += inner;
    for (int i = 0; i < depth; ++i) {
        text += close;
    }
    return text;
}

TEST(DataLimits, NestingIsCountedOnTheTextAndTextsDoNotCount) {
    struct Case {
        std::string text;
        std::string error; // empty: parses
    };
    // One JSON string holding 1000 brackets, an escaped quote and a brace. A count that looked
    // inside strings, or took the escaped quote for the string's end, would go wrong here; the
    // real nesting is just the list put around it below.
    const std::string deepInText = "\"" + std::string(1000, '[') + "\\\"{\"";
    // The first two cases sit on either side of the limit: 256 levels parse and 257 do not. The
    // text of 100000 brackets must get the same plain refusal, whatever its depth, while text that
    // merely breaks off is reported as malformed.
    const Case cases[] = {
        {nested(256, "[", "1", "]"), ""},
        {nested(257, "[", "1", "]"), "nested deeper than 256 levels"},
        {nested(200, "{\"a\":[", "1", "]}"), "nested deeper than 256 levels"},
        {nested(100000, "[", "", "]"), "nested deeper than 256 levels"},
        {"[" + deepInText + "]", ""},
        {"[1,", "malformed JSON"},
    };
    for (const auto& c : cases) {
        std::string error;
        Json j = engine::parseDataJson(c.text, error);
        EXPECT_EQ(j.is_discarded(), !c.error.empty()) << c.text.substr(0, 40);
        EXPECT_EQ(error, c.error) << c.text.substr(0, 40);
    }
    // The value is 300 levels deep but the answer is 257: one past the limit is enough to refuse
    // it, so the count goes no further.
    EXPECT_EQ(engine::dataNesting(Json::parse(nested(300, "[", "", "]"))), 257);
    // The deepest way down is list, object, object, list, which makes 4; the number inside adds no
    // level.
    EXPECT_EQ(engine::dataNesting(Json::parse("[[1], {\"a\": {\"b\": [2]}}]")), 4);
}

TEST(DataLimits, NumbersPastAFloatOrAWholeNumberPastThirtyTwoBitsAreRefused) {
    struct Case {
        const char* text;
        bool asFloat;
        bool asInt;
    };
    // A float ends a little above 3.4e38, so 1e39 is out of range though a double holds it. The
    // whole numbers stand at both ends of 32 bits and one step past each. 18446744073709551615
    // fits only an unsigned 64-bit integer; read as a signed one it would turn into -1 and seem to
    // be in range. 1.5 is refused as an integer rather than cut to 1.
    const Case cases[] = {
        {"3.4e38", true, false},
        {"-3.4e38", true, false},
        {"1e39", false, false},
        {"-1e39", false, false},
        {"2147483647", true, true},
        {"-2147483648", true, true},
        {"2147483648", true, false},
        {"-2147483649", true, false},
        {"18446744073709551615", true, false},
        {"1.5", true, false},
    };
    for (const auto& c : cases) {
        Json j = Json::parse(c.text);
        float f = 0.0f;
        std::int32_t i = 0;
        EXPECT_EQ(engine::jsonToFloat(j, f), c.asFloat) << c.text;
        EXPECT_EQ(engine::jsonToInt32(j, i), c.asInt) << c.text;
    }
    // The table checks only yes or no; this checks that the lowest value also arrives unchanged.
    std::int32_t i = 0;
    ASSERT_TRUE(engine::jsonToInt32(Json::parse("-2147483648"), i));
    EXPECT_EQ(i, std::numeric_limits<std::int32_t>::min());
}

// An assets folder and a folder outside it, as a player's machine has them.
class DataFiles : public ::testing::Test {
protected:
    DataFiles() {
        coretest::registerTestComponents();
        // mkdtemp writes the folder's final name over the X's, so it needs a string it may change.
        std::string pattern = (fs::temp_directory_path() / "kc-limits-XXXXXX").string();
        root = mkdtemp(pattern.data());
        assets = root / "assets";
        write(assets / "Resources/Plain.json", R"({"name": "Plain"})");
        write(root / "outside/Secret.json", R"({"name": "Secret"})");
        write(root / "outside/secret.txt", "secret");
        write(assets / "Audio/tone.txt", "tone");
        // These links lead out of the assets folder by paths that contain no "..", so looking at
        // the path's text cannot catch them.
        fs::create_directory_symlink(root / "outside", assets / "Resources/Away");
        fs::create_directory_symlink(root / "outside", assets / "Audio/Away");
        fs::create_symlink(assets / "Resources/Plain.json", assets / "Resources/Alias.json");
        resources = std::make_unique<engine::Resources>(assets);
        // The loader returns the first line of the file, enough to tell which file was reached.
        resources->registerAssetLoader<std::string>([](const fs::path& file, std::string&) {
            std::ifstream in(file);
            std::string text;
            std::getline(in, text);
            return std::make_shared<std::string>(text);
        });
    }
    ~DataFiles() override { fs::remove_all(root); }
    // Creates missing parent folders first. The stream is a temporary that closes at the end of
    // its statement, so the text is on disk before a test reads it.
    static void write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Reaches the path as data would, through the "prefab" entry of a node built in memory. The
    // error is cleared first, so a message found afterwards belongs to this path. The tests pass
    // false for a single node, as here, and true for an object with an "objects" list.
    const engine::Template* prefab(const std::string& path) {
        error.clear();
        return resources->loadTemplateFromJson("Holder " + path, Json{{"prefab", path}}, false,
                                               &error);
    }

    engine::LogCapture log;
    fs::path root;
    fs::path assets;
    std::unique_ptr<engine::Resources> resources;
    std::string error;
};

TEST_F(DataFiles, ResourcePathsStayInsideTheAssetsFolder) {
    // All four paths lead to the same existing Secret.json, so a null result cannot come from a
    // missing file. The second one starts with a name that exists inside the folder, then climbs
    // past it.
    const std::pair<std::string, std::string> refused[] = {
        {"../../outside/Secret", "may not climb out with \"..\""},
        {"Plain/../../../outside/Secret", "may not climb out with \"..\""},
        {(root / "outside/Secret").string(), "an absolute path is not a resource path"},
        {"Away/Secret", "leads outside the game's data folder"},
    };
    for (const auto& [path, why] : refused) {
        EXPECT_EQ(prefab(path), nullptr) << path;
        EXPECT_NE(error.find(why), std::string::npos) << path << ": " << error;
        // A refusal must leave nothing stored under the path, or a later load could find it there.
        EXPECT_FALSE(resources->hasTemplate(path)) << path;
    }
    // A link that stays inside the folder is as good as the file.
    ASSERT_NE(prefab("Alias"), nullptr) << error;
    EXPECT_EQ(resources->loadTemplate("Alias")->root().name, "Plain");

    // Asset paths start at the assets folder itself, not at Resources, so one ".." is enough to
    // leave it. They also keep their extension, which template paths leave out.
    const std::pair<std::string, std::string> assetsRefused[] = {
        {"../outside/secret.txt", "may not climb out"},
        {"/etc/hostname", "an absolute path is not a resource path"},
        {"Audio/Away/secret.txt", "leads outside the game's data folder"},
    };
    for (const auto& [path, why] : assetsRefused) {
        error.clear();
        EXPECT_EQ(resources->loadAsset<std::string>(path, &error), nullptr) << path;
        EXPECT_NE(error.find(why), std::string::npos) << path << ": " << error;
    }
    auto tone = resources->loadAsset<std::string>("Audio/tone.txt", &error);
    ASSERT_NE(tone, nullptr) << error;
    EXPECT_EQ(*tone, "tone");
}

TEST_F(DataFiles, NestingPastTheLimitInAFileInMemoryOrAChainIsRefused) {
    // Objects inside objects: each level is an object and its "children" list.
    const std::string deepScene =
        "{\"objects\": [" + nested(130, "{\"children\": [", "{}", "]}") + "]}";
    // Each of the 130 copies adds two levels, which makes 260; the scene's object, its list and
    // the innermost object bring it to 263, over the 256 allowed.
    write(assets / "Scenes/Deep.json", deepScene);
    EXPECT_EQ(resources->loadScene("Deep", &error), nullptr);
    EXPECT_NE(error.find("nested deeper than 256 levels"), std::string::npos) << error;

    // Here the JSON is already parsed, so there is no text to count and the limit has to be
    // applied to the value: 260 levels and the innermost object make 261.
    Json deep = Json::parse(nested(130, "{\"children\": [", "{}", "]}"));
    EXPECT_EQ(resources->loadTemplateFromJson("DeepInMemory", deep, false, &error), nullptr);
    EXPECT_NE(error.find("nested deeper than 256 levels"), std::string::npos) << error;

    // 201 levels of JSON are within the limit. The hundred children inside one another also show
    // that the limit of 64 used below counts templates, not child objects.
    Json fine = Json::parse(nested(100, "{\"children\": [", "{}", "]}"));
    EXPECT_NE(resources->loadTemplateFromJson("FineInMemory", fine, false, &error), nullptr)
        << error;

    // Chain/0 is an instance of Chain/1, and so on: 80 templates, each inside the next.
    for (int i = 0; i < 80; ++i) {
        write(assets / ("Resources/Chain/" + std::to_string(i) + ".json"),
              i == 79 ? std::string(R"({"name": "End"})")
                      : R"({"prefab": "Chain/)" + std::to_string(i + 1) + "\"}");
    }
    // A message left from the refusals above must not be taken for this load's own.
    error.clear();
    // Starting at 0, all 80 templates nest, more than the 64 allowed. Starting at 30 leaves the 50
    // from 30 to 79, which fit.
    EXPECT_EQ(resources->loadTemplate("Chain/0", &error), nullptr);
    EXPECT_NE(error.find("templates and scenes nest deeper than 64 levels"), std::string::npos)
        << error.substr(0, 300);
    // The end of the chain, within the limit, loads.
    EXPECT_NE(resources->loadTemplate("Chain/30", &error), nullptr) << error.substr(0, 300);
}

TEST_F(DataFiles, ListsAndObjectsPastTheirCountAreRefused) {
    Json many = Json::array();
    // One more than the 65536 values a list may hold. The entries are empty objects, so nothing
    // but their number can be refused.
    for (int i = 0; i < 65537; ++i) {
        many.push_back(Json::object());
    }
    EXPECT_EQ(resources->loadTemplateFromJson("Wide", Json{{"objects", many}}, true, &error),
              nullptr);
    EXPECT_NE(error.find("/objects: a list of more than 65536 values"), std::string::npos)
        << error.substr(0, 300);
    EXPECT_EQ(resources->loadTemplateFromJson("WideNode", Json{{"children", many}}, false, &error),
              nullptr);
    EXPECT_NE(error.find("/children: a list of more than 65536 values"), std::string::npos)
        << error.substr(0, 300);

    // Two lists within the bound, but more objects than a file may hold between them.
    many.erase(many.begin() + 60000, many.end());
    // Each list of 60000 passes the bound for lists, but together with their two parents they make
    // 120002 objects, over the 100000 for one file.
    Json twice = Json::array({Json{{"children", many}}, Json{{"children", many}}});
    EXPECT_EQ(resources->loadTemplateFromJson("Crowded", Json{{"objects", twice}}, true, &error),
              nullptr);
    EXPECT_NE(error.find("more than 100000 objects in one file"), std::string::npos)
        << error.substr(0, 300);
    // With one parent and its 60000 children left, both bounds are kept and the same data loads,
    // so it was the sum that was refused.
    twice.erase(1);
    EXPECT_NE(resources->loadTemplateFromJson("Full", Json{{"objects", twice}}, true, &error),
              nullptr)
        << error.substr(0, 300);
}

TEST_F(DataFiles, NumbersPastTheirTypeAreRefusedAtTheirPlace) {
    // All four texts are valid JSON and parse; the refusal comes when a value is read into its
    // field. The message gives the way to the value, with list positions counted from 0. A bad
    // number in a position is reported for the whole array, at /position, not at its second entry.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"position": [0, 1e39, 0]})", "/position: expected an array of 3 numbers"},
        {R"({"components": [{"type": "Linker", "numbers": [1, -1e39]}]})",
         "/components/0/numbers/1: number out of a float's range"},
        {R"({"components": [{"type": "Linker", "count": 2147483648}]})",
         "/components/0/count: number out of the 32-bit range"},
        {R"({"components": [{"type": "Linker", "count": 18446744073709551615}]})",
         "/components/0/count: number out of the 32-bit range"},
    };
    int n = 0;
    for (const auto& [node, why] : cases) {
        error.clear();
        // Each case gets a name of its own, so no result can come from a template loaded under the
        // same name before.
        EXPECT_EQ(resources->loadTemplateFromJson("Numbers" + std::to_string(++n),
                                                  Json::parse(node), false, &error),
                  nullptr)
            << node;
        EXPECT_NE(error.find(why), std::string::npos) << node << ": " << error;
    }
}

} // namespace

// The one reader every file of the game goes through: a device, a pipe, a folder or a file past
// the size limit under a data file's name is refused at once, by a message naming the file,
// never read until memory runs out or waited on.
TEST_F(DataFiles, EveryFileIsReadWithinItsBoundsAndARefusalNamesTheFile) {
    const fs::path dir = root / "read";
    write(dir / "small.json", R"({"a": [1, 2]})");
    // Reading this would never reach an end. The link must be followed to what it points at before
    // the kind of file is judged.
    fs::create_symlink("/dev/zero", dir / "zero.json");
    // A pipe with no writer blocks whoever opens it for reading in the ordinary way, so a reader
    // that did not check first would hang the test here.
    ASSERT_EQ(mkfifo((dir / "pipe.json").c_str(), 0644), 0);
    fs::create_directory(dir / "folder.json");
    // A sparse file: past the limit without taking the disk's room.
    std::ofstream(dir / "huge.json").close();
    // Sets the length one byte past the limit. The file must exist already, which is why it is
    // created and closed just before.
    fs::resize_file(dir / "huge.json", engine::kMaxDataFileBytes + 1);
    write(dir / "deep.json", nested(300, "[", "", "]"));
    struct Case {
        const char* name;
        const char* why; // empty: read
    };
    const Case cases[] = {
        {"small.json", ""},
        {"missing.json", "cannot be read (No such file or directory)"},
        {"zero.json", "not a regular file"},
        {"pipe.json", "not a regular file"},
        {"folder.json", "not a regular file"},
        {"huge.json", "larger than 16 MB"},
        {"deep.json", "nested deeper than 256 levels"},
    };
    for (const auto& c : cases) {
        std::string error;
        Json data = engine::readDataJson(dir / c.name, error);
        EXPECT_EQ(data.is_discarded(), *c.why != '\0') << c.name;
        if (*c.why != '\0') {
            // The whole message is compared, not a part of it: the file's path, a colon and the
            // reason.
            EXPECT_EQ(error, (dir / c.name).string() + ": " + c.why);
        }
    }
    // A smaller bound for a kind of file, exactly at it and one byte past it.
    std::string error;
    // The text is exactly 13 bytes long, as write() adds no newline. The bound is inclusive: 13
    // reads the file and 12 refuses it, with the limit given in bytes instead of megabytes.
    EXPECT_EQ(engine::readDataFile(dir / "small.json", error, 13), R"({"a": [1, 2]})");
    EXPECT_FALSE(engine::readDataFile(dir / "small.json", error, 12));
    EXPECT_EQ(error, (dir / "small.json").string() + ": larger than 12 bytes");
}
