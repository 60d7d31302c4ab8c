#pragma once
// The device's settings: typed keys (32-bit integers, 32-bit floats, texts) read from memory and
// written to an SQLite file at save() and at the platform's own flushes: quit, focus loss, and
// five seconds of real time after the first unsaved write. A flush writes only the keys changed
// since the last one, as one transaction; a flush that fails keeps the changes for the next.
#include "platform/core/Module.h"
#include "platform/storage/SqliteKeyValueFile.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>

namespace engine {

class SettingsStore : public Module {
public:
    // Opens or creates the file; a damaged one is moved aside and the store starts empty.
    explicit SettingsStore(std::filesystem::path file);
    // A store in memory only: values last for the run and no file is written.
    SettingsStore() : SettingsStore(std::filesystem::path()) {}
    // Flushes what is still unsaved.
    ~SettingsStore() override;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Reads give the type's zero for an absent key, and for a key holding another type (which
    // also logs a warning naming the key).
    int32_t getInt(const std::string& key) const;
    float getFloat(const std::string& key) const;
    std::string getString(const std::string& key) const;
    bool hasKey(const std::string& key) const;
    // The key's value with its type, for dumps and tools; empty when absent.
    std::optional<std::variant<int32_t, float, std::string>> peek(const std::string& key) const;

    // Writes are visible to reads at once and reach the file at the next flush.
    void setInt(const std::string& key, int32_t value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, std::string value);
    void deleteKey(const std::string& key);
    void deleteAll();

    // Flushes now; false if the file could not be written (the changes stay pending).
    bool save();

    void frameEnd(float realDeltaSeconds) override;
    void focusLost() override;
    void quitting() override;

    const std::filesystem::path& path() const { return file_.path(); }

private:
    using Value = std::variant<int32_t, float, std::string>;

    template <class T> T get(const std::string& key) const;
    void set(const std::string& key, Value value);
    void markUnsaved();
    void loadEntries();
    bool flush();

    SqliteKeyValueFile file_;
    std::unordered_map<std::string, Value> values_;
    // Keys written or deleted since the last flush that reached the file.
    std::unordered_set<std::string> changedKeys_;
    bool clearPending_ = false;
    bool unsaved_ = false;
    double unsavedRealSeconds_ = 0.0;
};

} // namespace engine
