#include "platform/core/Format.h"

#include <charconv>
#include <cmath>

namespace engine {

std::string formatFloat(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) {
        return "0";
    }
    std::string s(buf, end);
    // Shortest form may use an exponent for large or tiny values; keep the digits readable.
    if (s.find('e') != std::string::npos && std::fabs(value) >= 1e-5f && std::fabs(value) < 1e15f) {
        auto [e2, ec2] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
        if (ec2 == std::errc()) {
            s.assign(buf, e2);
        }
    }
    return s;
}

} // namespace engine
