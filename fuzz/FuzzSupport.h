#pragma once
// What the fuzz programs share: the game's log kept quiet (a damaged input is expected to be
// reported, thousands of times a second) and a scratch folder of their own.
#include "platform/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fuzz {

inline void quietLog() {
    static const bool quiet = [] {
        engine::Log::setEchoToStderr(false);
        return true;
    }();
    (void)quiet;
}

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// In memory where the machine has a folder for it: the store fuzzer writes and syncs its files
// on every input.
inline const std::filesystem::path& scratchDir() {
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        auto base = std::filesystem::is_directory("/dev/shm", ec)
                        ? std::filesystem::path("/dev/shm")
                        : std::filesystem::temp_directory_path();
        auto d = base / ("kickchain-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

} // namespace fuzz
