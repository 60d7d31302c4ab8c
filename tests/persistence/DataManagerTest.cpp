/*
 * Checks that values saved through DataManager come back with the same type and the same bits
 * after a relaunch, and that a reset leaves nothing behind. DataManager's functions are static and
 * work on the game of the current GameHarness, so a harness has to exist before they are called. A
 * relaunch is played by letting one harness go out of scope and opening another on the same
 * directory. Loading is strict about types: an absent key, or one stored as another type, gives
 * that type's zero.
 */
#include "persistence/DataManager.h"

#include "persistence/Examples.h"
#include "platform/storage/SettingsStore.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>

namespace {

using Quelvo::SaveSystem::DataManager;
using testing_support::GameHarness;
using testing_support::TempDir;

// Floats that a text or decimal round trip would bend: compared bit for bit.
struct FloatCase {
    const char* key;
    float value;
};
// Plain equality would not do for these: -0.0f compares equal to 0.0f, and a NaN compares unequal
// even to itself.
const FloatCase kFloats[] = {
    {"tenth", 0.1f},
    {"negativeZero", -0.0f},
    {"smallestSubnormal", std::numeric_limits<float>::denorm_min()},
    {"largest", std::numeric_limits<float>::max()},
    {"third", 1.0f / 3.0f},
    {"quietNaN", std::numeric_limits<float>::quiet_NaN()},
};

// Each field holds a value that a careless round trip would change: the lowest int, fractions
// without an exact binary form and text with accented letters.
CustomClassExample unusualRecord() {
    CustomClassExample r;
    // Written as a subtraction because 2147483648 does not fit an int, so its negative cannot be
    // written as one int literal.
    r.intData = -2147483647 - 1;
    r.floatData = 0.1f;
    r.vectorData = {-1.5f, 1e-7f, 1.0f / 3.0f};
    r.stringData = "Gol de placa, ação!";
    r.booleanData = false;
    r.enumData = EnumData::EXAMPLE2;
    return r;
}

// The floats are compared as bit patterns, so a difference in the last digit or in the sign of a
// zero is caught.
void expectSameRecord(const CustomClassExample& got, const CustomClassExample& want) {
    EXPECT_EQ(got.intData, want.intData);
    EXPECT_EQ(std::bit_cast<uint32_t>(got.floatData), std::bit_cast<uint32_t>(want.floatData));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(std::bit_cast<uint32_t>(got.vectorData[i]),
                  std::bit_cast<uint32_t>(want.vectorData[i]))
            << "component " << i;
    }
    EXPECT_EQ(got.stringData, want.stringData);
    EXPECT_EQ(got.booleanData, want.booleanData);
    EXPECT_EQ(got.enumData, want.enumData);
}

TEST(DataManager, EveryStoredTypeComesBackAfterARelaunch) {
    TempDir dir;
    {
        // This inner scope is the first launch. No save is asked for, so the data has to be on
        // disk by the time the harness is gone.
        GameHarness h(dir.path());
        DataManager::SaveData("flag", true);
        DataManager::SaveData("off", false);
        DataManager::SaveData("muchCoins", int32_t{7});
        // A second save replaces the first, also with another type.
        DataManager::SaveData("muchCoins", int32_t{-2147483647 - 1});
        // Replaced by a bool on the next line; the second launch must read the bool and find no
        // trace of the 12.
        DataManager::SaveData("Campinho", int32_t{12});
        DataManager::SaveData("Campinho", true);
        for (const auto& f : kFloats) {
            DataManager::SaveData(f.key, f.value);
        }
        DataManager::SaveData("text", std::string("Boleta1 ação"));
        DataManager::SaveData("empty", std::string());
        DataManager::SaveData("v2", glm::vec2(-0.5f, 0.1f));
        DataManager::SaveData("v3", glm::vec3(1e30f, -1e-30f, 0.3f));
        DataManager::SaveData("iv2", glm::ivec2(-1, 2147483647));
        DataManager::SaveData("iv3", glm::ivec3(3, -4, 0));
        DataManager::SaveData("record", unusualRecord());
    }
    // The second launch on the same directory; what it knows comes from the files of the first.
    GameHarness h(dir.path());
    EXPECT_TRUE(DataManager::LoadData<bool>("flag"));
    EXPECT_FALSE(DataManager::LoadData<bool>("off"));
    // An absent key would read as false too, so the key itself is checked to tell a stored false
    // from nothing stored.
    EXPECT_TRUE(h.game().saveFile().keyExists("off"));
    EXPECT_EQ(DataManager::LoadData<int32_t>("muchCoins"), -2147483647 - 1);
    EXPECT_TRUE(DataManager::LoadData<bool>("Campinho"));
    for (const auto& f : kFloats) {
        EXPECT_EQ(std::bit_cast<uint32_t>(DataManager::LoadData<float>(f.key)),
                  std::bit_cast<uint32_t>(f.value))
            << f.key;
    }
    EXPECT_EQ(DataManager::LoadData<std::string>("text"), "Boleta1 ação");
    EXPECT_TRUE(h.game().saveFile().keyExists("empty"));
    EXPECT_EQ(DataManager::LoadData<std::string>("empty"), "");
    EXPECT_EQ(DataManager::LoadData<glm::vec2>("v2"), glm::vec2(-0.5f, 0.1f));
    EXPECT_EQ(DataManager::LoadData<glm::vec3>("v3"), glm::vec3(1e30f, -1e-30f, 0.3f));
    EXPECT_EQ(DataManager::LoadData<glm::ivec2>("iv2"), glm::ivec2(-1, 2147483647));
    EXPECT_EQ(DataManager::LoadData<glm::ivec3>("iv3"), glm::ivec3(3, -4, 0));
    auto record = DataManager::LoadData<CustomClassExample>("record");
    // A record may be absent, so this has to stop the test before the next line dereferences it.
    ASSERT_TRUE(record);
    expectSameRecord(*record, unusualRecord());
    EXPECT_EQ(h.game().saveFile().loadAs<engine::SaveRecord>("record").type, "CustomClassExample")
        << "a record is stored under the name the game gives it";
    // front() on an empty list would be undefined, but the message is evaluated just when the
    // check fails, and then the list has an entry.
    EXPECT_TRUE(h.log().texts().empty()) << h.log().texts().front();
}

