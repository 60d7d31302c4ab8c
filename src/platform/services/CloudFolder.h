#pragma once
// A folder that a file-sync tool keeps in step across machines. When two machines change the
// same file before the tool has carried one change across, the tool keeps both: the file, and a
// conflict copy beside it whose name holds ".sync-conflict-" or "conflicted copy"
// ("SavePower.sync-conflict-20240501-101500-ABC.save", "SavePower (laptop's conflicted copy
// 2024-05-01).save").
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct FileVersion {
    std::filesystem::path path;
    bool isMain = false;    // the file itself, not a conflict copy
    int64_t modifiedMs = 0; // ms since 1970
};

// Whether `fileName` is a conflict copy of the file `stem` + `extension` ("SavePower", ".save").
bool isConflictCopyName(const std::string& fileName, const std::string& stem,
                        const std::string& extension);

// The file (when it exists) and its conflict copies, newest first; on equal times the file
// comes first, then the copies by name. `error` is set when the folder cannot be listed.
std::vector<FileVersion> versionsOf(const std::filesystem::path& folder, const std::string& stem,
                                    const std::string& extension, std::string& error);

// Removes the temporary files that killed writes left in the folder (writeFileAtomically's, for a
// target that `isOurs` accepts by name, and nothing else): those whose writer is no longer running
// on this machine, and any older than `olderThanMs` (a younger one of a running process may
// belong to a write under way, by another game sharing the folder). The names removed.
std::vector<std::string>
removeLeftTemporaries(const std::filesystem::path& folder,
                      const std::function<bool(const std::string& target)>& isOurs,
                      int64_t olderThanMs);

// Milliseconds since 1970 of a file's last write; 0 when it cannot be read.
int64_t modifiedMs(const std::filesystem::path& file);
// Sets a file's last write to `ms` since 1970; false when it cannot be set.
bool setModifiedMs(const std::filesystem::path& file, int64_t ms);

} // namespace engine
