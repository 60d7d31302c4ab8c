/*
 * Replaces files whole by writing a uniquely named neighbour and renaming it into place, and deals
 * with what such writes and damaged files leave behind. The name is built when writing and taken
 * apart again when cleaning up, so the builder and the parser must change together. Failures come
 * back as a return value with a message in `error`, except in the clean-up, which ignores them.
 */
#include "platform/services/AtomicFile.h"

#include "platform/core/DataLimits.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

// Reads errno, so it must run straight after the failing call, before a close or unlink can
// overwrite it.
std::string why(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// One write may take only part of the data, so the loop moves on by what was accepted. A signal
// that interrupts it is no failure and the same bytes are tried again. Empty data succeeds without
// a write, which leaves an empty file.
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

constexpr const char* kTemporaryMark = ".tmp-";
constexpr const char* kDamagedMark = ".damaged-";
// A name left by a killed process whose process id came round again is skipped, not failed on.
constexpr int kTemporaryNameTries = 100;

std::string temporaryPrefix(const std::string& targetName) {
    return "." + targetName + kTemporaryMark;
}

// At most 18 digits keeps the value within a 64-bit long, so the std::stol in parseTemporaryName
// has no overflow to throw on there.
bool allDigits(const std::string& s) {
    return !s.empty() && s.size() <= 18 && s.find_first_not_of("0123456789") == std::string::npos;
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Looks at the entry itself rather than through a link, so a link that points nowhere still counts
// as a taken name.
bool entryExists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found;
}

} // namespace

bool writeFileAtomically(const std::filesystem::path& target, const std::vector<uint8_t>& data,
                         std::string& error) {
    // Shared by all calls in the process, and atomic, so two threads writing the same target get
    // different temporary names.
    static std::atomic<unsigned> counter{0};
    std::filesystem::path folder = target.parent_path();
    std::filesystem::path temporary;
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < kTemporaryNameTries; ++tries) {
        temporary = folder / (temporaryPrefix(target.filename().string()) +
                              std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Made anew: whatever stands under the name, a link included, is never opened.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a taken name is worth another try with the next counter value; any other error
        // would come back each time.
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        error = why("cannot create " + temporary.string());
        return false;
    }
    // The data must be flushed before the rename: otherwise a crash could leave the new name on
    // the disk without its content.
    bool written = writeAll(fd, data.data(), data.size());
    if (!written) {
        error = why("cannot write " + temporary.string());
    } else if (::fsync(fd) != 0) {
        error = why("cannot flush " + temporary.string());
        written = false;
    }
    // Closed even after a failed write, to give the descriptor back, but an earlier error message
    // is kept over this one.
    if (::close(fd) != 0 && written) {
        error = why("cannot close " + temporary.string());
        written = false;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The temporary file stands in the target's own folder, so the rename stays within one file
    // system and swaps the entry in a single step.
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
    std::optional<std::string> text = readDataFile(file, error, maxBytes);
    if (!text) {
        return std::nullopt;
    }
    return std::vector<uint8_t>(text->begin(), text->end());
}

std::optional<TemporaryName> parseTemporaryName(const std::string& name) {
    // "." TARGET ".tmp-" PID "-" COUNTER
    const std::size_t mark = name.rfind(kTemporaryMark);
    // The last mark counts, since the target's own name may contain one; a mark before index 2
    // would leave no target name. For ".save.json.tmp-4711-3" the mark is at 10, so the target is
    // "save.json" and the pid 4711.
    if (name.size() < 2 || name[0] != '.' || mark == std::string::npos || mark < 2) {
        return std::nullopt;
    }
    const std::string numbers = name.substr(mark + std::strlen(kTemporaryMark));
    const std::size_t dash = numbers.find('-');
    // A further dash, as in "1-2-3", fails here because the part after the first one is not all
    // digits.
    if (dash == std::string::npos || !allDigits(numbers.substr(0, dash)) ||
        !allDigits(numbers.substr(dash + 1))) {
        return std::nullopt;
    }
    return TemporaryName{name.substr(1, mark - 1), std::stol(numbers.substr(0, dash))};
}

bool isTemporaryFor(const std::string& name, const std::string& targetName) {
    std::optional<TemporaryName> parsed = parseTemporaryName(name);
    return parsed && parsed->target == targetName;
}

void removeTemporariesOf(const std::filesystem::path& target) {
    // A bare file name has no parent path, and an empty path cannot be listed.
    std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    const std::string name = target.filename().string();
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (isTemporaryFor(it->path().filename().string(), name)) {
            // Kept apart from `ec`, which ends the loop: one file that cannot be removed does not
            // stop the others from being tried.
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

std::filesystem::path moveAsideDamaged(const std::filesystem::path& file, std::string& error) {
    const std::string base = file.string() + kDamagedMark + timestamp();
    std::filesystem::path aside = base;
    // A rename would silently replace an earlier damaged copy, so a free name is looked for first;
    // two files set aside within one second share the same base.
    for (int n = 2; entryExists(aside); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        error = "cannot move " + file.string() + " aside: " + ec.message();
        return {};
    }
    return aside;
}

} // namespace engine
