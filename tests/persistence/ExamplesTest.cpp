/*
 * One round trip of the nine example fields through the save file, driven by key presses in a
 * headless game. `fill` sets known values, the S key writes them, `clear` wipes the component and
 * the D key must bring them back. A key press is queued first and takes effect in the frame that
 * follows, so each check comes after `frames(1)`.
 */
#include "persistence/Examples.h"

#include "platform/core/Engine.h"
#include "platform/storage/SaveFile.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

namespace {

using testing_support::GameHarness;

const char* const kKeys[] = {"Integer",    "Floating", "String",     "Boolean",    "Vector2",
                             "Vector2Int", "Vector3",  "Vector3Int", "CustomClass"};

// Leaves `floatData`, `vectorData` and `booleanData` alone, so their defaults are what gets saved:
// 0.5, a vector of ones and true.
void fill(Examples& e) {
    e.intValue = 42;
    e.floatValue = 0.1f;
    e.stringValue = "Gol";
    e.boolValue = true;
    e.vector2Value = {1.5f, -2.0f};
    e.vector2IntValue = {3, -4};
    e.vector3Value = {0.25f, 0.5f, -0.75f};
    e.vector3IntValue = {5, 6, -7};
    e.customClass.intData = 9;
    e.customClass.stringData = "Chute";
    e.customClass.enumData = EnumData::EXAMPLE2;
}

// Resets all six members of `customClass` too, including the three `fill` never sets. Without
// that, the checks after loading would pass on values that had never left memory.
void clear(Examples& e) {
    e.intValue = 0;
    e.floatValue = 0.0f;
    e.stringValue.clear();
    e.boolValue = false;
    e.vector2Value = glm::vec2(0.0f);
    e.vector2IntValue = glm::ivec2(0);
    e.vector3Value = glm::vec3(0.0f);
    e.vector3IntValue = glm::ivec3(0);
    e.customClass = {0, 0.0f, glm::vec3(0.0f), "", false, EnumData::EXAMPLE};
}

TEST(Examples, SKeySavesTheNineFieldsAndDKeyLoadsThemBack) {
    GameHarness h;
    auto* e = h.engine().createObject("Examples")->addComponent<Examples>();
    fill(*e);
    h.frames(1);
    EXPECT_FALSE(h.game().saveFile().fileExists()) << "saved without a key";

    h.engine().input().queueKeyDown("S");
    h.frames(1);
    EXPECT_EQ(h.log().count("Salvou dados"), 1);
    const auto& file = h.game().saveFile();
    for (const char* key : kKeys) {
        EXPECT_TRUE(file.keyExists(key)) << key;
    }
    EXPECT_EQ(file.loadAs<int32_t>("Integer"), 42);
    // Compared exactly, not within a tolerance: 0.1f must come back as the very same float.
    EXPECT_EQ(file.loadAs<float>("Floating"), 0.1f);
    EXPECT_EQ(file.loadAs<std::string>("String"), "Gol");
    EXPECT_TRUE(file.loadAs<bool>("Boolean"));
    EXPECT_EQ(file.loadAs<glm::vec2>("Vector2"), glm::vec2(1.5f, -2.0f));
    EXPECT_EQ(file.loadAs<glm::ivec2>("Vector2Int"), glm::ivec2(3, -4));
    EXPECT_EQ(file.loadAs<glm::vec3>("Vector3"), glm::vec3(0.25f, 0.5f, -0.75f));
    EXPECT_EQ(file.loadAs<glm::ivec3>("Vector3Int"), glm::ivec3(5, 6, -7));

    clear(*e);
    h.engine().input().queueKeyDown("D");
    h.frames(1);
    EXPECT_EQ(h.log().count("Carregou dados"), 1);
    EXPECT_EQ(e->intValue, 42);
    EXPECT_EQ(e->floatValue, 0.1f);
    EXPECT_EQ(e->stringValue, "Gol");
    EXPECT_TRUE(e->boolValue);
    EXPECT_EQ(e->vector2Value, glm::vec2(1.5f, -2.0f));
    EXPECT_EQ(e->vector2IntValue, glm::ivec2(3, -4));
    EXPECT_EQ(e->vector3Value, glm::vec3(0.25f, 0.5f, -0.75f));
    EXPECT_EQ(e->vector3IntValue, glm::ivec3(5, 6, -7));
    EXPECT_EQ(e->customClass.intData, 9);
    EXPECT_EQ(e->customClass.floatData, 0.5f);
    EXPECT_EQ(e->customClass.vectorData, glm::vec3(1.0f));
    EXPECT_EQ(e->customClass.stringData, "Chute");
    EXPECT_TRUE(e->customClass.booleanData);
    EXPECT_EQ(e->customClass.enumData, EnumData::EXAMPLE2);
    // Still 1 from the S press, so loading did not save again.
    EXPECT_EQ(h.log().count("Salvou dados"), 1);
}

} // namespace
