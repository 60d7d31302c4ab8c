#pragma once
// The game's way into the typed save file: save and load a value of any stored type by key, and
// the path that deletes all stored state.
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/SaveStore.h"

#include <optional>
#include <string>
#include <type_traits>

namespace Quelvo::SaveSystem {

namespace detail {
engine::SaveFile* saveFile();

template <class T>
inline constexpr bool kPlainSaveType =
    std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, float> ||
    std::is_same_v<T, std::string> || std::is_same_v<T, glm::vec2> ||
    std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::ivec2> || std::is_same_v<T, glm::ivec3>;
// What LoadData gives: the value, or for a record the record if there is one.
template <class T> using Loaded = std::conditional_t<kPlainSaveType<T>, T, std::optional<T>>;
} // namespace detail

class DataManager {
public:
    DataManager() = default;

    // Stores saveData under saveName with type T, replacing any earlier value.
    template <class T> static void SaveData(const std::string& saveName, const T& saveData);
    // The value under loadName, or T's zero when the key is absent (or holds another type). A
    // record (a type with a describe) comes back as no record then, and when it is damaged.
    template <class T> static detail::Loaded<T> LoadData(const std::string& loadName);
    // Deletes the save file and every settings key, then asks the engine to quit.
    static void ResetAllSaveData();
};

template <class T> void DataManager::SaveData(const std::string& saveName, const T& saveData) {
    engine::SaveFile* file = detail::saveFile();
    if (!file) {
        engine::Log::warning("DataManager: no save file; " + saveName + " not saved");
        return;
    }
    if constexpr (detail::kPlainSaveType<T>) {
        file->save(saveName, saveData);
    } else {
        // Records the game defines are stored as their fields in JSON, under the name the record
        // gives itself (kRecordName), never one a compiler makes up.
        file->save(saveName, engine::SaveRecord{T::kRecordName,
                                                engine::FieldTraits<T>::dump(saveData).dump()});
    }
}

template <class T> detail::Loaded<T> DataManager::LoadData(const std::string& loadName) {
    engine::SaveFile* file = detail::saveFile();
    if (!file || !file->keyExists(loadName)) {
        return detail::Loaded<T>{};
    }
    if constexpr (detail::kPlainSaveType<T>) {
        return file->loadAs<T>(loadName);
    } else {
        auto record = file->loadAs<engine::SaveRecord>(loadName);
        engine::Json json = engine::Json::parse(record.json, nullptr, false);
        T value{};
        engine::LoadContext ctx(engine::LoadContext::Mode::Apply, nullptr, "save file");
        if (json.is_discarded() || !engine::FieldTraits<T>::read(json, ctx, value)) {
            engine::Log::warning("DataManager: " + loadName + " holds a damaged record");
            return std::nullopt;
        }
        return value;
    }
}

} // namespace Quelvo::SaveSystem
