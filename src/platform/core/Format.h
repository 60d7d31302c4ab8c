#pragma once
// Numbers as the game shows and logs them, never through the C locale: whole numbers in plain
// decimal, floats in the shortest text that reads back to the same float ("12.5", "10", "0.1").
#include <string>

namespace engine {

std::string formatFloat(float value);

} // namespace engine
