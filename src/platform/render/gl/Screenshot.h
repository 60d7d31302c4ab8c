#pragma once
// Saves what has been drawn into the back buffer (before the swap) as a PNG file.
#include "platform/core/Math.h"

#include <filesystem>
#include <string>

namespace engine {

// False with `error` set when the file cannot be written.
bool writeScreenshot(const std::filesystem::path& file, IVec2 size, std::string& error);

} // namespace engine
