#pragma once
// The typed save file: each key holds one value with its type, and every save is committed to
// the file before it returns. Records the game defines travel as a type name plus JSON text.
// The file comes into being at the first save; deleteFile() takes it away again.
#include "platform/storage/SqliteKeyValueFile.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include <glm/glm.hpp>

namespace engine {

struct SaveRecord {
    std::string type; // the game's name for the record
    std::string json; // the record's fields, as the game wrote them
    bool operator==(const SaveRecord&) const = default;
};

using SaveValue = std::variant<bool, int32_t, float, std::string, glm::vec2, glm::vec3, glm::ivec2,
                               glm::ivec3, SaveRecord>;

class SaveFile {
public:
    // Reads the file if there is one; a damaged one is moved aside and the save starts empty.
    // An empty path keeps the save in memory only: values last for the run, no file is written.
    explicit SaveFile(std::filesystem::path file);
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    bool keyExists(const std::string& key) const;
    std::optional<SaveValue> load(const std::string& key) const;
    // T's zero value when the key is absent, and when it holds another type (with a warning).
    template <class T> T loadAs(const std::string& key) const;

    // Replaces the key's value and commits it. On failure it returns false (the first failure of
    // a run of them logs one warning); the value still counts in memory and goes to the file with
    // the next save or flush that succeeds.
    bool save(const std::string& key, const SaveValue& value);
    // Commits what earlier saves could not; true when nothing is left unsaved.
    bool flush();
    bool hasUnsaved() const { return !unsavedKeys_.empty(); }

    bool fileExists() const { return file_.exists(); }
    // Deletes the file and forgets every key; a later save creates a new file.
    void deleteFile();

    const std::filesystem::path& path() const { return file_.path(); }

private:
    template <class T> static T zeroOf() {
        if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, SaveRecord>) {
            return T{};
        } else {
            return T(0);
        }
    }
    bool commitUnsaved();
    void warnWrongType(const std::string& key, size_t wantedIndex, size_t heldIndex) const;

    SqliteKeyValueFile file_;
    std::unordered_map<std::string, SaveValue> values_;
    // Keys whose last save did not reach the file.
    std::unordered_set<std::string> unsavedKeys_;
};

template <class T> T SaveFile::loadAs(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return zeroOf<T>();
    }
    if (const T* value = std::get_if<T>(&it->second)) {
        return *value;
    }
    warnWrongType(key, SaveValue(std::in_place_type<T>).index(), it->second.index());
    return zeroOf<T>();
}

} // namespace engine
