#include "platform/storage/SaveFile.h"

#include "platform/core/Log.h"

#include <bit>
#include <limits>
#include <vector>

namespace engine {
namespace {

constexpr const char* kStoreName = "Save file";

// Type codes in the file's type column, one per SaveValue alternative in its order. Truth values
// and integers are INTEGER, floats REAL (see SqliteKeyValueFile::floatCell), texts TEXT, vectors
// blobs of little-endian 32-bit words, and a record the TEXT of its type name, a space and its
// JSON. Files of earlier builds held floats as their bit patterns and records as blobs of the
// name's length, the name and the JSON: they are read and written again in the new form.
constexpr int32_t kFirstTypeCode = 1;
constexpr const char* kTypeNames[] = {"a truth value", "an integer", "a float",
                                      "a text",        "a vec2",     "a vec3",
                                      "an ivec2",      "an ivec3",   "a record"};
static_assert(std::size(kTypeNames) == std::variant_size_v<SaveValue>);

using Bytes = std::vector<uint8_t>;

void putWord(Bytes& out, uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<uint8_t>(word >> shift));
    }
}

uint32_t getWord(const Bytes& in, size_t offset) {
    uint32_t word = 0;
    for (int i = 0; i < 4; ++i) {
        word |= uint32_t{in[offset + i]} << (8 * i);
    }
    return word;
}

template <class Vec> Bytes vectorBytes(const Vec& v) {
    Bytes out;
    for (int i = 0; i < Vec::length(); ++i) {
        if constexpr (std::is_same_v<typename Vec::value_type, float>) {
            putWord(out, std::bit_cast<uint32_t>(v[i]));
        } else {
            putWord(out, static_cast<uint32_t>(v[i]));
        }
    }
    return out;
}

template <class Vec> std::optional<SaveValue> vectorFrom(const SqliteKeyValueFile::Cell& cell) {
    const auto* bytes = std::get_if<Bytes>(&cell);
    if (!bytes || bytes->size() != 4u * Vec::length()) {
        return std::nullopt;
    }
    Vec v(0);
    for (int i = 0; i < Vec::length(); ++i) {
        uint32_t word = getWord(*bytes, 4u * i);
        if constexpr (std::is_same_v<typename Vec::value_type, float>) {
            v[i] = std::bit_cast<float>(word);
        } else {
            v[i] = static_cast<int32_t>(word);
        }
    }
    return v;
}

struct Encoded {
    int32_t type;
    SqliteKeyValueFile::Cell cell;
};

Encoded encode(const SaveValue& value) {
    auto type = static_cast<int32_t>(value.index()) + kFirstTypeCode;
    return std::visit(
        [type](const auto& v) -> Encoded {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t>) {
                return {type, int64_t{v}};
            } else if constexpr (std::is_same_v<T, float>) {
                return {type, SqliteKeyValueFile::floatCell(v)};
            } else if constexpr (std::is_same_v<T, std::string>) {
                return {type, v};
            } else if constexpr (std::is_same_v<T, SaveRecord>) {
                // A name of one word reads back from the text; any other keeps the blob form.
                if (v.type.find(' ') == std::string::npos) {
                    return {type, v.type + " " + v.json};
                }
                Bytes out;
                putWord(out, static_cast<uint32_t>(v.type.size()));
                out.insert(out.end(), v.type.begin(), v.type.end());
                out.insert(out.end(), v.json.begin(), v.json.end());
                return {type, std::move(out)};
            } else {
                return {type, vectorBytes(v)};
            }
        },
        value);
}

