#pragma once
// A sample of the save file: S saves its nine values, D loads them back.
#include "platform/core/Reflection.h"

#include <string>

enum class EnumData { EXAMPLE = 0, EXAMPLE1 = 1, EXAMPLE2 = 2 };

// A record saved as one value.
struct CustomClassExample {
    // The name it is stored under: the same for every build and compiler.
    static constexpr const char* kRecordName = "CustomClassExample";

    int32_t intData = 1;
    float floatData = 0.5f;
    glm::vec3 vectorData{1.0f, 1.0f, 1.0f};
    std::string stringData = "ExampleText";
    bool booleanData = true;
    EnumData enumData = EnumData::EXAMPLE1;

    static void describe(engine::RecordFields<CustomClassExample>& f);
};

class Examples : public engine::Component {
public:
    int32_t intValue = 0;           // saved as "Integer"
    float floatValue = 0.0f;        // "Floating"
    std::string stringValue;        // "String"
    bool boolValue = false;         // "Boolean"
    glm::vec2 vector2Value{0.0f};   // "Vector2"
    glm::ivec2 vector2IntValue{0};  // "Vector2Int"
    glm::vec3 vector3Value{0.0f};   // "Vector3"
    glm::ivec3 vector3IntValue{0};  // "Vector3Int"
    CustomClassExample customClass; // "CustomClass"

    static void reflect(engine::Reflect<Examples>& r);
    void update() override;

    void SaveAll();
    void LoadAll();
};
