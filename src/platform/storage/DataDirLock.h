#pragma once
// Keeps a second copy of the game from using the same data directory at the same time: an
// exclusive flock on "<dataDir>/kickchain.lock", held while the object lives. The kernel drops
// the lock when the process ends, however it ends.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class DataDirLock {
public:
    // Creates the directory and the lock file when missing. Null when the lock is held elsewhere
    // ("Another Kick Chain is already running on <dir>") or cannot be taken; error says which.
    static std::unique_ptr<DataDirLock> acquire(const std::filesystem::path& dataDir,
                                                std::string& error);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    DataDirLock(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) {}

    std::filesystem::path path_;
    int fd_;
};

} // namespace engine
