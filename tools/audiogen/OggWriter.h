#pragma once
// Encodes a clip as an Ogg Vorbis file.

#include "Clip.h"

#include <filesystem>

namespace audiogen {

// Writes `clip` at the clip's quality; the stream serial is fixed so the same clip gives the
// same bytes. Returns false (with a message on stderr) when the file cannot be written.
bool writeOgg(const std::filesystem::path& path, const Clip& clip);

} // namespace audiogen
