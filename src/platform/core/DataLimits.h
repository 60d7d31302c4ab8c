#pragma once
// The bounds every data file of the game is read within (scenes, templates, mixers, sim scripts,
// language files): past them a file is refused with a clear error, never read until the game runs
// out of stack or memory. Real data stays far below each of them.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::json;

// Arrays and objects inside one another in one file.
inline constexpr int kMaxDataNesting = 256;
// Templates and scenes that name one another (prefab inside prefab, a scene extending a scene).
inline constexpr int kMaxTemplateNesting = 64;
// Values in one list of a data file (objects, children, components, a field's list).
inline constexpr std::size_t kMaxDataListLength = 65536;
// Objects one scene or template file describes, its instances' own not counted.
inline constexpr int kMaxObjectsPerFile = 100000;
// The largest data file read (the largest the game ships is under half a megabyte).
inline constexpr std::uintmax_t kMaxDataFileBytes = 16u * 1024u * 1024u;

// The whole content of a file the game reads: every file goes through here. Empty, with `error`
// naming the file and the reason ("FILE: larger than 16 MB"), when it cannot be opened, is not a
// regular file (a folder, a pipe, a device such as /dev/zero, whatever a link leads to) or holds
// more than `maxBytes`; never more than that is read, and a pipe is never waited on.
std::optional<std::string> readDataFile(const std::filesystem::path& file, std::string& error,
                                        std::uintmax_t maxBytes = kMaxDataFileBytes);
// The text as JSON. Discarded, with the reason in `error`, when it is malformed or nests deeper
// than kMaxDataNesting (that is checked on the text, before anything is built).
Json parseDataJson(std::string_view text, std::string& error);
// The file's text as JSON: read by readDataFile, then parsed by parseDataJson. Discarded when
// either refuses it, with `error` naming the file ("FILE: malformed JSON").
Json readDataJson(const std::filesystem::path& file, std::string& error);
// The deepest nesting of arrays and objects in a value (a number or text is 0), found without
// recursion; counting stops once past `limit`.
int dataNesting(const Json& value, int limit = kMaxDataNesting);

// A JSON number as a float: false for a value a float cannot hold (past about 3.4e38).
bool jsonToFloat(const Json& value, float& out);
// A JSON whole number as a 32-bit integer: false for a value outside its range (or not whole).
bool jsonToInt32(const Json& value, std::int32_t& out);

} // namespace engine
