#include "platform/core/DataLimits.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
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
            if (++depth > limit) {
                return -1;
            }
            deepest = std::max(deepest, depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::string tooDeep() {
    return "nested deeper than " + std::to_string(kMaxDataNesting) + " levels";
}

} // namespace

Json parseDataJson(std::string_view text, std::string& error) {
    if (textNesting(text, kMaxDataNesting) < 0) {
        error = tooDeep();
        return Json(Json::value_t::discarded);
    }
    Json data = Json::parse(text.begin(), text.end(), nullptr, false);
    if (data.is_discarded()) {
        error = "malformed JSON";
    }
    return data;
}

Json readDataJson(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && size > kMaxDataFileBytes) {
        error = "larger than " + std::to_string(kMaxDataFileBytes / (1024 * 1024)) + " MB";
        return Json(Json::value_t::discarded);
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return Json(Json::value_t::discarded);
    }
    std::stringstream text;
    text << in.rdbuf();
    return parseDataJson(text.str(), error);
}

int dataNesting(const Json& value, int limit) {
    int deepest = 0;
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
    if (!std::isfinite(wide) || std::abs(wide) > std::numeric_limits<float>::max()) {
        return false;
    }
    out = static_cast<float>(wide);
    return true;
}

bool jsonToInt32(const Json& value, std::int32_t& out) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(kMax)) {
            return false;
        }
        out = static_cast<std::int32_t>(v);
        return true;
    }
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
