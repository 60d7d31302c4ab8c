// The social network's signed-in state file as the player's disk may hold it: read at start,
// signed in and out, and read again as it was written.
#include "FuzzSupport.h"

#include "platform/services/DesktopSocialNetwork.h"

#include <cstdlib>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    const auto dir = fuzz::scratchDir() / "social";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    const auto file = dir / "social.json";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const char* base = "https://share.example/?u=";
    bool wasIn = false;
    {
        engine::DesktopSocialNetwork social(file, base, nullptr);
        wasIn = social.isLoggedIn();
        wasIn ? social.logOut() : social.logInWithReadPermissions({"public_profile"});
    }
    // What the game wrote reads back as it was, and nothing of the input is left to warn about.
    engine::DesktopSocialNetwork again(file, base, nullptr);
    if (again.isLoggedIn() == wasIn) {
        std::abort();
    }
    return 0;
}
