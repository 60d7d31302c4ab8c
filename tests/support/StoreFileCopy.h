#pragma once
// A copy of a store file and its write-ahead log as they lie on the disk now, in a folder of its
// own: what a crash at this moment would leave. An open store holds its file to itself, so a test
// that looks at what has reached the disk while the store is open opens a copy. (Reading the file
// drops the process's POSIX locks on it, which a test of one process never notices.) Header
// only: the engine folders' tests, which link no test helpers, use it too.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace testing_support {

class StoreFileCopy {
public:
    explicit StoreFileCopy(const std::filesystem::path& file) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kc-store-copy-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("mkdtemp failed");
        }
        folder_ = pattern;
        copy_ = folder_ / file.filename();
        for (const char* suffix : {"", "-wal", "-journal"}) {
            std::filesystem::path from(file.string() + suffix);
            std::error_code ec;
            if (std::filesystem::exists(from, ec)) {
                std::filesystem::copy_file(from, copy_.string() + suffix);
            }
        }
    }
    ~StoreFileCopy() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    StoreFileCopy(const StoreFileCopy&) = delete;
    StoreFileCopy& operator=(const StoreFileCopy&) = delete;

    const std::filesystem::path& path() const { return copy_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path copy_;
};

// A store opened on such a copy: `StoreOnDisk<SettingsStore>(file)->getInt("Moedas")`.
template <class Store> class StoreOnDisk {
public:
    explicit StoreOnDisk(const std::filesystem::path& file) : copy_(file), store_(copy_.path()) {}

    Store* operator->() { return &store_; }
    Store& operator*() { return store_; }

private:
    StoreFileCopy copy_;
    Store store_;
};

} // namespace testing_support
