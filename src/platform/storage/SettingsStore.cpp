/*
 * Serves every read from a map in memory and turns edits into batches for the file, which is read
 * once, in the constructor. An edit changes the map at once, puts its key into the set of changed
 * keys and starts a timer if none is running. A flush looks each changed key up in the map to
 * choose between writing and erasing its row. Only a commit that succeeds empties the set, so a
 * failed batch goes out again together with later edits.
 */
#include "platform/storage/SettingsStore.h"

#include "platform/core/Log.h"

#include <limits>
#include <vector>

namespace engine {
namespace {

constexpr const char* kStoreName = "Settings store";
// The periodic flush comes this long (real time, summed over frames) after the first unsaved write.
constexpr double kFlushAfterRealSeconds = 5.0;

// Type codes in the file's type column. Integers are INTEGER, texts TEXT and floats REAL (see
// SqliteKeyValueFile::floatCell), so `sqlite3 settings.db 'select * from entries'` reads as the
// game does; every value, NaN payloads and -0.0 included, comes back bit for bit.
enum TypeCode : int32_t { kInt = 1, kFloat = 2, kText = 3 };

// The index is the variant's own, so the names must keep the order int32_t, float, std::string:
// index 1 gives "a float". It is not range-checked.
const char* typeName(size_t index) {
    static constexpr const char* names[] = {"an integer", "a float", "a text"};
    return names[index];
}

SqliteKeyValueFile::Change toChange(const std::string& key,
                                    const std::variant<int32_t, float, std::string>& value) {
    // The value is widened because a cell has one integer form, int64_t; loadEntries() narrows it
    // again after a range check.
    if (const auto* i = std::get_if<int32_t>(&value)) {
        return {key, false, kInt, int64_t{*i}};
    }
    if (const auto* f = std::get_if<float>(&value)) {
        return {key, false, kFloat, SqliteKeyValueFile::floatCell(*f)};
    }
    return {key, false, kText, std::get<std::string>(value)};
}

} // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file), kStoreName) {
    loadEntries();
}

SettingsStore::~SettingsStore() {
    // The body runs before the members are destroyed, so file_ can still commit here.
    if (unsaved_) {
        flush();
    }
}

// A row enters the map only when its type code and the form of its cell agree. Keys are the
// table's primary key, so emplace meets no duplicates.
void SettingsStore::loadEntries() {
    for (auto& entry : file_.load()) {
        const auto* number = std::get_if<int64_t>(&entry.value);
        bool olderForm = false;
        std::optional<float> real;
        // The range is checked before the cast: 2147483648 ends in the warning below and does not
        // wrap to a negative number.
        if (entry.type == kInt && number && *number >= std::numeric_limits<int32_t>::min() &&
            *number <= std::numeric_limits<int32_t>::max()) {
            values_.emplace(std::move(entry.key), static_cast<int32_t>(*number));
        } else if (entry.type == kFloat &&
                   (real = SqliteKeyValueFile::floatOf(entry.value, &olderForm))) {
            // A float in the older form is written again in the new one at the next flush.
            if (olderForm) {
                // The key is copied here, before the emplace below moves it away; in the other
                // order an emptied key could be recorded.
                changedKeys_.insert(entry.key);
                markUnsaved();
            }
            values_.emplace(std::move(entry.key), *real);
        } else if (auto* text = std::get_if<std::string>(&entry.value);
                   entry.type == kText && text) {
            values_.emplace(std::move(entry.key), std::move(*text));
        } else {
            // Left in the file: a later build may know what it is.
            Log::warning(std::string(kStoreName) + ": ignoring \"" + entry.key + "\" in " +
                         file_.path().string() + ": unknown type " + std::to_string(entry.type) +
                         " or a value that does not fit it");
        }
    }
}

template <class T> T SettingsStore::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return T{};
    }
    if (const T* value = std::get_if<T>(&it->second)) {
        return *value;
    }
    // Built only to learn T's index in the variant for the message; its content is not used.
    Value wanted{std::in_place_type<T>};
    Log::warning(std::string(kStoreName) + ": \"" + key + "\" holds " +
                 typeName(it->second.index()) + ", read as " + typeName(wanted.index()) +
                 "; using the zero value");
    return T{};
}

int32_t SettingsStore::getInt(const std::string& key) const {
    return get<int32_t>(key);
}
float SettingsStore::getFloat(const std::string& key) const {
    return get<float>(key);
}
std::string SettingsStore::getString(const std::string& key) const {
    return get<std::string>(key);
}

bool SettingsStore::hasKey(const std::string& key) const {
    return values_.contains(key);
}

// Unlike get(), this does not warn about types, and it returns a copy that later writes leave
// alone.
std::optional<std::variant<int32_t, float, std::string>>
SettingsStore::peek(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return std::nullopt;
    }
    return it->second;
}

void SettingsStore::setInt(const std::string& key, int32_t value) {
    set(key, value);
}
void SettingsStore::setFloat(const std::string& key, float value) {
    set(key, value);
}
void SettingsStore::setString(const std::string& key, std::string value) {
    set(key, std::move(value));
}

void SettingsStore::set(const std::string& key, Value value) {
    // The new value may have another type than the old one. The two are not compared, so setting
    // an equal value still schedules a write.
    values_.insert_or_assign(key, std::move(value));
    changedKeys_.insert(key);
    markUnsaved();
}

void SettingsStore::deleteKey(const std::string& key) {
    if (values_.erase(key) == 0) {
        return;
    }
    changedKeys_.insert(key);
    markUnsaved();
}

void SettingsStore::deleteAll() {
    values_.clear();
    // Earlier changes need no rows of their own once everything is cleared. Keys set afterwards
    // enter the set again, and the commit applies the clear before them.
    changedKeys_.clear();
    clearPending_ = true;
    markUnsaved();
}

void SettingsStore::markUnsaved() {
    // Later writes do not restart the timer: with writes at 0 and 4 seconds, both go out at about
    // 5.
    if (!unsaved_) {
        unsaved_ = true;
        unsavedRealSeconds_ = 0.0;
    }
}

bool SettingsStore::save() {
    return flush();
}

void SettingsStore::frameEnd(float realDeltaSeconds) {
    if (!unsaved_) {
        return;
    }
    unsavedRealSeconds_ += realDeltaSeconds;
    if (unsavedRealSeconds_ >= kFlushAfterRealSeconds) {
        flush();
    }
}

void SettingsStore::focusLost() {
    flush();
}
void SettingsStore::quitting() {
    flush();
}

bool SettingsStore::flush() {
    if (!unsaved_) {
        return true;
    }
    std::vector<SqliteKeyValueFile::Change> changes;
    changes.reserve(changedKeys_.size());
    // The set holds keys, not values, so ten writes to one key become one row with the latest
    // value.
    for (const auto& key : changedKeys_) {
        auto it = values_.find(key);
        if (it == values_.end()) {
            // For an erase only the key is bound; the type 0 and the value 0 are fillers.
            changes.push_back({key, true, 0, int64_t{0}});
        } else {
            changes.push_back(toChange(key, it->second));
        }
    }
    // The clear shares a transaction with the new values, so a failure cannot leave the file
    // emptied but not refilled.
    if (!file_.commit(clearPending_, changes)) {
        // The file warned once for this run of failures; the periodic flush tries again in five
        // seconds.
        unsavedRealSeconds_ = 0.0;
        return false;
    }
    changedKeys_.clear();
    clearPending_ = false;
    unsaved_ = false;
    return true;
}

} // namespace engine
