// An engine made without stores still gives components both of them: in-memory ones that keep
// values for the run and write no file, installed at the first call, even from inside a frame.
#include "platform/storage/Stores.h"
#include "platform/core/Engine.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/SettingsStore.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Asks for the settings the first time its frame end is called, as a component might.
class LateReader : public Module {
public:
    void attached(Engine& e) override { engine_ = &e; }
    void frameEnd(float) override {
        if (!asked) {
            asked = true;
            settingsStore(*engine_).setInt("Asked", 1);
        }
    }
    bool asked = false;

private:
    Engine* engine_ = nullptr;
};

} // namespace

TEST(Stores, AnEngineWithoutStoresGetsInMemoryOnesThatKeepValuesAndWriteNothing) {
    Engine eng(EngineConfig{".", 1, 1.0f / 60.0f});
    SettingsStore& settings = settingsStore(eng);
    EXPECT_EQ(&settingsStore(eng), &settings);
    settings.setInt("Moedas", 12);
    EXPECT_TRUE(settings.save());
    EXPECT_EQ(settings.getInt("Moedas"), 12);
    EXPECT_TRUE(settings.path().empty());

    SaveFile& save = saveFile(eng);
    EXPECT_EQ(&saveFile(eng), &save);
    EXPECT_TRUE(save.save("muchCoins", int32_t{12}));
    EXPECT_EQ(save.loadAs<int32_t>("muchCoins"), 12);
    EXPECT_FALSE(save.fileExists());
    save.deleteFile();
    EXPECT_FALSE(save.keyExists("muchCoins"));
}

TEST(Stores, AStoreAskedForWhileModulesAreCalledJoinsSafely) {
    Engine eng(EngineConfig{".", 1, 1.0f / 60.0f});
    auto* reader = eng.addModule<LateReader>();
    eng.runFrame();
    eng.runFrame();
    EXPECT_TRUE(reader->asked);
    EXPECT_EQ(settingsStore(eng).getInt("Asked"), 1);
    EXPECT_EQ(eng.modulesOf<SettingsStore>().size(), 1u);
}
