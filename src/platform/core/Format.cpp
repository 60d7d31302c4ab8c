#include "platform/core/Format.h"

#include <algorithm>
#include <cctype>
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

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads a number at `i`: an optional minus, digits with at most one point, an optional exponent.
// Returns the end, or `i` when no number starts there.
std::size_t readNumber(std::string_view s, std::size_t i, double& value) {
    std::size_t p = i;
    bool negative = false;
    if (p < s.size() && s[p] == '-') {
        negative = true;
        ++p;
    }
    double mantissa = 0.0;
    int digits = 0;
    int fractionDigits = 0;
    bool point = false;
    for (; p < s.size(); ++p) {
        if (isDigit(s[p])) {
            mantissa = mantissa * 10.0 + (s[p] - '0');
            ++digits;
            fractionDigits += point ? 1 : 0;
        } else if (s[p] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) {
        return i;
    }
    // A point with nothing after it belongs to the sentence, not the number.
    if (point && fractionDigits == 0) {
        --p;
    }
    int exponent = 0;
    if (p + 1 < s.size() && (s[p] == 'e' || s[p] == 'E')) {
        std::size_t q = p + 1;
        bool down = false;
        if (s[q] == '-' || s[q] == '+') {
            down = s[q] == '-';
            ++q;
        }
        int e = 0;
        std::size_t first = q;
        for (; q < s.size() && isDigit(s[q]) && q - first < 4; ++q) {
            e = e * 10 + (s[q] - '0');
        }
        if (q > first) {
            exponent = down ? -e : e;
            p = q;
        }
    }
    value = mantissa * std::pow(10.0, exponent - fractionDigits);
    if (negative) {
        value = -value;
    }
    return p;
}

} // namespace

std::optional<FoundNumber> lastNumber(std::string_view text) {
    std::optional<FoundNumber> found;
    std::size_t i = 0;
    while (i < text.size()) {
        // A number starts where no letter, digit or point runs into it: the "1" of a label such
        // as "Tempo1" is part of its word.
        const bool joined = i > 0 && (std::isalnum(static_cast<unsigned char>(text[i - 1])) != 0 ||
                                      text[i - 1] == '.');
        double value = 0.0;
        const std::size_t end = joined ? i : readNumber(text, i, value);
        if (end > i) {
            found = FoundNumber{i, end, value};
            i = end;
        } else {
            ++i;
        }
    }
    return found;
}

std::string formatFixed(double value, int decimals) {
    decimals = std::clamp(decimals, 0, 9);
    double scale = std::pow(10.0, decimals);
    double scaled = std::round(std::fabs(value) * scale);
    // Past what a 64-bit whole number holds exactly, the shortest form says it better.
    if (!std::isfinite(scaled) || scaled > 9.0e15) {
        return formatFloat(static_cast<float>(value));
    }
    auto whole = static_cast<long long>(scaled);
    auto unit = static_cast<long long>(scale);
    std::string out = (value < 0.0 && whole != 0) ? "-" : "";
    out += std::to_string(whole / unit);
    if (decimals > 0) {
        std::string fraction = std::to_string(whole % unit);
        out += '.';
        out += std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
    }
    return out;
}

} // namespace engine
