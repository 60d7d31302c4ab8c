/*
 * Ties a uniquely named directory under the system's temporary directory to the life of one
 * object, and reads and writes whole files as raw bytes. Declare the directory object before the
 * stores that use it, so that they are destroyed, and their files closed, first.
 */
#pragma once
// A fresh directory per test, removed afterwards, with small file helpers for the store tests.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::test {

class StorageTestDir {
public:
    StorageTestDir() {
        // mkdtemp overwrites the six X's in place, so it needs a writable string of our own;
        // afterwards pattern holds the real name.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kc-storage-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("mkdtemp failed");
        }
        path_ = pattern;
    }
    ~StorageTestDir() {
        // The error_code overload reports a failed removal here instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same directory a second time, while the other object still used it.
    StorageTestDir(const StorageTestDir&) = delete;
    StorageTestDir& operator=(const StorageTestDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Files whose name starts with prefix, e.g. the moved-aside copies of a damaged store.
    std::vector<std::filesystem::path> filesStartingWith(const std::string& prefix) const {
        // Looks at the top level only, and in no guaranteed order.
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            if (entry.path().filename().string().starts_with(prefix)) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

private:
    std::filesystem::path path_;
};

inline std::string readBytes(const std::filesystem::path& file) {
    // A file that can't be opened reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace engine::test
