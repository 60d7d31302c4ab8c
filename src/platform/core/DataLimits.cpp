/*
 * Loads data files within fixed bounds and turns them into JSON. readDataJson chains the two main
 * steps: readDataFile limits the bytes taken in, then parseDataJson measures the nesting on the
 * raw text before the parser builds anything. dataNesting measures a value that already exists,
 * and the two number converters refuse what their target type cannot hold. Refusals are reported
 * through return values, with a reason in the error string where there is one.
 */
#include "platform/core/DataLimits.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace engine {

namespace {

// The deepest nesting of brackets outside texts, or -1 once past limit.
int textNesting(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inText = false;
    bool escaped = false;
    for (char c : text) {
        // Brackets inside a text are content, not nesting. A backslash shields the next character,
        // so an escaped quote does not end the text.
        if (inText) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inText = false;
            }
            continue;
        }
        if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 256, the 257th bracket open at once ends the scan.
            if (++depth > limit) {
                return -1;
            }
            deepest = std::max(deepest, depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closing bracket is ignored at depth 0; judging whether the text is well
            // formed is left to the parser.
            --depth;
        }
    }
    return deepest;
}

// Only exact multiples are shown in megabytes, so no figure is rounded: 16777216 gives "16 MB",
// 1500000 gives "1500000 bytes".
std::string sizeText(std::uintmax_t bytes) {
    constexpr std::uintmax_t kMegabyte = 1024 * 1024;
    if (bytes >= kMegabyte && bytes % kMegabyte == 0) {
        return std::to_string(bytes / kMegabyte) + " MB";
    }
    return std::to_string(bytes) + " bytes";
}

// Closes the descriptor however the read ends.
struct FileHandle {
    int fd;
    ~FileHandle() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

std::string tooDeep() {
    return "nested deeper than " + std::to_string(kMaxDataNesting) + " levels";
}

} // namespace

Json parseDataJson(std::string_view text, std::string& error) {
    if (textNesting(text, kMaxDataNesting) < 0) {
        error = tooDeep();
        return Json(Json::value_t::discarded);
    }
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    Json data = Json::parse(text.begin(), text.end(), nullptr, false);
    if (data.is_discarded()) {
        error = "malformed JSON";
    }
    return data;
}

std::optional<std::string> readDataFile(const std::filesystem::path& file, std::string& error,
                                        std::uintmax_t maxBytes) {
    const std::string name = file.string();
    auto fail = [&](const std::string& why) {
        error = name + ": " + why;
        return std::nullopt;
    };
    // Non-blocking, so that a pipe planted under the file's name is refused instead of waited on.
    FileHandle in{::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
    if (in.fd < 0) {
        return fail(std::string("cannot be read (") + std::strerror(errno) + ")");
    }
    struct stat st {};
    // Asked of the open descriptor, not the path, so the type and size belong to the very file
    // that is read below even if the name is replaced meanwhile.
    if (::fstat(in.fd, &st) != 0) {
        return fail(std::string("cannot be read (") + std::strerror(errno) + ")");
    }
    if (!S_ISREG(st.st_mode)) {
        return fail("not a regular file");
    }
    if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        return fail("larger than " + sizeText(maxBytes));
    }
    // One byte more than the limit tells a file that grew past it while it was read.
    const std::uintmax_t cap = maxBytes + 1;
    std::string text;
    // One byte beyond the reported size leaves room for the read that finds the end: a 100-byte
    // file gets 101 bytes, and the second read returns 0 without the buffer growing.
    text.resize(static_cast<std::size_t>(
        std::min<std::uintmax_t>(cap, static_cast<std::uintmax_t>(st.st_size) + 1)));
    std::size_t used = 0;
    while (true) {
        // A full buffer means the file holds more than it reported. The buffer doubles, to at
        // least 4096 bytes but never past the cap; once full at the cap, the file is over the
        // limit.
        if (used == text.size()) {
            if (text.size() >= cap) {
                return fail("larger than " + sizeText(maxBytes));
            }
            text.resize(static_cast<std::size_t>(
                std::min<std::uintmax_t>(cap, std::max<std::uintmax_t>(4096, text.size() * 2))));
        }
        const ssize_t n = ::read(in.fd, text.data() + used, text.size() - used);
        // A signal interrupted the read before it delivered anything, so it is simply tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return fail(std::string("cannot be read (") + std::strerror(errno) + ")");
        }
        if (n == 0) {
            break;
        }
        used += static_cast<std::size_t>(n);
    }
    if (used > maxBytes) {
        return fail("larger than " + sizeText(maxBytes));
    }
    text.resize(used);
    return text;
}

Json readDataJson(const std::filesystem::path& file, std::string& error) {
    std::optional<std::string> text = readDataFile(file, error);
    if (!text) {
        return Json(Json::value_t::discarded);
    }
    // Kept apart because parseDataJson knows no file name, while the error from readDataFile
    // already carries it.
    std::string why;
    Json data = parseDataJson(*text, why);
    if (data.is_discarded()) {
        error = file.string() + ": " + why;
    }
    return data;
}

int dataNesting(const Json& value, int limit) {
    int deepest = 0;
    // Each entry pairs a value with the number of containers around it. For [[1],2] the outer
    // array enters at 0 and counts as 1, the inner one enters at 1 and counts as 2, and the
    // numbers add nothing. An empty container still counts as a level.
    std::vector<std::pair<const Json*, int>> open{{&value, 0}};
    while (!open.empty()) {
        auto [at, depth] = open.back();
        open.pop_back();
        if (!at->is_structured()) {
            continue;
        }
        deepest = std::max(deepest, depth + 1);
        if (deepest > limit) {
            return deepest;
        }
        for (const Json& inner : *at) {
            open.emplace_back(&inner, depth + 1);
        }
    }
    return deepest;
}

bool jsonToFloat(const Json& value, float& out) {
    if (!value.is_number()) {
        return false;
    }
    const double wide = value.get<double>();
    // Checked while still a double, since converting an out-of-range double to float is undefined.
    // On refusal the output is left as it was.
    if (!std::isfinite(wide) || std::abs(wide) > std::numeric_limits<float>::max()) {
        return false;
    }
    out = static_cast<float>(wide);
    return true;
}

bool jsonToInt32(const Json& value, std::int32_t& out) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // Unsigned values are handled first, because one above the signed 64-bit range would turn
    // negative if read as int64_t and could slip past the range check.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(kMax)) {
            return false;
        }
        out = static_cast<std::int32_t>(v);
        return true;
    }
    // A number stored as floating point is refused even when it is whole, such as 2.0.
    if (!value.is_number_integer()) {
        return false;
    }
    const auto v = value.get<std::int64_t>();
    if (v < kMin || v > kMax) {
        return false;
    }
    out = static_cast<std::int32_t>(v);
    return true;
}

} // namespace engine
