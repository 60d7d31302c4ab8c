#pragma once
// Numbers as the game shows and logs them, never through the C locale: whole numbers in plain
// decimal, floats in the shortest text that reads back to the same float ("12.5", "10", "0.1").
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string formatFloat(float value);

// `value` with exactly `decimals` places (0 to 9), rounded half away from zero: "28.1".
std::string formatFixed(double value, int decimals);

// The last number written in `text` ("Tempo1: 18.066563" gives 18.066563, "1e-05" 0.00001; the
// "1" of "Tempo1" belongs to its word): where it starts and ends, and its value; empty when the
// text holds none. Read the same in every locale.
struct FoundNumber {
    std::size_t begin = 0;
    std::size_t end = 0;
    double value = 0.0;
};
std::optional<FoundNumber> lastNumber(std::string_view text);

} // namespace engine
