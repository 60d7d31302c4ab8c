#include "platform/services/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::string why(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

bool writeAll(int fd, const uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string temporaryPrefix(const std::string& targetName) {
    return "." + targetName + ".tmp-";
}

} // namespace

bool writeFileAtomically(const std::filesystem::path& target, const std::vector<uint8_t>& data,
                         std::string& error) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path folder = target.parent_path();
    std::string name = temporaryPrefix(target.filename().string()) + std::to_string(::getpid()) +
                       "-" + std::to_string(counter++);
    std::filesystem::path temporary = folder / name;
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = why("cannot create " + temporary.string());
        return false;
    }
    bool written = writeAll(fd, data.data(), data.size());
    if (!written) {
        error = why("cannot write " + temporary.string());
    } else if (::fsync(fd) != 0) {
        error = why("cannot flush " + temporary.string());
        written = false;
    }
    if (::close(fd) != 0 && written) {
        error = why("cannot close " + temporary.string());
        written = false;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        error = why("cannot replace " + target.string());
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself reaches the disk only with the folder.
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::optional<std::vector<uint8_t>> readWholeFile(const std::filesystem::path& file,
                                                  std::size_t maxBytes, std::string& error) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = why("cannot open " + file.string());
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = file.string() + ": not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    if (static_cast<std::size_t>(st.st_size) > maxBytes) {
        error = file.string() + ": larger than " + std::to_string(maxBytes) + " bytes";
        ::close(fd);
        return std::nullopt;
    }
    std::vector<uint8_t> data;
    uint8_t chunk[4096];
    while (true) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = why("cannot read " + file.string());
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        data.insert(data.end(), chunk, chunk + n);
        // The file grew while it was read.
        if (data.size() > maxBytes) {
            error = file.string() + ": larger than " + std::to_string(maxBytes) + " bytes";
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return data;
}

bool isTemporaryFor(const std::string& name, const std::string& targetName) {
    return name.rfind(temporaryPrefix(targetName), 0) == 0;
}

} // namespace engine