// `olderForm` is set for a value an earlier build wrote in a form this one no longer writes.
std::optional<SaveValue> decode(int32_t type, const SqliteKeyValueFile::Cell& cell,
                                bool& olderForm) {
    const auto* number = std::get_if<int64_t>(&cell);
    olderForm = false;
    switch (type - kFirstTypeCode) {
    case 0:
        if (number && (*number == 0 || *number == 1)) {
            return SaveValue(*number == 1);
        }
        return std::nullopt;
    case 1:
        if (number && *number >= std::numeric_limits<int32_t>::min() &&
            *number <= std::numeric_limits<int32_t>::max()) {
            return SaveValue(static_cast<int32_t>(*number));
        }
        return std::nullopt;
    case 2:
        if (auto real = SqliteKeyValueFile::floatOf(cell, &olderForm)) {
            return SaveValue(*real);
        }
        return std::nullopt;
    case 3:
        if (const auto* text = std::get_if<std::string>(&cell)) {
            return SaveValue(*text);
        }
        return std::nullopt;
    case 4:
        return vectorFrom<glm::vec2>(cell);
    case 5:
        return vectorFrom<glm::vec3>(cell);
    case 6:
        return vectorFrom<glm::ivec2>(cell);
    case 7:
        return vectorFrom<glm::ivec3>(cell);
    case 8: {
        if (const auto* text = std::get_if<std::string>(&cell)) {
            auto space = text->find(' ');
            if (space == std::string::npos) {
                return std::nullopt;
            }
            return SaveValue(SaveRecord{text->substr(0, space), text->substr(space + 1)});
        }
        const auto* bytes = std::get_if<Bytes>(&cell);
        if (!bytes || bytes->size() < 4 || getWord(*bytes, 0) > bytes->size() - 4) {
            return std::nullopt;
        }
        size_t nameEnd = 4 + getWord(*bytes, 0);
        std::string name(bytes->begin() + 4, bytes->begin() + nameEnd);
        olderForm = name.find(' ') == std::string::npos;
        return SaveValue(
            SaveRecord{std::move(name), std::string(bytes->begin() + nameEnd, bytes->end())});
    }
    default:
        return std::nullopt;
    }
}

} // namespace

SaveFile::SaveFile(std::filesystem::path file) : file_(std::move(file), kStoreName) {
    for (auto& entry : file_.load()) {
        bool olderForm = false;
        if (auto value = decode(entry.type, entry.value, olderForm)) {
            // Written again in the new form with the next save.
            if (olderForm) {
                unsavedKeys_.insert(entry.key);
            }
            values_.insert_or_assign(std::move(entry.key), std::move(*value));
        } else {
            // Left in the file: a later build may know what it is.
            Log::warning(std::string(kStoreName) + ": ignoring \"" + entry.key + "\" in " +
                         file_.path().string() + ": unknown type " + std::to_string(entry.type) +
                         " or a value that does not fit it");
        }
    }
}

// A last try for values whose save failed; their failure was logged when it happened.
SaveFile::~SaveFile() {
    commitUnsaved();
}

bool SaveFile::keyExists(const std::string& key) const {
    return values_.contains(key);
}

std::optional<SaveValue> SaveFile::load(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return std::nullopt;
    }
    return it->second;
}

bool SaveFile::save(const std::string& key, const SaveValue& value) {
    values_.insert_or_assign(key, value);
    unsavedKeys_.insert(key);
    // A failure is logged once for its whole run by the file, not once per save.
    return commitUnsaved();
}

bool SaveFile::flush() {
    return commitUnsaved();
}

bool SaveFile::commitUnsaved() {
    if (unsavedKeys_.empty()) {
        return true;
    }
    std::vector<SqliteKeyValueFile::Change> changes;
    changes.reserve(unsavedKeys_.size());
    for (const auto& unsaved : unsavedKeys_) {
        Encoded encoded = encode(values_.at(unsaved));
        changes.push_back({unsaved, false, encoded.type, std::move(encoded.cell)});
    }
    if (!file_.commit(false, changes)) {
        return false;
    }
    unsavedKeys_.clear();
    return true;
}

void SaveFile::deleteFile() {
    values_.clear();
    unsavedKeys_.clear();
    if (!file_.remove()) {
        Log::warning(std::string(kStoreName) + ": could not delete " + file_.path().string() +
                     " (" + file_.lastError() + ")");
    }
}

void SaveFile::warnWrongType(const std::string& key, size_t wantedIndex, size_t heldIndex) const {
    Log::warning(std::string(kStoreName) + ": \"" + key + "\" holds " + kTypeNames[heldIndex] +
                 ", read as " + kTypeNames[wantedIndex] + "; using the zero value");
}

} // namespace engine