TEST(DataManager, AbsentKeysAndKeysOfAnotherTypeGiveTheTypesZero) {
    GameHarness h;
    EXPECT_EQ(DataManager::LoadData<int32_t>("muchCoins"), 0);
    EXPECT_FALSE(DataManager::LoadData<bool>("FacebookPosted"));
    // Comparing the bits with 0 demands a positive zero; -0.0f would pass an ordinary comparison.
    EXPECT_EQ(std::bit_cast<uint32_t>(DataManager::LoadData<float>("Floating")), 0u);
    EXPECT_EQ(DataManager::LoadData<std::string>("String"), "");
    EXPECT_EQ(DataManager::LoadData<glm::vec3>("Vector3"), glm::vec3(0.0f));
    EXPECT_EQ(DataManager::LoadData<glm::ivec2>("Vector2Int"), glm::ivec2(0));
    EXPECT_FALSE(DataManager::LoadData<CustomClassExample>("CustomClass")) << "no record";
    // Looking does not create the key or the file.
    EXPECT_FALSE(h.game().saveFile().keyExists("muchCoins"));
    EXPECT_FALSE(h.game().saveFile().fileExists());

    // Types are not converted into each other: a stored 1 does not read as true, nor a stored true
    // as 1 below.
    DataManager::SaveData("Boleta2", int32_t{1});
    EXPECT_FALSE(DataManager::LoadData<bool>("Boleta2"));
    DataManager::SaveData("Suburbio", true);
    EXPECT_EQ(DataManager::LoadData<int32_t>("Suburbio"), 0);
}

TEST(DataManager, ResetAllSaveDataLeavesAFreshInstallAndQuits) {
    TempDir dir;
    {
        GameHarness h(dir.path());
        DataManager::SaveData("muchCoins", int32_t{300});
        h.game().settings().setInt("Moedas", 300);
        h.game().settings().setFloat("TempoGlobal", 12.5f);
        h.game().settings().setString("LevelSalvo", "Beach");
        // The settings are flushed and checked here, so the next launch is certain to find them on
        // disk.
        ASSERT_TRUE(h.game().settings().save());
    }
    {
        // Keys from the last launch, on disk, and one written now and not yet flushed.
        GameHarness h(dir.path());
        h.game().settings().setInt("SkinAtiva", 3);
        h.frames(1);
        // These two checks make sure there is something to erase, both in the save file and in the
        // settings.
        ASSERT_TRUE(h.game().saveFile().fileExists());
        ASSERT_EQ(h.game().settings().getInt("Moedas"), 300);

        DataManager::ResetAllSaveData();
        // The quit is a request and the engine is still there, so the stores can be checked before
        // this launch ends.
        EXPECT_TRUE(h.engine().quitRequested());
        EXPECT_FALSE(h.game().saveFile().fileExists());
        // Asks the file system as well, so the result does not rest on the store's own account of
        // its file.
        EXPECT_FALSE(std::filesystem::exists(h.game().saveFile().path()));
        EXPECT_FALSE(h.game().saveFile().keyExists("muchCoins"));
        for (const char* key : {"Moedas", "TempoGlobal", "LevelSalvo", "SkinAtiva"}) {
            EXPECT_FALSE(h.game().settings().hasKey(key)) << key;
        }
    }
    // A third launch shows that closing the second did not write old values back from memory,
    // which would undo the reset.
    GameHarness h(dir.path());
    EXPECT_FALSE(h.engine().quitRequested());
    EXPECT_FALSE(h.game().saveFile().fileExists());
    EXPECT_EQ(DataManager::LoadData<int32_t>("muchCoins"), 0);
    for (const char* key : {"Moedas", "TempoGlobal", "LevelSalvo", "SkinAtiva"}) {
        EXPECT_FALSE(h.game().settings().hasKey(key)) << key;
    }
    // With nothing stored it still clears and quits, quietly.
    DataManager::ResetAllSaveData();
    // This launch found nothing stored, so the reset had no file to remove; it must still ask to
    // quit and log no complaint.
    EXPECT_TRUE(h.engine().quitRequested());
    EXPECT_TRUE(h.log().texts().empty()) << h.log().texts().front();
}

} // namespace
