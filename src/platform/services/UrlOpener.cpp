/*
 * Tests the scheme, then the characters, then the host, and gives the first failure's reason
 * through `why` if the caller passed one.
 */
#include "platform/services/UrlOpener.h"

#include <cctype>

namespace engine {
namespace {
constexpr std::string_view kScheme = "https://";
}

bool isSafeWebAddress(std::string_view url, std::string* why) {
    auto fail = [why](const char* reason) {
        if (why) {
            *why = reason;
        }
        return false;
    };
    if (url.substr(0, kScheme.size()) != kScheme) {
        return fail("only https:// addresses are opened");
    }
    for (char c : url) {
        // Where char is signed, UTF-8 bytes would be negative without this cast and fail the <=
        // 0x20 test.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) {
            return fail("the address holds a space or a control character");
        }
    }
    std::string_view rest = url.substr(kScheme.size());
    std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.empty() || host.front() == '-' || host.front() == '.') {
        return fail("the address has no host");
    }
    return true;
}

} // namespace engine
