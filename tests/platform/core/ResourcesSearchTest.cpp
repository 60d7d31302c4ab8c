// Scenes and templates come from the assets folder first, then from the folders searched after
// it (the tests keep their data in one), so a test's data never has to sit in the shipped assets.
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using engine::Resources;

namespace {

// Each test gets a temporary folder tree of its own, removed again with the fixture. Shared exists
// in both folders under different names, so the name read back tells which folder won; Only and
// Lane exist only under data.
class ResourcesSearch : public ::testing::Test {
protected:
    ResourcesSearch() {
        // mkdtemp writes the final name over the six X's, so the pattern has to be a string it can
        // change.
        std::string pattern = (fs::temp_directory_path() / "kc-search-XXXXXX").string();
        root = mkdtemp(pattern.data());
        write(root / "assets/Resources/Shared.json", R"({"name": "FromAssets"})");
        write(root / "data/Resources/Shared.json", R"({"name": "FromData"})");
        write(root / "data/Resources/Tests/Only.json", R"({"name": "OnlyData"})");
        write(root / "data/Scenes/Tests/Lane.json", R"({"objects": [{"name": "Lane"}]})");
    }
    ~ResourcesSearch() override { fs::remove_all(root); }
    static void write(const fs::path& file, const char* text) {
        // An ofstream creates the file but not its folders, so the folders have to exist first.
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    fs::path root;
};

} // namespace

TEST_F(ResourcesSearch, TheAssetsFolderComesFirstAndTheSearchedOnesAfterIt) {
    Resources r(root / "assets", {root / "data"});
    const engine::Template* shared = r.loadTemplate("Shared");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->root().name, "FromAssets");
    const engine::Template* only = r.loadTemplate("Tests/Only");
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(only->root().name, "OnlyData");
    EXPECT_TRUE(r.hasTemplate("Tests/Only"));
    const engine::Template* scene = r.loadScene("Tests/Lane");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->roots.at(0).name, "Lane");
}

TEST_F(ResourcesSearch, WithoutTheSearchedFolderTestDataIsNotFoundAndTheMessageNamesTheAssets) {
    engine::LogCapture log;
    Resources r(root / "assets");
    std::string error;
    EXPECT_FALSE(r.hasTemplate("Tests/Only"));
    EXPECT_EQ(r.loadTemplate("Tests/Only", &error), nullptr);
    // The message has to hold the full path that was tried, not just the template's name.
    EXPECT_NE(error.find((root / "assets" / "Resources" / "Tests" / "Only.json").string()),
              std::string::npos)
        << error;
}

TEST_F(ResourcesSearch, ALoadedAssetIsFoundAgainWithoutTheDiskAndOnlyUnderItsOwnType) {
    write(root / "assets/Audio/tone.txt", "la");
    Resources r(root / "assets");
    // The loader makes a new string on each call, so getting the same pointer back later proves
    // that the kept object was returned and not an equal one read again.
    r.registerAssetLoader<std::string>(
        [](const fs::path& file, std::string&) -> std::shared_ptr<std::string> {
            std::ifstream in(file);
            std::string text;
            std::getline(in, text);
            return std::make_shared<std::string>(text);
        });
    EXPECT_EQ(r.loadedAsset<std::string>("Audio/tone.txt"), nullptr) << "not read yet";
    auto tone = r.loadAsset<std::string>("Audio/tone.txt");
    ASSERT_NE(tone, nullptr);
    // With the file gone, the next lookup can only succeed from memory.
    fs::remove(root / "assets/Audio/tone.txt");
    EXPECT_EQ(r.loadedAsset<std::string>("Audio/tone.txt"), tone);
    // The path alone is not enough to find an asset: asked for as an int, the loaded string must
    // give null and not a miscast pointer.
    EXPECT_EQ(r.loadedAsset<int>("Audio/tone.txt"), nullptr);
}
