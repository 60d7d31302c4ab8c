/*
 * Shows DataManager at work on eight plain values and one record. Key presses seen in update, or
 * the two operations exposed by reflect, run SaveAll and LoadAll, which copy the component's
 * fields to and from the save file. The two methods must agree on each key and its type, because a
 * load under another type does not give the saved value back.
 */
#include "persistence/Examples.h"

#include "persistence/DataManager.h"
#include "platform/core/Engine.h"

using Quelvo::SaveSystem::DataManager;

// DataManager turns the record into JSON through this description, so a member left out here is
// not part of what is saved.
void CustomClassExample::describe(engine::RecordFields<CustomClassExample>& f) {
    f.field("intData", &CustomClassExample::intData)
        .field("floatData", &CustomClassExample::floatData)
        .field("vectorData", &CustomClassExample::vectorData)
        .field("stringData", &CustomClassExample::stringData)
        .field("booleanData", &CustomClassExample::booleanData)
        .field("enumData", &CustomClassExample::enumData);
}

void Examples::reflect(engine::Reflect<Examples>& r) {
    r.field("intValue", &Examples::intValue)
        .field("floatValue", &Examples::floatValue)
        .field("stringValue", &Examples::stringValue)
        .field("boolValue", &Examples::boolValue)
        .field("vector2Value", &Examples::vector2Value)
        .field("vector2IntValue", &Examples::vector2IntValue)
        .field("vector3Value", &Examples::vector3Value)
        .field("vector3IntValue", &Examples::vector3IntValue)
        .field("customClass", &Examples::customClass)
        .op("SaveAll", &Examples::SaveAll)
        .op("LoadAll", &Examples::LoadAll);
}

void Examples::update() {
    auto& input = engine().input();
    // Both keys are tested on their own: pressed in the same frame, the save runs first and the
    // load then reads what was just written.
    if (input.getKeyDown("S")) {
        SaveAll();
    }
    if (input.getKeyDown("D")) {
        LoadAll();
    }
}

void Examples::SaveAll() {
    DataManager::SaveData("Integer", intValue);
    DataManager::SaveData("Floating", floatValue);
    DataManager::SaveData("String", stringValue);
    DataManager::SaveData("Boolean", boolValue);
    DataManager::SaveData("Vector2", vector2Value);
    DataManager::SaveData("Vector2Int", vector2IntValue);
    DataManager::SaveData("Vector3", vector3Value);
    DataManager::SaveData("Vector3Int", vector3IntValue);
    // CustomClassExample is not one of the plain save types, so SaveData takes its record branch
    // and stores it as JSON under kRecordName.
    DataManager::SaveData("CustomClass", customClass);
    engine::Log::info("Salvou dados");
}

void Examples::LoadAll() {
    // A plain value is overwritten even when its key is absent: an intValue of 7 that was never
    // saved becomes 0 here.
    intValue = DataManager::LoadData<int32_t>("Integer");
    floatValue = DataManager::LoadData<float>("Floating");
    stringValue = DataManager::LoadData<std::string>("String");
    boolValue = DataManager::LoadData<bool>("Boolean");
    vector2Value = DataManager::LoadData<glm::vec2>("Vector2");
    vector2IntValue = DataManager::LoadData<glm::ivec2>("Vector2Int");
    vector3Value = DataManager::LoadData<glm::vec3>("Vector3");
    vector3IntValue = DataManager::LoadData<glm::ivec3>("Vector3Int");
    // No record saved: the sample keeps the one it has.
    if (auto record = DataManager::LoadData<CustomClassExample>("CustomClass")) {
        customClass = *record;
    }
    engine::Log::info("Carregou dados");
}
