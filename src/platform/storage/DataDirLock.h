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
    // A directory that cannot be written to (read-only, full) is no reason to stop the game: an
    // existing lock file is locked through a read-only handle, and without one the lock comes
    // back unheld, with unheldReason() saying why. The stores then keep the progress in memory.
    static std::unique_ptr<DataDirLock> acquire(const std::filesystem::path& dataDir,
                                                std::string& error);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    const std::filesystem::path& path() const { return path_; }
    bool held() const { return fd_ >= 0; }
    const std::string& unheldReason() const { return unheldReason_; }

private:
    DataDirLock(std::filesystem::path path, int fd, std::string unheldReason = {})
        : path_(std::move(path)), fd_(fd), unheldReason_(std::move(unheldReason)) {}

    std::filesystem::path path_;
    int fd_;
    std::string unheldReason_;
};

} // namespace engine
