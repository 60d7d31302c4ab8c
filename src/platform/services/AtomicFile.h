#pragma once
// Whole-file reads and writes for the files the services keep, in the data folder and in folders
// that other programs (a file-sync tool, another machine) may touch at any time: a write never
// leaves a half-written file behind and never writes through a link planted in the file's place.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Writes `data` to a temporary file beside `target` (a dot file named "." + target's name +
// ".tmp-" + process id + "-" + a counter, created anew, never opened through a link), flushes it
// to the disk and renames it over `target`, then flushes the folder: after a crash `target` holds
// either its old or its new content, whole. A link in `target`'s place is replaced, not followed.
// False and `error` set when any step fails; `target` is then unchanged.
bool writeFileAtomically(const std::filesystem::path& target, const std::vector<uint8_t>& data,
                         std::string& error);

// The whole content of `file`, read by the data files' bounded reader (readDataFile); empty and
// `error` set, naming the file, when it cannot be read or is larger than `maxBytes`.
std::optional<std::vector<uint8_t>> readWholeFile(const std::filesystem::path& file,
                                                  std::size_t maxBytes, std::string& error);

// A temporary file that writeFileAtomically made, by its name.
struct TemporaryName {
    std::string target; // the name of the file it was written for
    long pid = 0;       // the process that wrote it
};
// The parts of `name` when it is exactly a name writeFileAtomically gives its temporary files.
std::optional<TemporaryName> parseTemporaryName(const std::string& name);
// Whether `name` is a temporary file that writeFileAtomically made for a target named
// `targetName` (left behind by a write that was killed half-way, or one under way).
bool isTemporaryFor(const std::string& name, const std::string& targetName);
// Removes every temporary file left beside `target` by writes of it that were killed; for the
// data folder, which one game at a time uses, so that no write of another can be under way.
void removeTemporariesOf(const std::filesystem::path& target);

// Moves a damaged file aside to "<file>.damaged-<date>-<time>" (with "-2", "-3", ... when that
// name is taken), so that it is neither read again nor lost; the name it got, or empty with
// `error` set when it could not be moved.
std::filesystem::path moveAsideDamaged(const std::filesystem::path& file, std::string& error);

} // namespace engine
