#pragma once
// Whole-file reads and writes for folders that other programs (a file-sync tool, another
// machine) may touch at any time: a write never leaves a half-written file behind.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Writes `data` to a temporary file beside `target` (a dot file whose name starts with
// "." + target's name + ".tmp-"), flushes it to the disk and renames it over `target`, then
// flushes the folder: after a crash `target` holds either its old or its new content, whole.
// False and `error` set when any step fails; `target` is then unchanged.
bool writeFileAtomically(const std::filesystem::path& target, const std::vector<uint8_t>& data,
                         std::string& error);

// The whole content of `file`; empty and `error` set when it cannot be read or is larger than
// `maxBytes`.
std::optional<std::vector<uint8_t>> readWholeFile(const std::filesystem::path& file,
                                                  std::size_t maxBytes, std::string& error);

// Whether `name` is a temporary file that writeFileAtomically left for a target named
// `targetName` (a write that was killed half-way).
bool isTemporaryFor(const std::string& name, const std::string& targetName);

} // namespace engine
